/*
 * Tests the editing layer, where TMenuEditor changes a MenuDocument and pushes each change onto a
 * QUndoStack. The Editing fixture bundles the three, and its helpers read names, legend keys and
 * texts back out of the document. Many tests take MenuFileBytes before a series of edits and
 * require that undoing everything gives those bytes back and redoing everything gives the later
 * state. Other tests cover moves at the ends of lists, marker codes that follow their legend
 * entries, repricing, database order against an exchange sort, and merging of setting edits.
 */
#include <functional>
#include <random>

#include <QFile>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "common/QtPrinters.h"

#include "files/ByteBuilder.h"

#include "editing/DatabaseSort.h"
#include "editing/MenuEditor.h"
#include "files/MenuFile.h"
#include "foundation/Markers.h"
#include "foundation/MenuDocument.h"

namespace {

// A document with its editor and undo stack.
struct Editing {
    // Declared before the stack and the editor: members are built in declaration order, so both
    // exist when the editor is constructed from them.
    MenuDocument doc;
    QUndoStack stack;
    TMenuEditor editor{doc, stack};

    // No range check here; callers pass a category and product index that exist.
    TProduktRec& product(int category, int j) {
        return *static_cast<TProduktRec*>(doc.products(category)->GetObject(uint32_t(j)));
    }
    // Same cast for the database; k must be below database().count().
    TProduktRec& record(int k) {
        return *static_cast<TProduktRec*>(doc.database().GetObject(uint32_t(k)));
    }
    // Product names of one category in list order, through TextOf on each stored text.
    QStringList productNames(int category) {
        QStringList names;
        for (uint32_t j = 0; j < doc.products(category)->count(); ++j)
            names << TextOf(product(category, int(j)).name);
        return names;
    }
    // Names in database order, which the sorting tests compare against an expected sorted list.
    QStringList databaseNames() {
        QStringList names;
        for (uint32_t k = 0; k < doc.database().count(); ++k)
            names << TextOf(record(int(k)).name);
        return names;
    }
    QStringList categoryNames() {
        QStringList names;
        for (int i = 0; i < doc.categoryCount(); ++i)
            names << doc.categoryName(i);
        return names;
    }
    // The captions of a legend in order, as the marker codes use them.
    QStringList keys(Legend l) {
        QStringList k;
        for (const TLegendEntry& e : doc.legend(l))
            k << e.key;
        return k;
    }
    QStringList texts(Legend l) {
        QStringList t;
        for (const TLegendEntry& e : doc.legend(l))
            t << e.text;
        return t;
    }
};

// Builds fields whose description and quantity come from the name; the number is 0 and the price
// defaults to 1, so a product counts as priced unless a test says otherwise.
TProductFields named(const QString& name, double price = 1) {
    return {name, name + QStringLiteral(" desc"), QStringLiteral("0,5l"), price, 0};
}

// Each category holds one product named after it plus "1", so after every move the product lists
// must sit at the same positions as their names.
TEST(CategoryEditing, MovesKeepNamesAndProductsTogether) {
    struct Case {
        int from;
        int delta;
        int expectedIndex;
        QStringList order;
    };
    // Worked cases: {1, -1} moves B above A and returns 0; {0, -1} and {2, +1} stay at the ends;
    // {-1, +1} has no selection and returns -1 with the order unchanged.
    const Case cases[] = {
        {1, -1, 0, {"B", "A", "C"}},   {0, -1, 0, {"A", "B", "C"}}, {2, +1, 2, {"A", "B", "C"}},
        {1, +1, 2, {"A", "C", "B"}},   {0, +1, 1, {"B", "A", "C"}}, {2, -1, 1, {"A", "C", "B"}},
        {-1, +1, -1, {"A", "B", "C"}},
    };
    // A fresh fixture per case, so every case starts from A, B, C.
    for (const Case& c : cases) {
        Editing e;
        for (const char* name : {"A", "B", "C"})
            e.editor.addProduct(e.editor.addCategory(QString::fromLatin1(name)),
                                named(QString::fromLatin1(name) + QStringLiteral("1")));
        EXPECT_EQ(e.editor.moveCategory(c.from, c.delta), c.expectedIndex) << c.from;
        EXPECT_EQ(e.categoryNames(), c.order) << c.from << c.delta;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(e.productNames(i), QStringList{c.order[i] + QStringLiteral("1")});
        // Where the move went through, this undo takes it back; where it did not, the undone step
        // is an earlier one, and the category names still read A, B, C.
        e.stack.undo();
        EXPECT_EQ(e.categoryNames(), (QStringList{"A", "B", "C"}));
    }
}

TEST(CategoryEditing, DeleteTakesProductsAndUndoBringsThemBack) {
    Editing e;
    e.editor.addCategory(QStringLiteral("Suppen"));
    const int mains = e.editor.addCategory(QStringLiteral("Hauptspeisen"));
    e.editor.addProduct(mains, named(QStringLiteral("Schnitzel")));
    e.editor.addProduct(mains, named(QStringLiteral("Gulasch")));
    // Rename and delete are separate steps: the first undo brings back "Haupt" with both products,
    // the second the old name.
    e.editor.renameCategory(mains, QStringLiteral("Haupt"));
    e.editor.deleteCategory(mains);
    EXPECT_EQ(e.categoryNames(), QStringList{"Suppen"});
    EXPECT_EQ(e.stack.undoText(), QString::fromUtf8("Kategorie löschen"));
    e.stack.undo();
    EXPECT_EQ(e.categoryNames(), (QStringList{"Suppen", "Haupt"}));
    EXPECT_EQ(e.productNames(1), (QStringList{"Schnitzel", "Gulasch"}));
    e.stack.undo();
    EXPECT_EQ(e.categoryNames(), (QStringList{"Suppen", "Hauptspeisen"}));
    // Missing selections push nothing.
    const int steps = e.stack.count();
    // After the undos there are two categories, "Suppen" with no products and "Hauptspeisen" with
    // two, and an empty database; every call below names an index that is out of range or an empty
    // list.
    e.editor.deleteCategory(-1);
    e.editor.deleteCategory(2);
    e.editor.renameCategory(5, QStringLiteral("x"));
    e.editor.addProduct(-1, named(QStringLiteral("x")));
    e.editor.deleteProduct(0, 0);
    e.editor.moveProduct(1, 5, -1);
    e.editor.copyProductToDatabase(0, 0);
    e.editor.copyDatabaseProductToCategory(0, 0);
    e.editor.deleteDatabaseProduct(0);
    // None of those calls pushed a step.
    EXPECT_EQ(e.stack.count(), steps);
}

TEST(ProductEditing, EmptyFieldsStoreEmptyOwnedTexts) {
    Editing e;
    const int k = e.editor.addCategory();
    // addProduct returns the product's index in its category, 0 for the first.
    ASSERT_EQ(e.editor.addProduct(k, TProductFields{}), 0);
    const TProduktRec& p = e.product(k, 0);
    // Empty fields still give three non-null texts, each an empty string.
    for (const char16_t* text : {p.name, p.description, p.quantity}) {
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text[0], u'\0');
    }
    EXPECT_EQ(p.price, 0);
    EXPECT_EQ(p.number, 0);
}

