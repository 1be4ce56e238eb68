#include <gtest/gtest.h>

#include "foundation/Markers.h"

namespace {

using enum Legend;

TEST(Markers, CodesAndPositions) {
    EXPECT_EQ(MarkerCode(Additives, 0), "1");
    EXPECT_EQ(MarkerCode(Additives, 11), "12");
    EXPECT_EQ(MarkerCode(Allergens, 0), "A");
    EXPECT_EQ(MarkerCode(Allergens, 26), "[");
    EXPECT_EQ(MarkerIndex(Additives, "12"), 11);
    EXPECT_EQ(MarkerIndex(Allergens, "R"), 17);
    EXPECT_EQ(MarkerIndex(Allergens, "["), 26);
    for (const char* notAdditive : {"", "0", "01", "1a", "12345", "-1", "A"})
        EXPECT_EQ(MarkerIndex(Additives, notAdditive), -1) << notAdditive;
    for (const char* notAllergen : {"", "a", "AB", "1", "@"})
        EXPECT_EQ(MarkerIndex(Allergens, notAllergen), -1) << notAllergen;
}

TEST(Markers, MapsOfLegendChanges) {
    EXPECT_EQ(MarkerMapAfterDelete(4, 1), TMarkerMap({0, -1, 1, 2}));
    EXPECT_EQ(MarkerMapAfterMove(4, 2, 1), TMarkerMap({0, 2, 1, 3}));
    EXPECT_EQ(MarkerMapAfterMove(4, 0, 3), TMarkerMap({3, 0, 1, 2}));
    EXPECT_EQ(MarkerMapAfterMove(4, 3, 0), TMarkerMap({1, 2, 3, 0}));
    // Same text keeps its entry; an empty text or one the new list lacks is gone.
    EXPECT_EQ(MarkerMapByText({"Ei", "", "Fisch", "Kiwi"}, {"Fisch", "", "Ei"}),
              TMarkerMap({2, -1, 0, -1}));
}

TEST(Markers, GroupsAreFoundOnlyWhereEveryCodeIsOfOneKind) {
    const QList<TMarkerGroup> groups =
        FindMarkerGroups("Cola (0,33 l) (1;11) Salat (scharf) (A; C) (2; B)(D)");
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].kind, Additives);
    EXPECT_EQ(groups[0].codes, QStringList({"1", "11"}));
    EXPECT_EQ(groups[0].start, 13);
    EXPECT_EQ(groups[0].length, 7);
    EXPECT_EQ(groups[1].kind, Allergens);
    EXPECT_EQ(groups[1].codes, QStringList({"A", "C"}));
    EXPECT_EQ(groups[2].codes, QStringList({"D"}));
    EXPECT_EQ(groups[2].start, 49); // no space before it: the group starts at "("
}

TEST(Markers, RemapKeepsEveryCodeOnItsEntry) {
    struct Case {
        const char* name;
        Legend kind;
        TMarkerMap map;
        const char* expected;
    };
    const Case cases[] = {
        // The second of three additives is deleted: 3 becomes 2, 2 goes.
        {"Schnitzel (2) (B)", Additives, {0, -1, 1}, "Schnitzel (B)"},
        {"Schnitzel (1; 2; 3) (B)", Additives, {0, -1, 1}, "Schnitzel (1; 2) (B)"},
        {"Wurst (3)", Additives, {0, -1, 1}, "Wurst (2)"},
        // A group left alone keeps its spelling, also without spaces.
        {"Wurst (1;2)", Additives, {0, 1, -1}, "Wurst (1;2)"},
        // Moves write the group anew in code order.
        {"Suppe (A; C)", Allergens, {2, 1, 0}, "Suppe (A; C)"},
        {"Suppe (A; B) (1)", Allergens, {1, 0}, "Suppe (A; B) (1)"},
        {"Suppe (A) (1)", Allergens, {1, 0}, "Suppe (B) (1)"},
        {"Suppe (B; C)", Allergens, {0, 2, 1}, "Suppe (B; C)"},
        {"Suppe (A; C)", Allergens, {0, 2, 1}, "Suppe (A; B)"},
        // Every group of the kind, inside the text too; other kinds and
        // parentheses that are no markers stay.
        {"Brot (1) mit Butter (1; 2) (0,5 kg)", Additives, {-1, 0}, "Brot mit Butter (1) (0,5 kg)"},
        // A code the legend does not have stays as written.
        {"Tee (1; 9)", Additives, {-1, 0}, "Tee (9)"},
        {"Tee (2; 9)", Additives, {1, 0}, "Tee (1; 9)"},
        // Allergens by text after a preset: gone codes leave, the name stays whole.
        {"Eis (A)", Allergens, {-1}, "Eis"},
        // Two entries that become one are cited once; a group at the start
        // leaves without leaving a space.
        {"Kuchen (A; B)", Allergens, {2, 2, 1}, "Kuchen (C)"},
        {"(A) Suppe", Allergens, {-1}, "Suppe"},
        // Years and weights are no additive codes.
        {"Riesling (2019) (1)", Additives, {-1}, "Riesling (2019)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemapMarkers(c.name, c.kind, c.map), c.expected) << c.name;
}

TEST(Markers, NamesSplitIntoTextAndTheGroupsAtTheirEnd) {
    TNameMarkers m = SplitNameMarkers("Tomatensuppe (G) (G; L) (3; 1)");
    EXPECT_EQ(m.text, "Tomatensuppe");
    EXPECT_EQ(m.additives, QList<int>({0, 2}));
    EXPECT_EQ(m.allergens, QList<int>({6, 11}));
    EXPECT_FALSE(m.additivesInText);

    // Spaces at the end do not hide the markers; a group that names no entry
    // of the legends is text.
    m = SplitNameMarkers("Steak (20) (A) ", 15, 18);
    EXPECT_EQ(m.text, "Steak (20)");
    EXPECT_EQ(m.allergens, QList<int>({0}));
    EXPECT_TRUE(m.additives.isEmpty());

    m = SplitNameMarkers("Brot (1) mit Butter (A) (0,5 kg)");
    EXPECT_EQ(m.text, "Brot (1) mit Butter (A) (0,5 kg)");
    EXPECT_TRUE(m.additives.isEmpty());
    EXPECT_TRUE(m.additivesInText);
    EXPECT_TRUE(m.allergensInText);

    EXPECT_EQ(JoinNameMarkers("Tomatensuppe", {2, 0, 2}, {11, 6}), "Tomatensuppe (1; 3) (G; L)");
    EXPECT_EQ(JoinNameMarkers("Brot", {}, {0}), "Brot (A)");
    EXPECT_EQ(JoinNameMarkers("Brot", {}, {}), "Brot");
    // Splitting and joining again gives a name in the usual form.
    const TNameMarkers back = SplitNameMarkers("Salat (A) (2;1)");
    EXPECT_EQ(JoinNameMarkers(back.text, back.additives, back.allergens), "Salat (1; 2) (A)");
}

} // namespace
