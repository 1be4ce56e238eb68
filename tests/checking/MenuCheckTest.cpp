/*
 * Runs CheckMenu on small German menus and compares each finding's kind, category, position and
 * detail, and the German line FindingText makes of it. Content findings come from CheckMenu(doc)
 * alone. Layout findings come from the menus in PageFaultMenus.h, laid out on a paper from
 * Paper(). AddCleanMenu gives a base with no findings, so a test that adds one faulty product can
 * expect exactly that product's finding.
 */
#include <gtest/gtest.h>

#include "checking/MenuCheck.h"
#include "common/AddProduct.h"
#include "common/GermanLocale.h"
#include "common/PageFaultMenus.h"
#include "foundation/MenuDocument.h"
#include "layout/PageSetup.h"

namespace {

using Kind = TMenuFinding::Kind;

// A menu whose every product is in order: legends cited, quantities stated,
// final prices.
void AddCleanMenu(MenuDocument& doc) {
    // Entry B has empty text, but no product here cites it, and the clean menu still has no
    // findings; EmptyEntry turns up only once a product cites B, as Suppe does in the next test.
    doc.setLegend(Legend::Additives, {{"1", "mit Farbstoff"}, {"2", "koffeinhaltig"}});
    doc.setLegend(Legend::Allergens, {{"A", "Glutenhaltiges Getreide"}, {"B", ""}, {"C", "Ei"}});
    const int drinks = doc.addCategory("Getränke");
    SetText(AddProduct(doc, drinks, u"Cola (1; 2)", 3.5).quantity, u"0,3 l");
    SetText(AddProduct(doc, drinks, u"Wasser", 2.5).quantity, u"0,5 l");
    // A price of -1 marks free text; its "ab 2 Personen" is a count of people, not a price, so it
    // raises no PriceInText.
    AddProduct(doc, drinks, u"Zu jedem Getränk ein Glas Wasser, ab 2 Personen", -1);
    const int food = doc.addCategory("Speisen");
    // "2-3" next to "Personen" is no price range either, although "12,90 - 15,90 €" is one.
    SetText(AddProduct(doc, food, u"Nudeln (A; C)", 9.9).description, u"für 2-3 Personen");
}

TEST(MenuCheck, ACleanMenuHasNoFindings) {
    MenuDocument doc;
    AddCleanMenu(doc);
    EXPECT_TRUE(CheckMenu(doc).isEmpty());
}

TEST(MenuCheck, EachFaultIsFoundOnceWhereItIs) {
    MenuDocument doc;
    AddCleanMenu(doc);
    doc.setLegend(Legend::Allergens,
                  {{"A", "Glutenhaltiges Getreide"}, {"B", ""}, {"C", "Ei"}, {"D", "Fisch"}});
    doc.setFlag(FlagSetting::OnlyUsedMarkers, false); // the whole legend is printed
    // These are the indices that addCategory returned in AddCleanMenu, in the order the categories
    // were added.
    const int drinks = 0, food = 1;
    AddProduct(doc, drinks, u"Saft", 3);                                     // no quantity
    AddProduct(doc, food, u"Suppe (A; B; C; C)", 4);                         // empty B, C twice
    AddProduct(doc, food, u"Salat (3)", 5);                                  // no additive 3
    SetText(AddProduct(doc, food, u"Steak", 20).description, u"ab 19,90 €"); // no final price
    AddProduct(doc, food, u"Fisch vom Markt", 0);                            // on request
    AddProduct(doc, food, u"Alle Pizzen ab 8,50 €", -1);                     // free text
    AddProduct(doc, food, u"Eis (A) (C)", 3);                                // two markers

    struct Expected {
        Kind kind;
        int category, position;
        const char* detail;
    };
    // Positions count from 0 within the category: drinks already hold Cola, Wasser and the free
    // text, so Saft is 3; in food, Nudeln is 0, Suppe 1 and so on up to Eis at 6. The legend
    // finding has category -1 and D's index in the allergen legend (A 0, B 1, C 2, D 3). The order
    // is category, then position, with legend findings last.
    const Expected expected[] = {
        {Kind::NoQuantity, drinks, 3, ""},          {Kind::EmptyEntry, food, 1, "B"},
        {Kind::RepeatedCode, food, 1, "C"},         {Kind::UnknownCode, food, 2, "3"},
        {Kind::PriceInText, food, 3, "ab 19,90 €"}, {Kind::NoPrice, food, 4, ""},
        {Kind::PriceInText, food, 5, "ab 8,50 €"},  {Kind::SecondMarker, food, 6, ""},
        {Kind::UnusedEntry, -1, 3, "Fisch"},
    };
    const QList<TMenuFinding> findings = CheckMenu(doc);
    // Stopping on a size mismatch keeps the loop below from indexing past the end of findings.
    ASSERT_EQ(findings.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(findings[i].kind, expected[i].kind) << i;
        EXPECT_EQ(findings[i].category, expected[i].category) << i;
        EXPECT_EQ(findings[i].position, expected[i].position) << i;
        EXPECT_EQ(findings[i].detail, expected[i].detail) << i;
    }
    // FindingText counts products from 1, so Salat at position 2 reads as "Produkt 3".
    EXPECT_EQ(FindingText(doc, findings[3]),
              "Kategorie „Speisen“, Produkt 3 „Salat (3)“: Kennzeichnung 3: kein Zusatzstoff hat "
              "diese Nummer");
    EXPECT_EQ(FindingText(doc, findings[8]),
              "Allergen D „Fisch“: kein Produkt nennt diesen Eintrag");
    // A legend of the marked entries only does not print the unused one.
    doc.setFlag(FlagSetting::OnlyUsedMarkers, true);
    // Only the UnusedEntry for D goes away; every product finding stays.
    EXPECT_EQ(CheckMenu(doc).size(), std::size(expected) - 1);
}

TEST(MenuCheck, PricesThatAreNoFinalPrices) {
    for (const char* text : {"ab 12,90", "Ab 5 €", "ca. 4.50", "12,90 - 15,90 €", "5 bis 7 EUR",
                             "je nach Größe 8,50–12,50", "12 € - 15 €", "19,90€–24,90€",
                             "ab € 12,90", "ab 12,- €", "ca. 15,- €"}) {
        MenuDocument doc;
        AddProduct(doc, doc.addCategory("K"), QString::fromUtf8(text), 1);
        const QList<TMenuFinding> f = CheckMenu(doc);
        // Each text must give exactly one finding, so no second price rule may also fire on it.
        ASSERT_EQ(f.size(), 1) << text;
        EXPECT_EQ(f[0].kind, Kind::PriceInText) << text;
    }
    for (const char* text :
         {"ab 2 Personen", "für 2-3 Personen", "Pizza Nr. 12", "0,33 l", "Cabernet 2019",
          "Tabak 5,5 cm", "ab 7.30 Uhr", "Mo–Fr 11.30–14.30 Uhr", "ca. 0,25 l", "ca. 12,5 %"}) {
        MenuDocument doc;
        AddProduct(doc, doc.addCategory("K"), QString::fromUtf8(text), 1);
        EXPECT_TRUE(CheckMenu(doc).isEmpty()) << text;
    }
}

// --- findings on the laid-out pages ------------------------------------------------------

TPageSetup Paper(const char* name) {
    // A whole sheet at 600 pixels per inch, built as EveryPaper in PageRules.h builds it.
    return LayoutPageSetup(
        PaperSheet(PaperSizeNamed(QString::fromLatin1(name)), QPageLayout::Portrait), 600);
}

TEST(MenuCheck, EachLayoutFindingSaysWhere) {
    GermanLocale german;
    struct Case {
        void (*fill)(MenuDocument&);
        const char* paper;
        Kind kind;
        int category, position;
        // Null where the wording depends on how the installed fonts measure the text.
        const char* text; // the finding's line, when the fonts do not decide it
    };
    const Case cases[] = {
        {LargeDescription, "A4", Kind::Overlap, 0, 0, nullptr},
        {WideHeading, "A4", Kind::Outside, -1, -1,
         "Seite 1: „Speisekarte des Gasthauses zur Linde am…“ ragt über den druckbaren "
         "Bereich hinaus (Ränder, Kopf- und Fußzeile, Legenden)"},
        {HeadingAtFoot, "A4", Kind::HeadingAtFoot, 1, -1,
         "Seite 1, Kategorie „Hauptgerichte“: die Überschrift steht allein am Seitenende, ihre "
         "Produkte folgen erst auf der nächsten Seite"},
        {NameOverTheEdge, "A6", Kind::NameCut, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        MenuDocument doc;
        c.fill(doc);
        const QList<TMenuFinding> findings = CheckMenu(doc, Paper(c.paper));
        QStringList lines;
        for (const TMenuFinding& f : findings)
            lines << FindingText(doc, f);
        // Other findings may come along; only the first of the expected kind is checked, and all
        // the lines go into the failure message.
        const auto found = std::find_if(findings.begin(), findings.end(),
                                        [&c](const TMenuFinding& f) { return f.kind == c.kind; });
        ASSERT_NE(found, findings.end()) << lines.join('\n').toStdString();
        EXPECT_EQ(found->page, 1);
        EXPECT_EQ(found->category, c.category);
        EXPECT_EQ(found->position, c.position);
        if (c.text) {
            EXPECT_EQ(FindingText(doc, *found).toStdString(), c.text);
        }
    }
}

// The finding names the product and both texts; one per product and page.
TEST(MenuCheck, OverlapNamesBothTexts) {
    GermanLocale german;
    MenuDocument doc;
    LargeDescription(doc);
    // Without a paper argument, CheckMenu still lays out pages and finds the overlap, reported
    // only once.
    const QList<TMenuFinding> findings = CheckMenu(doc);
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(
        FindingText(doc, findings[0]).toStdString(),
        "Seite 1, Kategorie „Suppen“, Produkt 1 „Brühe“: „klar“ und „Gulasch“ überdecken sich");
}

// The pages are laid out on the paper asked for: a name that fits an A4
// page runs off an A6 one.
TEST(MenuCheck, LayoutFindingsFollowThePaper) {
    GermanLocale german;
    MenuDocument doc;
    AddProduct(doc, doc.addCategory(QStringLiteral("Suppen")), u"Rinderrouladenteller", 3);
    TFontSetting big = doc.font(FontRole::ProductName);
    big.size = 30;
    doc.setFont(FontRole::ProductName, big);
    // With no paper given, the 30-point name fits; on A6 it does not.
    EXPECT_TRUE(CheckMenu(doc).isEmpty());
    const QList<TMenuFinding> onA6 = CheckMenu(doc, Paper("A6"));
    EXPECT_FALSE(onA6.isEmpty());
    // Asserts that every A6 finding is a layout kind, which relies on those kinds coming at or
    // after Overlap in the enum.
    for (const TMenuFinding& f : onA6)
        EXPECT_GE(f.kind, Kind::Overlap);
}

} // namespace