TEST(ProductEditing, EditReplacesTextsAndUndoRestoresThem) {
    Editing e;
    const int k = e.editor.addCategory();
    e.editor.addProduct(k, {"Schnitzel", "vom Kalb", "", 12.5, 3});
    // Negative price and number, a line break in the description and a marker-like name are all
    // stored exactly as given.
    const TProductFields changed{"Schnitzel (1; 3)", "Zeile 1\r\nZeile 2", "200 g", -1, -2};
    e.editor.editProduct(k, 0, changed);
    EXPECT_EQ(FieldsOf(e.product(k, 0)), changed);
    e.stack.undo();
    EXPECT_EQ(FieldsOf(e.product(k, 0)), (TProductFields{"Schnitzel", "vom Kalb", "", 12.5, 3}));
    // Redo puts the changed fields back, so the step holds both the old and the new texts.
    e.stack.redo();
    EXPECT_EQ(FieldsOf(e.product(k, 0)), changed);
    // An edit that changes nothing is no step.
    const int steps = e.stack.count();
    // Fields equal to the stored ones push no step.
    e.editor.editProduct(k, 0, changed);
    EXPECT_EQ(e.stack.count(), steps);
}

TEST(ProductEditing, MovesIncludingTheEnds) {
    // Each case is from, delta, resulting index and order; the first cannot move up and the last
    // cannot move down.
    const std::tuple<int, int, int, QStringList> cases[] = {
        {1, -1, 0, {"b", "a", "c"}}, {0, -1, 0, {"a", "b", "c"}}, {2, +1, 2, {"a", "b", "c"}},
        {0, +1, 1, {"b", "a", "c"}}, {2, -1, 1, {"a", "c", "b"}},
    };
    for (const auto& [from, delta, to, order] : cases) {
        Editing e;
        const int k = e.editor.addCategory();
        for (const char* n : {"a", "b", "c"})
            e.editor.addProduct(k, named(QString::fromLatin1(n)));
        EXPECT_EQ(e.editor.moveProduct(k, from, delta), to);
        EXPECT_EQ(e.productNames(k), order);
    }
}

