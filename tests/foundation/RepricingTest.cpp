/*
 * Checks RepricedPrice, which changes a price by a percentage or an amount and then rounds it to a
 * card-friendly step, and ParseRounding, which maps command-line names to rounding steps.
 */
#include <tuple>

#include <gtest/gtest.h>

#include "foundation/Repricing.h"

namespace {

using By = TPriceChange::By;
using Rounding = TPriceChange::Rounding;

TEST(Repricing, ChangesAndRoundsAsACardNeeds) {
    struct Case {
        double price;
        TPriceChange change;
        double expected;
    };
    // Worked examples: 6.90 plus 10 percent is 7.59. Ninety rounds to the nearest price ending in
    // ,90, so 7.40 goes up to 7.90 and 7.39 down to 6.90. A cut below zero leaves 0.01, and a
    // result too large for any price leaves the input as it was.
    const Case cases[] = {
        {6.90, {By::Percent, 10, Rounding::None}, 7.59},
        {6.90, {By::Percent, -10, Rounding::None}, 6.21},
        {6.90, {By::Amount, 0.5, Rounding::None}, 7.40},
        {6.90, {By::Amount, -1, Rounding::None}, 5.90},
        {2.675, {By::Percent, 0, Rounding::None}, 2.68}, // as typed: halves up
        {7.59, {By::Percent, 0, Rounding::Tenths}, 7.60},
        {7.55, {By::Percent, 0, Rounding::Tenths}, 7.60}, // halfway up
        {7.54, {By::Percent, 0, Rounding::Tenths}, 7.50},
        {7.24, {By::Percent, 0, Rounding::Halves}, 7.00},
        {7.25, {By::Percent, 0, Rounding::Halves}, 7.50},
        {7.76, {By::Percent, 0, Rounding::Halves}, 8.00},
        {7.59, {By::Percent, 0, Rounding::Ninety}, 7.90},
        {7.40, {By::Percent, 0, Rounding::Ninety}, 7.90}, // halfway between 6,90 and 7,90
        {7.39, {By::Percent, 0, Rounding::Ninety}, 6.90},
        {0.20, {By::Percent, 0, Rounding::Ninety}, 0.90}, // never down to nothing
        {7.50, {By::Percent, 0, Rounding::Whole}, 8.00},
        {7.49, {By::Percent, 0, Rounding::Whole}, 7.00},
        {0.04, {By::Percent, 0, Rounding::Tenths}, 0.10},
        {3.00, {By::Amount, -5, Rounding::None}, 0.01}, // stays a price
        {3.00, {By::Percent, -100, Rounding::Whole}, 1.00},
        // Out of every price's range: the price stays.
        {6.90, {By::Amount, 1e20, Rounding::None}, 6.90},
        {6.90, {By::Percent, 1e300, Rounding::Whole}, 6.90},
        {1e20, {By::Percent, 0, Rounding::None}, 1e20},
        // On request and free texts stay.
        {0, {By::Percent, 10, Rounding::Whole}, 0},
        {-1, {By::Amount, 5, Rounding::None}, -1},
    };
    // EXPECT_DOUBLE_EQ allows a few units in the last place, since 6.90 * 1.1 is not exactly 7.59
    // in binary.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RepricedPrice(c.price, c.change), c.expected)
            << c.price << " by " << c.change.value;
}

TEST(Repricing, RoundingNamesOfTheCommandLine) {
    // r is reused across calls; the bad names check only the return value, not what r holds
    // afterwards.
    Rounding r = Rounding::None;
    const std::tuple<const char*, Rounding> names[] = {{"none", Rounding::None},
                                                       {"0.1", Rounding::Tenths},
                                                       {"0.5", Rounding::Halves},
                                                       {"0.9", Rounding::Ninety},
                                                       {"1", Rounding::Whole}};
    for (const auto& [name, rounding] : names) {
        ASSERT_TRUE(ParseRounding(QString::fromLatin1(name), &r)) << name;
        EXPECT_EQ(r, rounding);
    }
    // A decimal comma, an unknown step and a capitalised name are all refused.
    for (const char* bad : {"", "0,5", "2", "None"})
        EXPECT_FALSE(ParseRounding(QString::fromLatin1(bad), &r)) << bad;
}

} // namespace
