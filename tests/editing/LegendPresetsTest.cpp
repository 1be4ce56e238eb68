#include <gtest/gtest.h>

#include "editing/LegendPresets.h"

namespace {

TEST(LegendPresets, TextsAsTheLawWordsThem) {
    const QStringList& eu = PresetTexts(LegendPreset::EuAllergens);
    ASSERT_EQ(eu.size(), 14);
    EXPECT_TRUE(eu[0].startsWith("Glutenhaltiges Getreide ("));
    EXPECT_EQ(eu[13], "Weichtiere");
    EXPECT_FALSE(eu.contains(QString()));
    const QStringList& additives = PresetTexts(LegendPreset::GermanAdditives);
    ASSERT_EQ(additives.size(), 15);
    EXPECT_EQ(additives[0], "mit Konservierungsstoff");
    EXPECT_EQ(additives[14], "gentechnisch verändert");
    EXPECT_EQ(PresetTexts(LegendPreset::AustrianAllergens).size(), 18);
}

TEST(LegendPresets, AnAllergenKeepsItsMeaningAcrossPresets) {
    const QStringList& austrian = PresetTexts(LegendPreset::AustrianAllergens);
    const QStringList& eu = PresetTexts(LegendPreset::EuAllergens);
    const TMarkerMap toEu = PresetMarkerMap(Legend::Allergens, austrian, eu);
    // Codes beyond the eighteen rows named nothing and stay so.
    ASSERT_EQ(toEu.size(), 32);
    EXPECT_EQ(toEu[18], -1);
    EXPECT_EQ(toEu[2], 2);   // "Ei" is "Eier", C stays C
    EXPECT_EQ(toEu[8], -1);  // an empty row names nothing
    EXPECT_EQ(toEu[11], 8);  // "Sellerie": L becomes I
    EXPECT_EQ(toEu[17], 13); // "Weichtiere": R becomes N
    const TMarkerMap back = PresetMarkerMap(Legend::Allergens, eu, austrian);
    EXPECT_EQ(back.mid(0, 14), TMarkerMap({0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 17}));
    // A text the preset does not hold loses its code; so does any additive
    // whose wording the preset lacks.
    EXPECT_EQ(PresetMarkerMap(Legend::Allergens, {"Kiwi", "Sesamsamen"}, eu).mid(0, 2),
              TMarkerMap({-1, 10}));
    // Wordings of the user's own: case and spaces do not count, short words
    // are known.
    EXPECT_EQ(
        PresetMarkerMap(Legend::Allergens, {"glutenhaltiges Getreide ", "Gluten", "MILCH"}, eu)
            .mid(0, 3),
        TMarkerMap({0, 0, 6}));
    // A code beyond a legend with entries named nothing and must stay so;
    // beyond an empty legend it waits for the preset to explain it.
    const TMarkerMap fromTwo = PresetMarkerMap(Legend::Allergens, {"Ei", "Fisch"}, austrian);
    ASSERT_EQ(fromTwo.size(), 32);
    EXPECT_EQ(fromTwo.mid(0, 3), TMarkerMap({2, 3, -1}));
    EXPECT_TRUE(PresetMarkerMap(Legend::Additives, {}, austrian).isEmpty());
    EXPECT_EQ(PresetMarkerMap(Legend::Additives, {"Farbstoff", "mit Farbstoff"},
                              PresetTexts(LegendPreset::GermanAdditives))
                  .mid(0, 2),
              TMarkerMap({-1, 1}));
}

} // namespace
