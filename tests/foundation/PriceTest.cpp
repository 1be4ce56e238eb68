/*
 * Checks how prices are written and read: FormatPrice for menu cards, TCsvPrice for CSV fields,
 * FormatPriceField for the product dialog and ReadTypedNumber for typed input. Several tests
 * switch the process-wide default QLocale with QLocale::setDefault, saving the earlier default
 * first and putting it back at the end so later tests see it unchanged. Readers must accept both
 * decimal separators and refuse any text that could mean two numbers.
 */
#include <optional>
#include <tuple>

#include <QLocale>

#include <gtest/gtest.h>

#include "common/GermanLocale.h"
#include "foundation/Price.h"

namespace {

TEST(PriceFormat, Table) {
    {
        GermanLocale german;
        // Card formatting keeps fifteen significant digits before rounding to cents.
        // 12345678901234.56 has fourteen integer digits, so one decimal survives as ,6 and is
        // padded to ,60, and 99999999999999.99 rounds up to 100000000000000,00. With
        // withoutDecimals the fraction is dropped toward zero, so -3.7 gives -3, and a tiny
        // negative such as -0.001 loses its sign.
        const std::tuple<double, bool, const char*> cases[] = {
            {7.5, false, "7,50"},
            {1234.5, false, "1234,50"},
            {0.004, false, "0,00"},
            {12.99, true, "12"},
            {-3.7, true, "-3"},
            {1e15, false, "1,00000000000000E+015"},
            {1234567.891, false, "1234567,89"},
            {0, false, "0,00"},
            {-3.5, false, "-3,50"},
            {2.675, false, "2,68"},
            {-2.675, false, "-2,68"},
            {1.005, false, "1,01"},
            {0.005, false, "0,01"},
            {-0.001, false, "0,00"},
            {12345678901234.56, false, "12345678901234,60"},
            {99999999999999.99, false, "100000000000000,00"},
            {999999999999999.9, false, "1,00000000000000E+015"},
            {-1e15, false, "-1,00000000000000E+015"},
        };
        for (const auto& [price, withoutDecimals, text] : cases)
            EXPECT_EQ(FormatPrice(price, withoutDecimals), QString::fromUtf8(text)) << price;
    }
    // The inner block has ended, so the GermanLocale object is gone; the default saved here is
    // restored below so the C locale does not leak into later tests.
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(FormatPrice(7.5, false), "7.50");
    QLocale::setDefault(before);
}

// A card with its own separator writes the same whatever the locale.
TEST(PriceFormat, TheCardsSeparatorWinsOverTheLocale) {
    // Arabic (Egypt) is among the locales because it has digits and a separator of its own; the
    // expected texts still use ASCII digits and the card's separator.
    const std::tuple<double, bool, DecimalSeparator, const char*> cases[] = {
        {2.675, false, DecimalSeparator::Comma, "2,68"},
        {2.675, false, DecimalSeparator::Point, "2.68"},
        {-1234.5, false, DecimalSeparator::Comma, "-1234,50"},
        {12.99, true, DecimalSeparator::Point, "12"},
        {1e15, false, DecimalSeparator::Point, "1.00000000000000E+015"},
    };
    const QLocale before;
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale::c(),
                                  QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        QLocale::setDefault(locale);
        for (const auto& [price, withoutDecimals, separator, text] : cases)
            EXPECT_EQ(FormatPrice(price, withoutDecimals, separator), QString::fromUtf8(text))
                << price << " " << locale.name().toStdString();
    }
    QLocale::setDefault(before);
}

// The card rounds the price's fifteen significant digits, CSV and the product
// dialog the stored value itself; both write the locale's separator and no
// thousands separator.
TEST(PriceFormat, CardAndExactRoundingSideBySide) {
    GermanLocale german;
    const TCsvPrice csv;
    const QLocale locale;
    // The card column rounds fifteen significant digits, so 2.675 gives 2,68. The exact column
    // rounds the stored double, which lies just below 2.675 (and just below 1.005), so CSV and the
    // dialog write 2,67 and 1,00.
    const std::tuple<double, const char*, const char*> cases[] = {
        {2.675, "2,68", "2,67"},  {1.005, "1,01", "1,00"}, {1234.5, "1234,50", "1234,50"},
        {-3.5, "-3,50", "-3,50"}, {0.004, "0,00", "0,00"},
    };
    for (const auto& [price, card, exact] : cases) {
        EXPECT_EQ(FormatPrice(price, false), QString::fromUtf8(card)) << price;
        EXPECT_EQ(csv.Format(price), QString::fromUtf8(exact)) << price;
        EXPECT_EQ(FormatPriceField(price, locale), QString::fromUtf8(exact)) << price;
    }
}

