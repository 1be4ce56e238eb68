#include <random>

#include <QFile>
#include <QSet>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "checking/LayoutCheck.h"
#include "common/AddProduct.h"
#include "common/GermanLocale.h"
#include "common/PageFaultMenus.h"
#include "common/PageRules.h"
#include "editing/MenuEditor.h"
#include "files/CsvFile.h"
#include "foundation/MenuDocument.h"
#include "foundation/NamedSettings.h"
#include "layout/PageSetup.h"

namespace {

using Kind = TLayoutFault::Kind;

// --- random menus -------------------------------------------------------------------

// A menu as restaurants write them: names from a few letters up to 200
// characters with long compounds and markers, descriptions over several
// lines, quantities, prices on request, free texts, both legends, footer and
// header line, margins of every usual width. Category names are the short
// ones of real cards: a heading wider than an A6 page is not broken.
void FillRandomMenu(MenuDocument& doc, std::mt19937& rng) {
    auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    const char* const words[] = {"Rinderrouladenteller",
                                 "Schweinebraten",
                                 "mit",
                                 "hausgemachten",
                                 "Semmelknödeln",
                                 "und",
                                 "Rotkohl",
                                 "vom",
                                 "Grill",
                                 "Spätzle",
                                 "Pfifferlingrahmsoße",
                                 "Bratkartoffeln",
                                 "Salat",
                                 "der",
                                 "Saison",
                                 "Wiener",
                                 "Schnitzel",
                                 "Kalb",
                                 "Preiselbeeren",
                                 "Forelle",
                                 "Müllerin",
                                 "Art",
                                 "Käsespätzle",
                                 "Röstzwiebeln",
                                 "Zwiebelrostbraten",
                                 "an",
                                 "feinem",
                                 "Kartoffelpüree"};
    auto text = [&](int length) {
        QString s;
        while (s.size() < length) {
            if (!s.isEmpty())
                s += u' ';
            s += QString::fromUtf8(words[pick(int(std::size(words)))]);
        }
        return s.left(std::max(length, 1)).trimmed();
    };
    const QList<TLegendEntry> additives = {{"1", "mit Farbstoff"},
                                           {"2", "mit Konservierungsstoff"},
                                           {"3", "mit Antioxidationsmittel"},
                                           {"4", "mit Geschmacksverstärker"},
                                           {"5", "geschwefelt"},
                                           {"6", "geschwärzt"},
                                           {"7", "gewachst"},
                                           {"8", "mit Phosphat"}};
    const QList<TLegendEntry> allergens = {{"A", "Glutenhaltiges Getreide"},
                                           {"B", "Krebstiere"},
                                           {"C", "Eier"},
                                           {"D", "Fisch"},
                                           {"E", "Erdnüsse"},
                                           {"F", "Soja"},
                                           {"G", "Milch"},
                                           {"H", "Schalenfrüchte"},
                                           {"I", "Sellerie"},
                                           {"J", "Senf"},
                                           {"K", "Sesam"},
                                           {"L", "Schwefeldioxid"},
                                           {"M", "Lupinen"},
                                           {"N", "Weichtiere"}};
    doc.setLegend(Legend::Additives, additives.mid(0, 2 + pick(7)));
    doc.setLegend(Legend::Allergens, allergens.mid(0, 4 + pick(11)));
    doc.setFlag(FlagSetting::OnlyUsedMarkers, pick(2) == 0);
    doc.setFlag(FlagSetting::NewPagePerCategory, pick(5) == 0);
    doc.setText(TextSetting::Footer, QStringLiteral("Alle Preise in Euro inkl. MwSt."));
    doc.setText(TextSetting::HeaderLine,
                pick(2) ? QStringLiteral("Gasthaus zur Linde") : QString());
    for (const NumberSetting m : {NumberSetting::LeftMargin, NumberSetting::TopMargin,
                                  NumberSetting::RightMargin, NumberSetting::BottomMargin})
        doc.setNumber(m, 8 + pick(13));

    const char* const breaks[] = {"\r\n", "\n", "\r\n\r\n"};
    const char* const categoryNames[] = {"Suppen",       "Warme Vorspeisen", "Hauptgerichte",
                                         "Vom Grill",    "Aus der Pfanne",   "Vegetarisches",
                                         "Kinderteller", "Desserts",         "Getränke"};
    const int categories = 2 + pick(4);
    for (int k = 0; k < categories; ++k) {
        const int kat =
            doc.addCategory(QString::fromUtf8(categoryNames[pick(int(std::size(categoryNames)))]));
        const int records = 3 + pick(10);
        for (int j = 0; j < records; ++j) {
            if (pick(10) == 0) { // a free text
                TProduktRec& p = AddProduct(doc, kat, QString(), -1);
                p.description = NewText(text(10 + pick(150)));
                continue;
            }
            const int kind = pick(10);
            const int length = kind < 6 ? 3 + pick(28) : kind < 9 ? 30 + pick(50) : 80 + pick(121);
            QString name = text(length);
            if (pick(3) == 0)
                name += QStringLiteral(" (1; %1)").arg(2 + pick(6));
            if (pick(3) == 0)
                name += QStringLiteral(" (A; C)");
            TProduktRec& p =
                AddProduct(doc, kat, name.left(200), pick(10) == 0 ? 0.0 : 1 + pick(4000) / 100.0);
            QString description;
            const int lines = pick(4);
            for (int l = 0; l < lines; ++l) {
                if (l)
                    description += QString::fromLatin1(breaks[pick(3)]);
                description += text(pick(120));
            }
            p.description = NewText(description);
            const char* const quantities[] = {"", "", "0,3 l", "250 g", "1/2 Portion"};
            p.quantity = NewText(QString::fromUtf8(quantities[pick(5)]));
            p.number = pick(8) == 0 ? -1 : pick(8) == 0 ? 100 + pick(900) : 0;
        }
    }
}

// Whether the heading at the foot of a page that `f` names, with the free
// texts below it, needs more room than a page has: then nothing keeps it
// from ending a page. (On A6 with both full legends the menu's room is
// about 30 mm, a heading takes 11 of them, and a free text of 160
// characters five lines of nearly 5 mm.)
bool FreeTextsFillAPage(const QList<TPlacedPage>& pages, const TLayoutFault& f) {
    const TPlacedPage& page = pages[f.page - 1];
    const TPlacedText& heading = page.texts[f.text];
    int height = 2 * heading.box.height();
    QSet<int> freeTexts;
    for (qsizetype n = f.page - 1; n < pages.size(); ++n)
        for (const TPlacedText& t : pages[n].texts) {
            if (t.category != f.category || t.position < 0)
                continue;
            if (t.role != FontRole::FreeText)
                return height > page.menuRoom.height();
            height += t.box.height();
            // Half a line after each free text.
            if (!freeTexts.contains(t.position)) {
                freeTexts.insert(t.position);
                height += t.box.height() / 2;
            }
        }
    return height > page.menuRoom.height();
}

// Random menus, every improvement on, on every paper upright and across, with
// and without frame: nothing overlaps, nothing leaves the printable room, no
// heading ends a page (but one whose free texts alone need more than a
// page), every name is drawn whole.
TEST(Geometry, RandomMenusKeepTheRulesOnEveryPaper) {
    GermanLocale german;
    const QList<NamedPaper> papers = EveryPaper();
    std::mt19937 rng(20261213);
    RuleCounts counts{};
    int broken = 0, menus = 0;
    for (int round = 0; round < 2; ++round)
        for (const NamedPaper& paper : papers)
            for (const bool frame : {false, true}) {
                MenuDocument doc;
                SetNewMenuDefaults(doc, true);
                FillRandomMenu(doc, rng);
                doc.setFlag(FlagSetting::Frame, frame);
                QList<TPlacedPage> pages;
                QList<TLayoutFault> faults = CheckLayout(doc, paper.setup, &pages);
                faults.removeIf([&pages](const TLayoutFault& f) {
                    return f.kind == Kind::HeadingAtFoot && FreeTextsFillAPage(pages, f);
                });
                ++menus;
                CountFaults(faults, counts);
                broken += !faults.isEmpty();
                for (qsizetype i = 0; i < std::min<qsizetype>(faults.size(), 3); ++i)
                    ADD_FAILURE() << paper.name.toStdString() << (frame ? " with frame, " : ", ")
                                  << "menu " << menus << ": "
                                  << DescribeFault(pages, faults[i]).toStdString();
            }
    EXPECT_EQ(broken, 0) << "of " << menus << " menus; faults: " << counts[0] << " overlaps, "
                         << counts[1] << " outside, " << counts[2] << " headings at the foot, "
                         << counts[3] << " names cut";
}

// Headings kept with their products but names left as they always were: a
// heading near the page foot keeps at least the room below it that it kept
// without the switch, so that its first product's description (whose lines
// below the first are drawn wherever they fall) stays out of the footer. The
// menu: products with descriptions of up to twenty words, as a CSV file.
TEST(Geometry, KeptHeadingsWithoutFittingNamesLeaveTheFooterFree) {
    GermanLocale german;
    QFile csv(QStringLiteral(QT_TESTCASE_SOURCEDIR "/layout/data/long-descriptions.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    MenuDocument doc;
    SetNewMenuDefaults(doc, true);
    QUndoStack steps;
    TMenuEditor(doc, steps).importCsv(ReadCsv(csv.readAll()));
    ASSERT_GT(doc.categoryCount(), 1);
    doc.setNamedValue(SwitchInfo(TypesetSwitch::FittingNames).key.toString(), SwitchValue(false));
    QList<TPlacedPage> pages;
    int footerOverlaps = 0;
    for (const TLayoutFault& f : CheckLayout(doc, A4PageSetup(), &pages)) {
        const QList<TPlacedText>& texts = pages[f.page - 1].texts;
        if (f.kind == Kind::Overlap &&
            (texts[f.text].role == FontRole::Legend || texts[f.other].role == FontRole::Legend)) {
            ++footerOverlaps;
            ADD_FAILURE() << DescribeFault(pages, f).toStdString();
        }
    }
    EXPECT_EQ(footerOverlaps, 0);
}

// The same switches, a category without products near the page foot: it
// stays with the next category, whose own room test does not send that one on
// alone.
TEST(Geometry, KeptEmptyCategoryWithoutFittingNamesStaysWithTheNext) {
    GermanLocale german;
    int broken = 0;
    for (int n = 20; n < 70; ++n) {
        MenuDocument doc;
        SetNewMenuDefaults(doc, true);
        doc.setNamedValue(SwitchInfo(TypesetSwitch::FittingNames).key.toString(),
                          SwitchValue(false));
        const int starters = doc.addCategory(QStringLiteral("Vorspeisen"));
        for (int k = 1; k <= n; ++k)
            AddProduct(doc, starters, QStringLiteral("Suppe %1").arg(k), 4.5).description =
                NewText(u"mit Brot");
        doc.addCategory(QStringLiteral("Saisonales"));
        AddProduct(doc, doc.addCategory(QStringLiteral("Hauptspeisen")), u"Schnitzel", 14.5);
        QList<TPlacedPage> pages;
        for (const TLayoutFault& f : CheckLayout(doc, A4PageSetup(), &pages))
            if (f.kind == Kind::HeadingAtFoot) {
                ++broken;
                ADD_FAILURE() << n << " starters: " << DescribeFault(pages, f).toStdString();
            }
    }
    EXPECT_EQ(broken, 0);
}

// --- the checker on hand-made menus -----------------------------------------------------

// Small menus laid out as files without the improvements lay them out, each
// breaking one rule (or none).
struct Fixture {
    const char* what;
    void (*fill)(MenuDocument& doc);
    const char* paper;
    QList<Kind> broken;
};

void CleanMenu(MenuDocument& doc) {
    doc.setLegend(Legend::Additives, {{"1", "mit Farbstoff"}, {"2", "koffeinhaltig"}});
    doc.setLegend(Legend::Allergens, {{"A", "Gluten"}, {"C", "Ei"}});
    doc.setFlag(FlagSetting::Frame, true);
    const int k = doc.addCategory(QStringLiteral("Suppen"));
    SetText(AddProduct(doc, k, u"Tomatensuppe (A)", 4.5).description,
            u"mit Basilikum\r\nund Sahne");
    SetText(AddProduct(doc, k, u"Cola (1; 2)", 3).quantity, u"0,3 l");
    AddProduct(doc, k, u"Brot", 0);
    SetText(AddProduct(doc, k, u"", -1).description, u"Alle Suppen auch als kleine Portion.");
}

TEST(Geometry, EachRuleFiresOnItsFixture) {
    GermanLocale german;
    const Fixture fixtures[] = {
        {"clean", CleanMenu, "A4", {}},
        {"clean on A5", CleanMenu, "A5", {}},
        {"large description", LargeDescription, "A4", {Kind::Overlap}},
        {"wide heading", WideHeading, "A4", {Kind::Outside}},
        {"heading at foot", HeadingAtFoot, "A4", {Kind::HeadingAtFoot}},
        {"name over the edge",
         NameOverTheEdge,
         "A6",
         {Kind::Overlap, Kind::Outside, Kind::NameCut}},
    };
    for (const Fixture& f : fixtures) {
        MenuDocument doc;
        f.fill(doc);
        const TPageSetup paper = LayoutPageSetup(
            PaperSheet(PaperSizeNamed(QString::fromLatin1(f.paper)), QPageLayout::Portrait), 600);
        QList<TPlacedPage> pages;
        const QList<TLayoutFault> faults = CheckLayout(doc, paper, &pages);
        QStringList described;
        for (const TLayoutFault& fault : faults)
            described << DescribeFault(pages, fault);
        EXPECT_EQ(BrokenRules(faults), f.broken) << f.what << "\n"
                                                 << described.join('\n').toStdString();
    }
}

// --- which record a text belongs to, and names drawn whole ------------------------------

TPlacedText Text(FontRole role, const char* text) {
    TPlacedText t;
    t.role = role;
    t.text = QString::fromUtf8(text);
    t.box = QRect(0, 0, 10, 10);
    return t;
}

TEST(Geometry, TextsGoToTheirRecordsAndCutNamesAreFound) {
    MenuDocument doc;
    const int k = doc.addCategory(QStringLiteral("Speisen"));
    AddProduct(doc, k, u"Rinderrouladenteller mit Rotkohl", 20);
    SetText(AddProduct(doc, k, u"", -1).description, u"Dazu Brot");
    AddProduct(doc, k, u"Forelle Müllerin", 18);
    AddProduct(doc, k, u"Salat", 5);
    const QList<TPlacedText> drawn = {
        Text(FontRole::CategoryName, "Speisen"),
        Text(FontRole::ProductName, "1. "),
        // Broken over two lines, with a hyphen at the break.
        Text(FontRole::ProductName, "Rinderrouladen-"),
        Text(FontRole::Price, "20,00 €"),
        Text(FontRole::ProductName, "teller mit Rotkohl"),
        Text(FontRole::FreeText, "Dazu Brot"),
        Text(FontRole::ProductName, "2. "),
        // Cut short.
        Text(FontRole::ProductName, "Forelle Mül…"),
        Text(FontRole::ProductName, "3. Salat"),
        Text(FontRole::Price, "5,00 €"),
    };
    QList<TPlacedPage> pages(1);
    pages[0].size = QSize(100, 100);
    pages[0].texts = drawn;
    QList<QPair<int, int>> cut;
    AssignTexts(doc, pages, &cut);
    const int owners[][2] = {{0, -1}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
                             {0, 1},  {0, 2}, {0, 2}, {0, 3}, {0, 3}};
    for (int i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(pages[0].texts[i].category, owners[i][0]) << i;
        EXPECT_EQ(pages[0].texts[i].position, owners[i][1]) << i;
    }
    EXPECT_EQ(cut, (QList<QPair<int, int>>{{0, 2}}));
    const QList<TLayoutFault> faults = FindCutNames(pages, cut);
    ASSERT_EQ(faults.size(), 1);
    EXPECT_EQ(faults[0].text, 6); // the product's first text, its number
}

// A heading with the free text its category begins with at the foot of a
// page ends the page as much as a heading alone, whether its products or,
// in a category without any, the next category follow on the next page.
TEST(Geometry, HeadingWithItsFreeTextAtTheFoot) {
    auto in = [](TPlacedText t, int category, int position) {
        t.category = category;
        t.position = position;
        return t;
    };
    TPlacedPage foot;
    foot.texts = {in(Text(FontRole::ProductName, "Brot"), 0, 0),
                  in(Text(FontRole::CategoryName, "Suppen"), 1, -1),
                  in(Text(FontRole::FreeText, "Alle Suppen mit Brot"), 1, 0)};
    TPlacedPage goesOn;
    goesOn.number = 2;
    goesOn.texts = {in(Text(FontRole::ProductName, "Brühe"), 1, 1)};
    TPlacedPage nextCategory;
    nextCategory.number = 2;
    nextCategory.texts = {in(Text(FontRole::CategoryName, "Salate"), 2, -1)};
    const QList<TLayoutFault> faults = FindHeadingAtFoot(foot, &goesOn);
    ASSERT_EQ(faults.size(), 1);
    EXPECT_EQ(faults[0].text, 1);
    EXPECT_EQ(faults[0].category, 1);
    EXPECT_EQ(FindHeadingAtFoot(foot, &nextCategory).size(), 1);
    EXPECT_TRUE(FindHeadingAtFoot(foot, nullptr).isEmpty());
    // Repeated above the rest of a free text that ends its category, the
    // heading ends nothing; above one that its products follow, it does.
    TPlacedPage rest;
    rest.texts = {in(Text(FontRole::CategoryName, "Suppen (Fortsetzung)"), 1, -1),
                  in(Text(FontRole::FreeText, "und Salat"), 1, 2)};
    EXPECT_TRUE(FindHeadingAtFoot(rest, &nextCategory).isEmpty());
    EXPECT_EQ(FindHeadingAtFoot(rest, &goesOn).size(), 1);
    foot.texts.removeLast();
    EXPECT_EQ(FindHeadingAtFoot(foot, &nextCategory).size(), 1);
}

} // namespace
