/*
 * Reads and writes the settings a menu keeps as text named values, turning them into typed values
 * with a fallback when a value is missing or does not read. Each getter goes through
 * MenuDocument::namedValue and returns the behaviour of older files when nothing usable is stored.
 * FontSettingValue and ParseFontSetting share one text format, so what the one writes the other
 * reads back. SetNewMenuDefaults writes its values through setNamedValue, which appends unknown
 * keys in call order.
 */
#include "foundation/NamedSettings.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "foundation/MenuDocument.h"

DecimalSeparator MenuDecimalSeparator(const MenuDocument& doc) {
    // A missing value (nullopt) compares unequal to both texts, so it falls through to Locale, as
    // does any other text such as ";".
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
    // Locale is stored as empty text, which MenuDecimalSeparator also reads back as Locale.
    return {};
}

const TypesetSwitchInfo& SwitchInfo(TypesetSwitch s) {
    // The entries must stay in the order of the TypesetSwitch enumerators, since the enum value is
    // used as the index, and there are exactly TypesetSwitchCount of them.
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
    // Only the exact text "1" switches on. "0", " 1" and a missing value all count as off.
    return doc.namedValue(SwitchInfo(s).key) == QStringLiteral("1");
}

QString SwitchValue(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

namespace {

// A number written with digits alone (no sign, no blanks), within
// [low, high]: decimal, or hexadecimal with exactly eight digits.
std::optional<qint64> ReadNumber(QStringView text, qint64 low, qint64 high, bool hex = false) {
    // Decimal text has 1 to 10 digits, so it always fits a qint64 before the range check.
    // Hexadecimal text must be exactly eight digits. The loop below rejects signs and blanks that
    // toLongLong might otherwise accept. For example, "0012" reads as 12, "-1" is refused, and
    // "ff000008" reads as 4278190088.
    if (hex ? text.size() != 8 : text.isEmpty() || text.size() > 10)
        return std::nullopt;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool digit = u >= u'0' && u <= u'9';
        const bool hexLetter = (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!digit && !(hex && hexLetter))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 n = text.toLongLong(&ok, hex ? 16 : 10);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

} // namespace

QString FontSettingValue(const TFontSetting& font) {
    // What the reader takes: a size of at least 1, the four style flags, a
    // resolution of at least 0 (a font from an older file may hold others).
    return QStringLiteral("%1;%2;%3;%4;%5;%6;%7")
        .arg(std::max(font.size, 1))
        .arg(int(font.style & (TFontSetting::Bold | TFontSetting::Italic | TFontSetting::Underline |
                               TFontSetting::StrikeOut)))
        .arg(uint32_t(font.color), 8, 16, QLatin1Char('0'))
        .arg(int(font.charset))
        .arg(int(font.pitch))
        .arg(std::max(font.pixelsPerInch, 0))
        .arg(font.name);
}

std::optional<TFontSetting> ParseFontSetting(QStringView value) {
    // Six numbers, then the face, which may hold ";" itself.
    constexpr int Numbers = 6;
    QStringView fields[Numbers];
    QStringView rest = value;
    // Each pass cuts at the first ";" left, so after six fields the rest, semicolons and all, is
    // the face, which may be empty. Text with fewer than six semicolons yields none.
    for (QStringView& field : fields) {
        const qsizetype end = rest.indexOf(u';');
        if (end < 0)
            return std::nullopt;
        field = rest.first(end);
        rest = rest.sliced(end + 1);
    }
    constexpr qint64 Int32Max = std::numeric_limits<int32_t>::max();
    const auto size = ReadNumber(fields[0], 1, Int32Max);
    const auto style = ReadNumber(fields[1], 0,
                                  TFontSetting::Bold | TFontSetting::Italic |
                                      TFontSetting::Underline | TFontSetting::StrikeOut);
    const auto color = ReadNumber(fields[2], 0, std::numeric_limits<uint32_t>::max(), true);
    const auto charset = ReadNumber(fields[3], 0, 255);
    const auto pitch = ReadNumber(fields[4], 0, 255);
    const auto ppi = ReadNumber(fields[5], 0, Int32Max);
    if (!size || !style || !color || !charset || !pitch || !ppi)
        return std::nullopt;
    TFontSetting font;
    font.size = int32_t(*size);
    font.style = uint8_t(*style);
    // Going through uint32_t restores the signed colour: "ffffffff" gives -1 again.
    font.color = int32_t(uint32_t(*color));
    font.charset = uint8_t(*charset);
    font.pitch = uint8_t(*pitch);
    font.pixelsPerInch = int32_t(*ppi);
    font.name = rest.toString();
    return font;
}

TFontSetting LegendFont(const MenuDocument& doc) {
    // A stored value that does not parse falls back exactly as a missing one does.
    if (const std::optional<QString> value = doc.namedValue(LegendFontKey))
        if (const std::optional<TFontSetting> font = ParseFontSetting(*value))
            return *font;
    return doc.font(FontRole::Legend);
}

QString MenuWebAddress(const MenuDocument& doc) {
    return doc.namedValue(WebAddressKey).value_or(QString()).trimmed();
}

bool QrCodeSwitchOn(const MenuDocument& doc) {
    return doc.namedValue(QrCodeKey) == QStringLiteral("1");
}

bool QrCodeOnCard(const MenuDocument& doc) {
    // Since the address is trimmed, an address of only spaces counts as none and keeps the code
    // off the card.
    return QrCodeSwitchOn(doc) && !MenuWebAddress(doc).isEmpty();
}

QString CardPrice(const MenuDocument& doc, double price) {
    return FormatPrice(price, doc.flag(FlagSetting::PricesWithoutDecimals),
                       MenuDecimalSeparator(doc)) +
           u' ' + doc.text(TextSetting::Currency);
}

void SetNewMenuDefaults(MenuDocument& doc, bool germanInterface) {
    // Each call appends a new key in turn: the separator, the five switches, then the legend font.
    // QrCodeKey is not written, so the QR code reads as off.
    doc.setNamedValue(
        DecimalSeparatorKey.toString(),
        DecimalSeparatorValue(germanInterface ? DecimalSeparator::Comma : DecimalSeparator::Point));
    for (int i = 0; i < TypesetSwitchCount; ++i)
        doc.setNamedValue(SwitchInfo(TypesetSwitch(i)).key.toString(), SwitchValue(true));
    // The legends in the face of the footer at a size that reads on paper
    // (a footer is often set smaller).
    TFontSetting legend = DefaultFont(FontRole::Legend);
    // The font keeps the Legend role's default face and takes only size 9.
    legend.size = 9;
    doc.setNamedValue(LegendFontKey.toString(), FontSettingValue(legend));
}