// Additive codes are index plus one and allergen codes count on from 'A', past 'Z' into the next
// characters; a list with nothing checked adds nothing to the name.
TEST(Markers, CheckedEntriesGiveCodes) {
    const std::tuple<Legend, QList<int>, const char*> cases[] = {
        {Legend::Additives, {}, ""},
        {Legend::Additives, {1, 4}, " (2; 5)"},
        {Legend::Additives, {0, 2}, " (1; 3)"},
        {Legend::Allergens, {0}, " (A)"},
        {Legend::Allergens, {0, 2}, " (A; C)"},
        {Legend::Allergens, {25, 26, 27}, " (Z; [; \\)"},
        {Legend::Additives, {26}, " (27)"},
    };
    for (const auto& [legend, checked, marker] : cases) {
        // Each case feeds its list to one side and an empty list to the other.
        const bool additive = legend == Legend::Additives;
        EXPECT_EQ(JoinNameMarkers(QString(), additive ? checked : QList<int>(),
                                  additive ? QList<int>() : checked),
                  QString::fromUtf8(marker))
            << marker;
    }
}

TEST(LegendEditing, CodesFollowPositions) {
    Editing e;
    // An additive entry with empty text still gets the positional key "1".
    e.editor.addLegendEntry(Legend::Additives, QString());
    EXPECT_EQ(e.keys(Legend::Additives), QStringList{"1"});
    EXPECT_EQ(e.texts(Legend::Additives), QStringList{""});
    for (const char* t : {"a", "b", "c", "d"})
        e.editor.addLegendEntry(Legend::Allergens, QString::fromLatin1(t));
    EXPECT_EQ(e.keys(Legend::Allergens), (QStringList{"A", "B", "C", "D"}));

    // A caption edited in place is kept until the next recaption.
    e.editor.setLegendKey(Legend::Allergens, 3, QStringLiteral("X"));
    EXPECT_EQ(e.keys(Legend::Allergens), (QStringList{"A", "B", "C", "X"}));
    // Deleting index 1 recaptions every entry by position, so the hand-set "X" is replaced and the
    // keys read A, B, C again.
    e.editor.deleteLegendEntry(Legend::Allergens, 1);
    EXPECT_EQ(e.keys(Legend::Allergens), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(e.texts(Legend::Allergens), (QStringList{"a", "c", "d"}));
    // Moving returns the new index; keys stay positional while the texts change places.
    EXPECT_EQ(e.editor.moveLegendEntry(Legend::Allergens, 2, -1), 1);
    EXPECT_EQ(e.keys(Legend::Allergens), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(e.texts(Legend::Allergens), (QStringList{"a", "d", "c"}));
    // Moving the last entry down or the first entry up keeps its index and changes nothing.
    EXPECT_EQ(e.editor.moveLegendEntry(Legend::Allergens, 2, +1), 2);
    EXPECT_EQ(e.editor.moveLegendEntry(Legend::Allergens, 0, -1), 0);
    EXPECT_EQ(e.texts(Legend::Allergens), (QStringList{"a", "d", "c"}));

    e.editor.loadPreset(LegendPreset::AustrianAllergens);
    // Loading the same preset a second time leaves only one step: a single undo below returns to
    // a, d, c.
    e.editor.loadPreset(LegendPreset::AustrianAllergens);
    ASSERT_EQ(e.doc.legend(Legend::Allergens).size(), 18);
    // The 18 preset entries take the keys A to R in order.
    EXPECT_EQ(e.keys(Legend::Allergens).join(QString()), QStringLiteral("ABCDEFGHIJKLMNOPQR"));
    EXPECT_EQ(e.texts(Legend::Allergens).indexOf(QStringLiteral("Sellerie")), 11); // L
    for (int empty : {8, 9, 10, 16})
        EXPECT_TRUE(e.texts(Legend::Allergens)[empty].isEmpty()) << empty;
    EXPECT_EQ(e.stack.undoText(), QStringLiteral("Voreingestellte Allergene laden"));
    e.stack.undo();
    EXPECT_EQ(e.texts(Legend::Allergens), (QStringList{"a", "d", "c"}));
}

// Deleting and moving legend entries keeps every marker of every category
// and of the database on the entry it named, in the same undo step.
TEST(LegendEditing, MarkersFollowTheirEntries) {
    Editing e;
    for (const char* t : {"a", "b", "c", "d"})
        e.editor.addLegendEntry(Legend::Additives, QString::fromLatin1(t));
    for (const char* t : {"Gluten", "Ei", "Fisch"})
        e.editor.addLegendEntry(Legend::Allergens, QString::fromLatin1(t));
    const int k = e.editor.addCategory(QStringLiteral("Speisen"));
    // In these names the numbered marker holds additives and the lettered one allergens: Wurst has
    // additives 1, 2, 4 and allergens A, C.
    for (const char* n : {"Schnitzel (2) (B)", "Wurst (1; 2; 4) (A; C)", "Brot (3)", "Tee"})
        e.editor.addProduct(k, named(QString::fromUtf8(n)));
    // Two products copied into the database, so the markers there must follow too.
    e.editor.copyProductToDatabase(k, 0);
    e.editor.copyProductToDatabase(k, 1);
    // Clearing the stack makes this state the one that undoing everything must return to.
    e.stack.clear();
    const QByteArray before = MenuFileBytes(e.doc);

    // One legend change with the product and database names expected after it; the steps apply in
    // turn to the same document.
    struct Step {
        std::function<TMarkerChanges()> change;
        QStringList products;
        QStringList database;
    };
    const Step steps[] = {
        // Additive b goes: 2 leaves the markers, 3 and 4 move up.
        {[&] { return e.editor.deleteLegendEntry(Legend::Additives, 1); },
         {"Schnitzel (B)", "Wurst (1; 3) (A; C)", "Brot (2)", "Tee"},
         {"Schnitzel (B)", "Wurst (1; 3) (A; C)"}},
        // Ei moves up over Gluten: A and B change places.
        {[&] {
             // moveLegendEntry reports its marker changes through the pointer, while
             // deleteLegendEntry returns them.
             TMarkerChanges changes;
             e.editor.moveLegendEntry(Legend::Allergens, 1, -1, &changes);
             return changes;
         },
         {"Schnitzel (A)", "Wurst (1; 3) (B; C)", "Brot (2)", "Tee"},
         {"Schnitzel (A)", "Wurst (1; 3) (B; C)"}},
        // The last additive moves up: 2 and 3 change places.
        {[&] {
             TMarkerChanges changes;
             e.editor.moveLegendEntry(Legend::Additives, 2, -1, &changes);
             return changes;
         },
         {"Schnitzel (A)", "Wurst (1; 2) (B; C)", "Brot (3)", "Tee"},
         {"Schnitzel (A)", "Wurst (1; 2) (B; C)"}},
        // Ei goes: a marker left empty goes with its space.
        {[&] { return e.editor.deleteLegendEntry(Legend::Allergens, 0); },
         {"Schnitzel", "Wurst (1; 2) (A; B)", "Brot (3)", "Tee"},
         {"Schnitzel", "Wurst (1; 2) (A; B)"}},
    };
    // Names changed and codes dropped by each step.
    const std::pair<int, int> counts[] = {{5, 4}, {4, 0}, {3, 0}, {4, 2}};
    // Counts traced for the first step: Schnitzel, Wurst and Brot change in the category and
    // Schnitzel and Wurst in the database, 5 names; code 2 leaves Schnitzel and Wurst in both
    // places, 4 codes. In the last step Schnitzel loses A in both places, 2 codes, and both
    // Schnitzels and both Wursts change, 4 names.
    for (size_t i = 0; i < std::size(steps); ++i) {
        const int steps0 = e.stack.count();
        const TMarkerChanges changes = steps[i].change();
        EXPECT_EQ(changes.names, counts[i].first) << i;
        EXPECT_EQ(changes.dropped, counts[i].second) << i;
        // Legend change and renaming form one undo step.
        EXPECT_EQ(e.stack.count(), steps0 + 1) << i; // one step for legend and names
        EXPECT_EQ(e.productNames(k), steps[i].products) << i;
        EXPECT_EQ(e.databaseNames(), steps[i].database) << i;
    }
    while (e.stack.canUndo())
        e.stack.undo();
    // Undoing all four steps restores every byte of the file.
    EXPECT_EQ(MenuFileBytes(e.doc), before);
    while (e.stack.canRedo())
        e.stack.redo();
    // Redoing all four steps again gives the final names.
    EXPECT_EQ(e.productNames(k), steps[3].products);
}

// A preset replacing a legend keeps each marker on the same allergen where
// the preset has it, and drops it where it does not.
TEST(LegendEditing, PresetsKeepMarkersOnTheSameAllergen) {
    Editing e;
    // Allergen keys of this preset run from A to R; the added "Kiwi" becomes S.
    e.editor.loadPreset(LegendPreset::AustrianAllergens);
    e.editor.addLegendEntry(Legend::Additives, QStringLiteral("Farbstoff"));
    e.editor.addLegendEntry(Legend::Additives, QStringLiteral("koffeinhaltig"));
    const int k = e.editor.addCategory(QStringLiteral("Speisen"));
    // C Ei, L Sellerie, R Weichtiere
    e.editor.addProduct(k, named(QStringLiteral("Salat (C; L)")));
    e.editor.addProduct(k, named(QStringLiteral("Muscheln (R) (1; 2)")));
    e.editor.addLegendEntry(Legend::Allergens, QStringLiteral("Kiwi")); // S
    e.editor.addProduct(k, named(QStringLiteral("Obst (S)")));
    // Three names change: Salat's L becomes I, Muscheln's R becomes N, and Obst loses S because
    // the EU preset has no Kiwi; its empty marker goes with its space.
    EXPECT_EQ(e.editor.loadPreset(LegendPreset::EuAllergens).names, 3);
    EXPECT_EQ(e.productNames(k), (QStringList{"Salat (C; I)", "Muscheln (N) (1; 2)", "Obst"}));
    EXPECT_EQ(e.stack.undoText(), "EU-Allergene laden");
    EXPECT_EQ(e.editor.loadPreset(LegendPreset::EuAllergens).names, 0); // holds it already
    // Muscheln's additive marker changes: code 1 is dropped and code 2 becomes 11.
    EXPECT_EQ(e.editor.loadPreset(LegendPreset::GermanAdditives).names, 1);
    // "Farbstoff" is no wording of the preset, "koffeinhaltig" its 11th.
    EXPECT_EQ(e.productNames(k)[1], "Muscheln (N) (11)");
    EXPECT_EQ(e.texts(Legend::Additives).size(), 15);
    // Two undos reach the original names, so the repeated EU load pushed no step of its own.
    e.stack.undo();
    e.stack.undo();
    EXPECT_EQ(e.productNames(k), (QStringList{"Salat (C; L)", "Muscheln (R) (1; 2)", "Obst (S)"}));
}

// Repricing changes the prices of its scope in one step, leaves prices on
// request and free texts alone, and undo gives the file back byte for byte.
TEST(PriceEditing, RepricingChangesItsScopeInOneStep) {
    Editing e;
    const int soups = e.editor.addCategory(QStringLiteral("Suppen"));
    const int drinks = e.editor.addCategory(QStringLiteral("Getränke"));
    // The 0 and -1 prices must come through every case unchanged.
    for (const auto& [name, price] : {std::pair{"Tomatensuppe", 4.5}, {"Tagessuppe", 0.0}})
        e.editor.addProduct(soups, named(QString::fromUtf8(name), price));
    for (const auto& [name, price] :
         {std::pair{"Cola", 3.2}, {"Alle Getränke auch zum Mitnehmen", -1.0}, {"Wein", 6.9}})
        e.editor.addProduct(drinks, named(QString::fromUtf8(name), price));
    e.stack.clear();
    const QByteArray before = MenuFileBytes(e.doc);
    // All prices in category order, soups first, then drinks.
    auto prices = [&] {
        QList<double> p;
        for (const int k : {soups, drinks})
            for (uint32_t j = 0; j < e.doc.products(k)->count(); ++j)
                p << e.product(k, int(j)).price;
        return p;
    };
    struct Case {
        int category; // -1: the whole menu
        TPriceChange change;
        int changed;
        QList<double> after;
    };
    // Traced: +10% gives 4.95, 3.52 and 7.59; with Ninety these become 4.90, 3.90 and 7.90; -0.5
    // with Tenths takes the drinks to 2.70 and 6.40; +1 with Whole takes 4.5 to 5.5 and then 6.0;
    // 0% changes nothing and pushes nothing.
    const Case cases[] = {
        {-1,
         {TPriceChange::By::Percent, 10, TPriceChange::Rounding::None},
         3,
         {4.95, 0, 3.52, -1, 7.59}},
        {-1,
         {TPriceChange::By::Percent, 10, TPriceChange::Rounding::Ninety},
         3,
         {4.90, 0, 3.90, -1, 7.90}},
        {drinks,
         {TPriceChange::By::Amount, -0.5, TPriceChange::Rounding::Tenths},
         2,
         {4.5, 0, 2.70, -1, 6.40}},
        {soups,
         {TPriceChange::By::Amount, 1, TPriceChange::Rounding::Whole},
         1,
         {6.0, 0, 3.2, -1, 6.9}},
        {-1,
         {TPriceChange::By::Percent, 0, TPriceChange::Rounding::None},
         0,
         {4.5, 0, 3.2, -1, 6.9}},
    };
    for (const Case& c : cases) {
        const int steps = e.stack.index();
        // productsOf(-1) takes the whole menu; changePrices returns how many prices changed.
        EXPECT_EQ(e.editor.changePrices(e.editor.productsOf(c.category), c.change), c.changed);
        // Exactly one step when anything changed, none otherwise.
        EXPECT_EQ(e.stack.index(), steps + (c.changed > 0 ? 1 : 0));
        const QList<double> now = prices();
        ASSERT_EQ(now.size(), c.after.size());
        for (qsizetype i = 0; i < now.size(); ++i)
            EXPECT_DOUBLE_EQ(now[i], c.after[i]) << c.change.value << " " << i;
        // Every case is undone, so each one starts from the same prices and the file bytes must
        // match the bytes before.
        while (e.stack.canUndo())
            e.stack.undo();
        EXPECT_EQ(MenuFileBytes(e.doc), before);
    }
}

TEST(DatabaseOrder, NamesCompareByCodeUnits) {
    // Code-unit order: capitals before small letters, Ä after z, a prefix before longer names,
    // null equal to the empty name, and 0xFFFF after every letter.
    const std::tuple<const char16_t*, const char16_t*, int> cases[] = {
        {u"Zander", u"apfel", -1},
        {u"zwetschge", u"Äpfel", -1},
        {u"Tee", u"Tee mit Rum", -1},
        {u"Tee", u"Tee", 0},
        {u"", u"A", -1},
        {nullptr, u"", 0},
        {u"\xffff", u"a", 1},
    };
    for (const auto& [a, b, sign] : cases) {
        EXPECT_EQ(CompareNames(a, b), sign);
        // Swapping the arguments must negate the result, which checks that the order is symmetric.
        EXPECT_EQ(CompareNames(b, a), -sign);
    }
}

// Random names from a small alphabet, so that many are equal or prefixes.
std::vector<std::u16string> randomNames(std::mt19937& random, int n) {
    // Names of length 0 to 3 from four letters, so empty names, duplicates and prefixes turn up
    // often.
    std::vector<std::u16string> names;
    std::uniform_int_distribution<int> length(0, 3), letter(0, 3);
    // The array also holds the terminating zero; the distribution picks only indices 0 to 3, the
    // four letters.
    const char16_t letters[] = u"aBb\u00c4";
    for (int i = 0; i < n; ++i) {
        std::u16string s;
        for (int k = length(random); k > 0; --k)
            s += letters[letter(random)];
        names.push_back(s);
    }
    return names;
}

TEST(DatabaseOrder, FastSortGivesTheExchangeOrder) {
    // A fixed seed, so each failing round can be reproduced.
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        // Sizes cycle through 1 to 40.
        const int n = 1 + round % 40;
        std::vector<std::u16string> names = randomNames(random, n);
        std::vector<const char16_t*> pointers;
        for (const std::u16string& s : names)
            pointers.push_back(s.c_str());
        // As loaded from a file: any order.
        EXPECT_EQ(SortOrder(pointers), ExchangeSortOrder(pointers));
        // As after insertions: all in order, one appended.
        const std::vector<uint32_t> order = ExchangeSortOrder(pointers);
        std::vector<const char16_t*> sorted;
        for (uint32_t i : order)
            sorted.push_back(pointers[i]);
        // The appended name is one of the existing names, so it always duplicates one.
        sorted.push_back(names[std::size_t(round) % names.size()].c_str());
        EXPECT_EQ(SortOrder(sorted), ExchangeSortOrder(sorted)) << round;
    }
}

TEST(DatabaseEditing, CopiesAreSortedAndIndependent) {
    Editing e;
    const int k = e.editor.addCategory();
    // The third name is Ä written in UTF-8.
    for (const char* n : {"apfel", "Tee mit Rum", "\xc3\x84pfel", "Zander", "Tee", "zwetschge"})
        e.editor.addProduct(k, named(QString::fromUtf8(n)));
    for (int j = 0; j < 6; ++j)
        e.editor.copyProductToDatabase(k, j);
    // Copying Tee a second time gives two equal records, both kept.
    e.editor.copyProductToDatabase(k, 4);
    // Copies are sorted by code unit, so both Tees come first and Äpfel comes last.
    EXPECT_EQ(e.databaseNames(), (QStringList{"Tee", "Tee", "Tee mit Rum", "Zander", "apfel",
                                              "zwetschge", QString::fromUtf8("Äpfel")}));
    // Deep copies: own texts, equal content.
    EXPECT_NE(e.record(0).name, e.product(k, 4).name);
    EXPECT_NE(e.record(0).description, e.product(k, 4).description);
    EXPECT_EQ(FieldsOf(e.record(0)), FieldsOf(e.product(k, 4)));
    // Editing and then deleting the source product leaves the database record untouched.
    e.editor.editProduct(k, 4, named(QStringLiteral("Kaffee")));
    e.editor.deleteProduct(k, 4);
    EXPECT_EQ(TextOf(e.record(0).name), "Tee");

    const int other = e.editor.addCategory();
    // Database index 3 is Zander and 0 is Tee; each copy is appended to the end of the category.
    e.editor.copyDatabaseProductToCategory(3, other);
    e.editor.copyDatabaseProductToCategory(0, other);
    EXPECT_EQ(e.productNames(other), (QStringList{"Zander", "Tee"}));
    EXPECT_NE(e.product(other, 0).name, e.record(3).name);
    // Index 6 is Äpfel, so zwetschge becomes the last record.
    e.editor.deleteDatabaseProduct(6);
    EXPECT_EQ(e.databaseNames().size(), 6);
    EXPECT_EQ(e.databaseNames().last(), "zwetschge");
}

// Every field of every database record, one text per record.
QStringList databaseRecords(MenuDocument& doc) {
    QStringList records;
    for (uint32_t k = 0; k < doc.database().count(); ++k) {
        // arg(double) writes prices in its shortest form, so 2.5 stays "2.5" and 0 becomes "0".
        const TProductFields f = FieldsOf(*static_cast<TProduktRec*>(doc.database().GetObject(k)));
        records << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(f.name, f.description, f.quantity)
                       .arg(f.price)
                       .arg(f.number);
    }
    return records;
}

// A menu file with one category of one product and a database of four
// records, as the format lays it out.
QByteArray menuWithDatabase() {
    ByteBuilder b;
    // One category with one product, Bier, before the settings groups.
    b.i32(1).text(u"Getr\u00e4nke").i32(1);
    b.product(u"Bier", u"vom Fass", u"0,4 l", 3.9, 12);
    b.text(u"Karte").text(u"").text(u"\u20AC").text(u"paper.jpg");
    b.flag(true).flag(true);
    b.f64(25).f64(25).f64(25).f64(25);
    b.f64(23).f64(10).f64(50).f64(0);
    b.flag(true).flag(false).flag(true).flag(true);
    for (int32_t size : {24, 14, 12, 12, 12, 12, 12, 9})
        b.font(0, 0xFF000008, "Times New Roman", 0, 96, size, 0);
    b.flag(false).flag(false);                             // groups A, B
    b.flag(false).flag(false).text(u"");                   // C
    b.font(0, 0xFF000008, "Times New Roman", 0, 96, 9, 0); // C: header font
    b.i32(0).i32(0);                                       // D, E
    b.flag(true);                                          // F
    // Four database records follow, already in code-unit order.
    b.i32(4);                                              // G
    b.product(u"Apfelsaft", u"naturtr\u00fcb", u"0,2 l", 2.5, 1);
    b.product(u"Cola", u"", u"0,33 l", 2.8, 2);
    b.product(u"Espresso", u"doppelt", u"", 2.2, -1);
    b.product(u"Tee", u"Kr\u00e4uter", u"Kanne", 0, 0);
    return b.data();
}

// The loaded database takes the next copy, which sorts into its middle; undo
// and redo move the records back and forth and nothing else.
TEST(DatabaseEditing, CopyIntoALoadedDatabaseUndoesAndRedoes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("getraenke.mnx"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(menuWithDatabase());
    }
    Editing e;
    QString error;
    ASSERT_TRUE(OpenMenuFile(path, e.doc, &error)) << error.toStdString();
    const QStringList loaded = {
        QString::fromUtf8("Apfelsaft|naturtrüb|0,2 l|2.5|1"),
        QStringLiteral("Cola||0,33 l|2.8|2"),
        QStringLiteral("Espresso|doppelt||2.2|-1"),
        QString::fromUtf8("Tee|Kräuter|Kanne|0|0"),
    };
    // Loading keeps the records and fields exactly as the file lists them.
    ASSERT_EQ(databaseRecords(e.doc), loaded);

    e.editor.copyProductToDatabase(0, 0);
    QStringList copied = loaded;
    // Bier sorts between Apfelsaft and Cola, at index 1.
    copied.insert(1, QStringLiteral("Bier|vom Fass|0,4 l|3.9|12"));
    EXPECT_EQ(databaseRecords(e.doc), copied);
    // Two rounds, so the same undo step must work again after its redo.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        e.stack.undo();
        EXPECT_EQ(databaseRecords(e.doc), loaded);
        e.stack.redo();
        EXPECT_EQ(databaseRecords(e.doc), copied);
    }
    // The category keeps its product.
    EXPECT_EQ(e.productNames(0), QStringList{"Bier"});
}

