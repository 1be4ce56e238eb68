#pragma once

#include <optional>

#include <QLocale>
#include <QString>

// Prices as the program writes and reads them: on the card, in the product
// lists, in CSV files and in the product dialog. A price is a double;
// 0 means "price on request", a negative value marks a free text.
//
// Two rounding rules meet here, and each stays with its place:
//
// - Card rounding (FormatPrice: the pages, the preview, the product lists):
//   the price is first taken to fifteen significant decimal digits, and those
//   digits are then rounded to two decimals, halves away from zero. What the
//   user typed as 2,675 (stored as 2.67499999…) shows as 2,68.
// - Exact rounding (CSV, the product dialog's field): the stored binary value
//   itself is rounded to two decimals, as QLocale writes it. The same 2,675
//   is written as 2,67.
//
// Both write the decimals with the user's locale (QLocale()) and without a
// thousands separator; the card can choose its own decimal separator.

// Decimals that prices are written with.
constexpr int PriceDecimals = 2;

// The card's price text (card rounding): truncated to a whole number with
// `withoutDecimals`, otherwise two decimals, with the locale's decimal separator and
// no thousands separator (exponent notation when the fifteen digits reach
// 10^15).
QString FormatPrice(double price, bool withoutDecimals);

// The separator a card writes its decimals with.
enum class DecimalSeparator {
    Locale, // the user's locale's (QLocale())
    Comma,  // "6,90"
    Point,  // "6.90"
};

// The same with the card's separator: with Comma or Point, digits, minus sign
// and exponent are those of plain ASCII ("-1234,50", "1.23E+015").
QString FormatPrice(double price, bool withoutDecimals, DecimalSeparator separator);

// The price column of CSV files, in the user's locale as it stands when the
// object is made.
class TCsvPrice {
public:
    TCsvPrice();

    // The field's text (exact rounding): two decimals, no thousands separator.
    QString Format(double price) const;
    // The field read back as ReadPrice reads it; 0 for an empty field (a
    // missing price), none when it is no price.
    std::optional<double> Parse(const QString& field) const;

private:
    QLocale written_; // the locale, without thousands separators
};

// The product dialog's price field shows two decimals (exact rounding),
// without thousands separators, in the field's locale (the window's locale).
QString FormatPriceField(double price, const QLocale& locale);

// A number as people type it, whatever the locale: "6,90", "6.90", "6",
// "-1", "1.234,50" and "1,234.50" all read. The last separator followed by
// one or two digits is the decimal separator; separators before it group
// the digits in threes and are the other character. Without a decimal part,
// two or more grouping separators of one kind read as thousands
// ("1.234.567"). Refused (none): a lone separator followed by three digits
// ("1.234", "12,555", which could mean either), a separator followed by no
// digit or by four or more, mixed or misplaced separators ("6,9,0"), any
// other character, and an empty text. Spaces around the number are ignored.
// The value is the decimal number exactly as written, to the nearest double.
std::optional<double> ReadTypedNumber(const QString& text);

// A price as the product dialog and the CSV import read it: a number as
// people type it (ReadTypedNumber), or else the text exactly as `locale`
// writes a price with PriceDecimals decimals and no thousands separator
// (which reads the locales that write digits or a decimal separator of
// their own). Spaces around it are ignored; none when neither reads it.
std::optional<double> ReadPrice(const QString& text, const QLocale& locale);
