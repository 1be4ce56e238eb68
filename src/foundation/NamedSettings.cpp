#include "foundation/NamedSettings.h"

#include <cstddef>

#include "foundation/MenuDocument.h"

DecimalSeparator MenuDecimalSeparator(const MenuDocument& doc) {
    const std::optional<QString> value = doc.namedValue(DecimalSeparatorKey);
    if (value == QStringLiteral(","))
        return DecimalSeparator::Comma;
    if (value == QStringLiteral("."))
        return DecimalSeparator::Point;
    return DecimalSeparator::Locale;
}

QString DecimalSeparatorValue(DecimalSeparator separator) {
    switch (separator) {
    case DecimalSeparator::Comma:
        return QStringLiteral(",");
    case DecimalSeparator::Point:
        return QStringLiteral(".");
    case DecimalSeparator::Locale:
        break;
    }
    return {};
}

const TypesetSwitchInfo& SwitchInfo(TypesetSwitch s) {
    static const TypesetSwitchInfo infos[TypesetSwitchCount] = {
        {u"layout.keepWithNext", "ZusammenhaltenCheck", "Überschriften bei den Produkten halten"},
        {u"layout.fittingNames", "NamenUmbrechenCheck", "Lange Namen umbrechen"},
        {u"layout.hyphenation", "SilbentrennungCheck", "Silbentrennung"},
        {u"layout.legendHeadings", "LegendenCheck", "Legenden mit Überschrift"},
        {u"layout.alignedColumns", "SpaltenCheck", "Spalten ausrichten"},
    };
    return infos[std::size_t(s)];
}

bool SwitchOn(const MenuDocument& doc, TypesetSwitch s) {
    return doc.namedValue(SwitchInfo(s).key) == QStringLiteral("1");
}

QString SwitchValue(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString MenuWebAddress(const MenuDocument& doc) {
    return doc.namedValue(WebAddressKey).value_or(QString()).trimmed();
}

QString CardPrice(const MenuDocument& doc, double price) {
    return FormatPrice(price, doc.flag(FlagSetting::PricesWithoutDecimals),
                       MenuDecimalSeparator(doc)) +
           u' ' + doc.text(TextSetting::Currency);
}

void SetNewMenuDefaults(MenuDocument& doc, bool germanInterface) {
    doc.setNamedValue(
        DecimalSeparatorKey.toString(),
        DecimalSeparatorValue(germanInterface ? DecimalSeparator::Comma : DecimalSeparator::Point));
    for (int i = 0; i < TypesetSwitchCount; ++i)
        doc.setNamedValue(SwitchInfo(TypesetSwitch(i)).key.toString(), SwitchValue(true));
}