TEST(SettingEditing, ConsecutiveEditsOfOneFieldMerge) {
    Editing e;
    for (const char* typed : {"S", "Sp", "Spe"})
        e.editor.setText(TextSetting::Heading, QString::fromLatin1(typed));
    e.editor.setText(TextSetting::Footer, QStringLiteral("F"));
    // Three margin values in a row also merge into one step.
    for (double v : {26.0, 27.0, 28.0})
        e.editor.setNumber(NumberSetting::LeftMargin, v);
    e.editor.setFlag(FlagSetting::Frame, false);
    // The two flag edits stay separate: with heading, footer, margin and font there are six steps,
    // and the second and third undo both land on the frame.
    e.editor.setFlag(FlagSetting::Frame, true);
    TFontSetting font = e.doc.font(FontRole::Price);
    font.size = 30;
    e.editor.setFont(FontRole::Price, font);
    EXPECT_EQ(e.stack.count(), 6);
    e.stack.undo();
    // The first undo takes back the font change, which restores size 12.
    EXPECT_EQ(e.doc.font(FontRole::Price).size, 12);
    e.stack.undo();
    e.stack.undo();
    EXPECT_TRUE(e.doc.flag(FlagSetting::Frame));
    e.stack.undo();
    EXPECT_EQ(e.doc.number(NumberSetting::LeftMargin), 25);
    e.stack.undo();
    e.stack.undo();
    // The fifth undo takes back the footer and the sixth the merged heading edits.
    EXPECT_EQ(e.doc.text(TextSetting::Heading), "Speisekarte");
    // Edits that come back to the start leave no step.
    e.stack.clear();
    e.editor.setText(TextSetting::Heading, QStringLiteral("X"));
    // Typing back to the starting heading merges into nothing, leaving no step.
    e.editor.setText(TextSetting::Heading, QStringLiteral("Speisekarte"));
    EXPECT_EQ(e.stack.count(), 0);
}

