#include <tuple>

#include <QLocale>

#include <gtest/gtest.h>

#include "common/GermanLocale.h"
#include "foundation/Price.h"

namespace {

TEST(PriceFormat, Table) {
    {
        GermanLocale german;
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
        for (const auto& [price, noKomma, text] : cases)
            EXPECT_EQ(FormatPrice(price, noKomma), QString::fromUtf8(text)) << price;
    }
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(FormatPrice(7.5, false), "7.50");
}

// The card rounds the price's fifteen significant digits, CSV and the product
// dialog the stored value itself; both write the locale's separator and no
// thousands separator.
TEST(PriceFormat, CardAndExactRoundingSideBySide) {
    GermanLocale german;
    const TCsvPrice csv;
    const QLocale locale;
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

TEST(PriceFormat, CsvReadsTheLocaleOrZero) {
    GermanLocale german;
    const TCsvPrice csv;
    const std::pair<const char*, double> cases[] = {
        {"7,50", 7.5}, {"1.234,5", 1234.5}, {"-3", -3}, {"4.50", 0}, {"", 0}, {"abc", 0},
    };
    for (const auto& [field, price] : cases)
        EXPECT_EQ(csv.Parse(QString::fromUtf8(field)), price) << field;
}

} // namespace