// CSV prices read as people type them in every locale: "4.50" is 4,50 also
// under a German locale. What could be read two ways is no price; an empty
// field is the missing price 0.
TEST(PriceFormat, CsvReadsTypedPricesInEveryLocale) {
    // A field with a single separator followed by three digits, as in 12,555 or 1.234, could be a
    // thousands group or decimals, so it is refused. With both separators present, as in 1.234,5,
    // the last one is the decimal mark.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"7,50", 7.5},
        {"4.50", 4.5},
        {"1.234,5", 1234.5},
        {"1,234.50", 1234.5},
        {"-3", -3},
        {"", 0},
        {" ", 0},
        {"abc", std::nullopt},
        {"12,555", std::nullopt},
        {"1.234", std::nullopt},
        {"6,9,0", std::nullopt},
        {"4,50 €", std::nullopt},
    };
    for (const char* name : {"de_DE", "C"}) {
        const QLocale before;
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        // Constructed after the default is set, so any locale it takes when built is the one under
        // test.
        const TCsvPrice csv;
        for (const auto& [field, price] : cases)
            EXPECT_EQ(csv.Parse(QString::fromUtf8(field)), price) << field << " in " << name;
        QLocale::setDefault(before);
    }
}

// Every price the CSV export writes reads back as it was, also in locales
// with digits or a decimal separator of their own.
TEST(PriceFormat, CsvReadsWhatItWrites) {
    // 0.07 has no exact binary value, and 1e15 is where the card writes an exponent; ar_EG and
    // fa_IR write digits of their own.
    const double prices[] = {4.5, 1234.5, 0, 1e15, 0.07};
    for (const char* name : {"de_DE", "C", "en_US", "fr_CH", "ar_EG", "fa_IR"}) {
        const QLocale before;
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        const TCsvPrice csv;
        for (const double price : prices) {
            const QString field = csv.Format(price);
            // Exact equality: the written field must carry enough digits to give back the same
            // double.
            EXPECT_EQ(csv.Parse(field), price) << field.toStdString() << " in " << name;
        }
        QLocale::setDefault(before);
    }
}

// Typed numbers read the same in every locale; what could be read two ways
// is refused, never guessed.
TEST(TypedNumber, ReadsAsPeopleTypeInEveryLocale) {
    const std::tuple<const char*, double> read[] = {
        {"6,90", 6.9},
        {"6.90", 6.9},
        {"6", 6},
        {"-1", -1},
        {"1.234,50", 1234.5},
        {"1,234.50", 1234.5},
        {" 3.5 ", 3.5},
        {"0,5", 0.5},
        {"1.234.567", 1234567},
        {"1,234,567.8", 1234567.8},
        {"+2", 2},
        {"12345,6", 12345.6},
        {"0", 0},
    };
    // Refused forms include a separator with no digit on one side, four decimals as in 6.1234,
    // mixed or broken grouping, exponents, a space inside the number and a currency sign.
    const char* refused[] = {"1.234",     "12,555", "6,9,0",  "1,234,50",   "6.",
                             "6,",        ".5",     "6.1234", "1234.567,5", "12.34.56",
                             "1.234,567", "abc",    "6,90 €", "1 234",      "",
                             "-",         "--1",    "1e5",    "١٢"};
    for (const char* name : {"de_DE", "C", "en_US"}) {
        const QLocale before;
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        for (const auto& [text, value] : read) {
            const std::optional<double> v = ReadTypedNumber(QString::fromUtf8(text));
            // ASSERT rather than EXPECT, so a refused text ends the test before *v is read from an
            // empty optional.
            ASSERT_TRUE(v.has_value()) << text << " in " << name;
            EXPECT_EQ(*v, value) << text << " in " << name;
        }
        for (const char* text : refused)
            EXPECT_FALSE(ReadTypedNumber(QString::fromUtf8(text)).has_value())
                << text << " in " << name;
        QLocale::setDefault(before);
    }
}

} // namespace
