#include "foundation/NamedSettings.h"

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

QString CardPrice(const MenuDocument& doc, double price) {
    return FormatPrice(price, doc.flag(FlagSetting::PricesWithoutDecimals),
                       MenuDecimalSeparator(doc)) +
           u' ' + doc.text(TextSetting::Currency);
}

void SetNewMenuDefaults(MenuDocument& doc, bool germanInterface) {
    doc.setNamedValue(
        DecimalSeparatorKey.toString(),
        DecimalSeparatorValue(germanInterface ? DecimalSeparator::Comma : DecimalSeparator::Point));
}