TEST(Undo, UndoAllGivesTheFileBeforeAndRedoAllTheFileAfter) {
    // A fixed seed gives 20 reproducible rounds of 60 random edits each.
    std::mt19937 random(2024);
    for (int round = 0; round < 20; ++round) {
        Editing e;
        // A start that is not empty.
        const int first = e.editor.addCategory(QStringLiteral("Vorspeisen"));
        e.editor.addProduct(first, named(QStringLiteral("Suppe"), 3.5));
        e.editor.copyProductToDatabase(first, 0);
        e.editor.loadPreset(LegendPreset::AustrianAllergens);
        e.stack.clear();
        // Taken after the starting edits and the clear, so undoing everything must come back to
        // exactly these bytes.
        const QByteArray before = MenuFileBytes(e.doc);

        auto pick = [&](int n) {
            // pick returns -1 for an empty range, so edits aimed at a missing category, product or
            // record are part of the mix.
            return n <= 0 ? -1 : std::uniform_int_distribution<>(0, n - 1)(random);
        };
        auto category = [&] { return pick(e.doc.categoryCount()); };
        auto productOf = [&](int k) { return k < 0 ? -1 : pick(int(e.doc.products(k)->count())); };
        for (int step = 0; step < 60; ++step) {
            const QString name = QStringLiteral("N%1").arg(pick(5));
            int k = category();
            // Nineteen kinds of edit; adding a product and copying to the database each have two
            // case labels and so come up twice as often.
            switch (pick(19)) {
            case 0:
                e.editor.addCategory(name);
                break;
            case 1:
                e.editor.renameCategory(k, name);
                break;
            case 2:
                e.editor.deleteCategory(k);
                break;
            case 3:
                e.editor.moveCategory(k, pick(2) ? 1 : -1);
                break;
            case 4:
            case 5:
                e.editor.addProduct(k, named(name, pick(100) / 4.0));
                break;
            case 6:
                e.editor.editProduct(k, productOf(k), named(name, 2));
                break;
            case 7:
                e.editor.deleteProduct(k, productOf(k));
                break;
            case 8:
                e.editor.moveProduct(k, productOf(k), pick(2) ? 1 : -1);
                break;
            case 9:
            case 10:
                e.editor.copyProductToDatabase(k, productOf(k));
                break;
            case 11:
                e.editor.copyDatabaseProductToCategory(pick(int(e.doc.database().count())), k);
                break;
            case 12:
                e.editor.deleteDatabaseProduct(pick(int(e.doc.database().count())));
                break;
            case 13:
                e.editor.addLegendEntry(pick(2) ? Legend::Additives : Legend::Allergens, name);
                break;
            case 14:
                // pick(20) can go past the 18 preset allergens, so some deletions name an entry
                // that does not exist.
                e.editor.deleteLegendEntry(Legend::Allergens, pick(20));
                break;
            case 15:
                e.editor.setText(TextSetting::Heading, name);
                break;
            case 16:
                e.editor.setNumber(NumberSetting::TopMargin, pick(50));
                break;
            case 17:
                // Undone, the first named value leaves no group H behind.
                e.editor.setNamedValue(QStringLiteral("price.decimal"),
                                       QString::fromLatin1(pick(2) ? "," : "."));
                break;
            case 18:
                // Undone, a removed value comes back in its place.
                e.editor.setNamedValue(QStringLiteral("web.address"),
                                       pick(2) ? std::optional<QString>(name) : std::nullopt);
                break;
            }
        }
        const QByteArray after = MenuFileBytes(e.doc);
        while (e.stack.canUndo())
            e.stack.undo();
        // ASSERT ends the test at the first round that fails, so one bad round is not reported
        // many times.
        ASSERT_EQ(MenuFileBytes(e.doc), before) << "round " << round;
        while (e.stack.canRedo())
            e.stack.redo();
        ASSERT_EQ(MenuFileBytes(e.doc), after) << "round " << round;
    }
}

TEST(Undo, StackKeepsALimitedNumberOfSteps) {
    Editing e;
    const int k = e.editor.addCategory();
    // Fifty more edits than the limit allows.
    for (int i = 0; i < TMenuEditor::UndoLimit + 50; ++i)
        e.editor.addProduct(k, named(QString::number(i)));
    // The stack drops its oldest steps past UndoLimit, while the document keeps every added
    // product.
    EXPECT_EQ(e.stack.count(), TMenuEditor::UndoLimit);
    EXPECT_EQ(e.doc.products(k)->count(), uint32_t(TMenuEditor::UndoLimit + 50));
}

} // namespace
