#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <tuple>

#include <QLocale>

#include <gtest/gtest.h>

#include "common/GeneratedMenu.h"
#include "common/GermanLocale.h"
#include "common/LiteralLayout.h"
#include "common/QtPrinters.h"
#include "foundation/NamedSettings.h"
#include "layout/DisplayList.h"
#include "layout/FontCache.h"
#include "layout/LayoutFixture.h"
#include "layout/MenuLayout.h"
#include "layout/PageSetup.h"

namespace {

class LayoutTest : public BarePageFixture {};

TEST_F(LayoutTest, EmptyMenuIsTheWhitePageAndTheHeading) {
    const Result r = layout(1);
    EXPECT_FALSE(r.more);
    ASSERT_EQ(r.items.size(), 2);
    const Item& page = r.items[0];
    EXPECT_EQ(page.kind, Item::Kind::Rect);
    EXPECT_EQ(page.brush, QColor(Qt::white));
    EXPECT_EQ(page.pen, QColor(Qt::black));
    EXPECT_EQ(QRect(QPoint(page.x1, page.y1), QPoint(page.x2, page.y2)),
              QRect(QPoint(0, 0), QPoint(pageWidth(), paper.PixelSize(96, 100).height())));
    const Item& heading = r.items[1];
    EXPECT_EQ(heading.text, "Speisekarte");
    EXPECT_EQ(heading.font, FontRole::Heading);
    EXPECT_EQ(heading.size, 24);
    const int margin = marginPx(25);
    EXPECT_EQ(heading.x1,
              (pageWidth() - 2 * margin - w(FontRole::Heading, "Speisekarte")) / 2 + margin);
    EXPECT_EQ(heading.y1, P(25));
}

TEST_F(LayoutTest, AutomaticNumbersSkipExplicitOnes) {
    const int k = addCategory("Suppen");
    for (int32_t n : {0, 0, 5, 0, 3, 0})
        addProduct(k, "Suppe", {}, 4, n);
    EXPECT_EQ(layout(1).strings(FontRole::ProductName),
              (QStringList{"1. ", "Suppe", "2. ", "Suppe", "5. ", "Suppe", "4. ", "Suppe", "3. ",
                           "Suppe", "6. ", "Suppe"}));
}

// A product without number: name at the margin, description still indented by
// the number column, whose width its "-1. " sets.
TEST_F(LayoutTest, NegativeNumberPrintsNoNumber) {
    const int k = addCategory("Suppen");
    addProduct(k, "Brot", "frisch", 2, -1);
    const Result r = layout(1);
    const QList<Item> names = r.texts(FontRole::ProductName);
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names[0].text, "Brot");
    EXPECT_EQ(names[0].x1, P(25));
    const QList<Item> descr = r.texts(FontRole::Description);
    ASSERT_EQ(descr.size(), 1);
    EXPECT_EQ(descr[0].x1, P(25 + wmm(FontRole::ProductName, "-1. ")));
}

TEST_F(LayoutTest, PriceOnRequestAndQuantity) {
    const int k = addCategory("Weine");
    addProduct(k, "Hauswein", {}, 0, 0, "1/8 l");
    const Result r = layout(1);
    const QList<Item> prices = r.texts(FontRole::Price);
    ASSERT_EQ(prices.size(), 2);
    const QString onRequest = "    Preis auf Anfrage";
    const int right = pageWidth() - marginPx(25);
    EXPECT_EQ(prices[0].text, onRequest);
    EXPECT_EQ(prices[0].x1, right - w(FontRole::Price, onRequest));
    EXPECT_EQ(prices[1].text, "1/8 l");
    EXPECT_EQ(prices[1].x1, right - w(FontRole::Price, onRequest) - w(FontRole::Price, "1/8 l"));
}

TEST_F(LayoutTest, PricesWithAndWithoutDecimals) {
    const int k = addCategory("Speisen");
    addProduct(k, "Schnitzel", {}, 12.99);
    EXPECT_EQ(layout(1).strings(FontRole::Price), (QStringList{"12,99 €", ""}));
    doc.setFlag(FlagSetting::PricesWithoutDecimals, true);
    EXPECT_EQ(layout(1).strings(FontRole::Price), (QStringList{"12 €", ""}));
}

// The card's own decimal separator wins over the locale; a menu without one
// (or with one this program does not know) writes the locale's.
TEST_F(LayoutTest, PricesTakeTheCardsDecimalSeparator) {
    const int k = addCategory("Speisen");
    addProduct(k, "Schnitzel", {}, 12.99);
    const QLocale before;
    const std::tuple<QLocale, std::optional<QString>, const char*> cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), ".", "12.99 €"},
        {QLocale::c(), ",", "12,99 €"},
        {QLocale::c(), std::nullopt, "12.99 €"},
        {QLocale(QLocale::German, QLocale::Germany), ";", "12,99 €"},
    };
    for (const auto& [locale, separator, text] : cases) {
        QLocale::setDefault(locale);
        doc.setNamedValue(QStringLiteral("price.decimal"), separator);
        EXPECT_EQ(layout(1).strings(FontRole::Price), (QStringList{QString::fromUtf8(text), ""}))
            << locale.name().toStdString();
    }
    QLocale::setDefault(before);
}

TEST(SplitLines, BreaksAtCrLfAndCrLf) {
    const std::pair<const char*, QStringList> cases[] = {
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\n", {"a"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"a\n\r\nb", {"a", "", "b"}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(SplitLines(QString::fromLatin1(text)), lines) << text;
}

TEST_F(LayoutTest, OverWideNameStillGetsOneDot) {
    const int k = addCategory("Speisen");
    addProduct(k, QString(80, 'W'), {}, 5);
    EXPECT_EQ(layout(1).strings(FontRole::DotLeader), QStringList{"."});
    doc.setFlag(FlagSetting::NoDotLeaders, true);
    EXPECT_TRUE(layout(1).strings(FontRole::DotLeader).isEmpty());
}

TEST_F(LayoutTest, WrapBreaksAfterLastFittingSpaceAndCutsLongWords) {
    TDisplayList canvas(96);
    TMenuLayout engine(doc, view);
    TTextFitting& fit = engine.BeginMeasuring(canvas, 96, FontRole::Description);
    EXPECT_EQ(fit.WrapLines("aaa bbb ccc", fit.TextWidthMM("aaa bbb ")),
              (QStringList{"aaa bbb ", "ccc"}));
    EXPECT_EQ(fit.WrapLines("aaa bbb ccc", fit.TextWidthMM("aaa bbb ") - 0.01),
              (QStringList{"aaa ", "bbb ccc"}));
    EXPECT_EQ(fit.WrapLines("", 10), QStringList{""});

    const QString word = "abcdefghijklmnop";
    const QStringList pieces = fit.WrapLines(word, fit.TextWidthMM("abcd"));
    EXPECT_EQ(pieces.first(), "abcd");
    EXPECT_EQ(pieces.join(""), word);
    // Nothing fits: one character per piece.
    EXPECT_EQ(fit.WrapLines("xyz", 0), (QStringList{"x", "y", "z"}));
}

TEST_F(LayoutTest, EmptyDescriptionLinesTakeOneLineEach) {
    const int k = addCategory("Speisen");
    addProduct(k, "Teller", "eins\r\n\r\ndrei");
    const QList<Item> lines = layout(1).texts(FontRole::Description);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1].text, "");
    // One description line apart each (positions are rounded separately).
    const double dh = hmm(FontRole::Description) / MMPerInch * 96;
    EXPECT_NEAR(lines[1].y1 - lines[0].y1, dh, 1.0);
    EXPECT_NEAR(lines[2].y1 - lines[1].y1, dh, 1.0);
}

// A description that crosses the page end goes on one line below the top.
TEST_F(LayoutTest, DescriptionCrossesPageEnd) {
    const int k = addCategory("Speisen");
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("Zeile %1").arg(i);
    addProduct(k, "Lang", lines.join("\r\n"));
    const Result first = layout(1);
    EXPECT_TRUE(first.more);
    const Result second = layout(2);
    const QList<Item> continued = second.texts(FontRole::Description);
    ASSERT_FALSE(continued.isEmpty());
    const int onFirst = int(first.texts(FontRole::Description).size());
    EXPECT_EQ(continued[0].text, lines[onFirst]);
    EXPECT_EQ(continued[0].y1, P(25 + hmm(FontRole::Description)));
    EXPECT_TRUE(second.texts(FontRole::ProductName).isEmpty());
}

// A product that does not fit starts the next page without its category.
TEST_F(LayoutTest, ProductStartsNewPageWithoutCategoryHeading) {
    const int k = addCategory("Getränke");
    for (int i = 0; i < 80; ++i)
        addProduct(k, QStringLiteral("Getränk %1").arg(i + 1));
    const Result first = layout(1);
    EXPECT_EQ(first.strings(FontRole::CategoryName), QStringList{"GETRÄNKE"});
    const Result second = layout(2);
    EXPECT_TRUE(second.texts(FontRole::CategoryName).isEmpty());
    const QList<Item> numbers = second.texts(FontRole::ProductName);
    ASSERT_FALSE(numbers.isEmpty());
    EXPECT_EQ(numbers[0].y1, P(25));
    const int onFirst = int(first.texts(FontRole::ProductName).size()) / 2;
    EXPECT_EQ(numbers[0].text, QStringLiteral("%1. ").arg(onFirst + 1));
}

// --- headings kept with their products ---------------------------------------

class KeepWithNextTest : public LayoutTest {
protected:
    void keep(bool on) {
        doc.setNamedValue(SwitchInfo(TypesetSwitch::KeepWithNext).key.toString(), SwitchValue(on));
    }
    static QList<Item> allTexts(const Result& r) {
        QList<Item> texts;
        for (const Item& i : r.items)
            if (i.kind == Item::Kind::Text)
                texts.append(i);
        return texts;
    }
    static bool has(const Result& r, const QString& text) {
        return std::ranges::any_of(allTexts(r), [&](const Item& i) { return i.text == text; });
    }
};

// A heading and the free text below it that would end page 1 go to page 2
// with the first product.
TEST_F(KeepWithNextTest, HeadingAndFreeTextGoToTheNextPageWithTheFirstProduct) {
    const int a = addCategory("Vorspeisen");
    const int b = addCategory("Hauptspeisen");
    const QString freeText = "Alle Gerichte mit Beilage";
    addProduct(b, {}, freeText, -1);
    addProduct(b, "Schnitzel");
    // As many starters as leave the heading and its free text at the foot
    // of page 1 and the schnitzel on page 2, when the switch is off.
    int n = 0;
    for (; n < 80; ++n) {
        const Result first = layout(1);
        if (has(first, "HAUPTSPEISEN") && !has(first, "Schnitzel"))
            break;
        addProduct(a, QStringLiteral("Vorspeise %1").arg(n + 1));
    }
    ASSERT_LT(n, 80);
    ASSERT_TRUE(has(layout(1), freeText));

    keep(true);
    const Result first = layout(1);
    EXPECT_FALSE(has(first, "HAUPTSPEISEN"));
    EXPECT_FALSE(has(first, freeText));
    EXPECT_TRUE(has(first, QStringLiteral("Vorspeise %1").arg(n)));
    const QList<Item> second = allTexts(layout(2));
    ASSERT_GE(second.size(), 3);
    EXPECT_EQ(second[0].text, "HAUPTSPEISEN");
    EXPECT_EQ(second[0].y1, P(25));
    EXPECT_EQ(second[1].text, freeText);
    EXPECT_EQ(second[1].y1, P(25 + 2 * hmm(FontRole::CategoryName)));
    EXPECT_EQ(second[2].text, QStringLiteral("%1. ").arg(n + 1));
    EXPECT_EQ(second[3].text, "Schnitzel");
}

// A category that goes on over the page starts the next one with its heading
// and "(Fortsetzung)", its products below it.
TEST_F(KeepWithNextTest, CategoryGoingOnRepeatsItsHeading) {
    keep(true);
    const int k = addCategory("Getränke");
    for (int i = 0; i < 80; ++i)
        addProduct(k, QStringLiteral("Getränk %1").arg(i + 1));
    const Result first = layout(1);
    const Result second = layout(2);
    EXPECT_EQ(first.strings(FontRole::CategoryName), QStringList{"GETRÄNKE"});
    const QList<Item> heading = second.texts(FontRole::CategoryName);
    ASSERT_EQ(heading.size(), 1);
    EXPECT_EQ(heading[0].text, "GETRÄNKE (Fortsetzung)");
    EXPECT_EQ(heading[0].y1, P(25));
    const QList<Item> numbers = second.texts(FontRole::ProductName);
    ASSERT_FALSE(numbers.isEmpty());
    EXPECT_EQ(numbers[0].y1, P(25 + 2 * hmm(FontRole::CategoryName)));
    const int onFirst = int(first.texts(FontRole::ProductName).size()) / 2;
    EXPECT_EQ(numbers[0].text, QStringLiteral("%1. ").arg(onFirst + 1));
}

// A description that goes on over the page goes on below the repeated
// heading; one that ends just where the page ends leaves the next category
// to start the page, with no heading of its own category before.
TEST_F(KeepWithNextTest, DescriptionGoingOnRepeatsTheHeadingOnlyWhenItDoes) {
    keep(true);
    const int a = addCategory("Speisen");
    const int b = addCategory("Getränke");
    addProduct(b, "Wasser");
    addProduct(a, "Lang");
    auto& lang = *static_cast<TProduktRec*>(doc.products(a)->GetObject(0));
    QStringList lines;
    bool ended = false;  // a description ended where page 1 does
    bool wentOn = false; // … and went on over it
    for (int n = 40; n <= 70; ++n) {
        SCOPED_TRACE(n);
        while (lines.size() < n)
            lines << QStringLiteral("Zeile %1").arg(lines.size() + 1);
        SetText(lang.description, lines.join("\n"));
        const Result second = layout(2);
        const QList<Item> texts = allTexts(second);
        if (texts.isEmpty())
            continue;
        if (second.texts(FontRole::Description).isEmpty()) {
            ended = ended || texts[0].text == "GETRÄNKE";
            EXPECT_EQ(texts[0].text, "GETRÄNKE");
            continue;
        }
        wentOn = true;
        EXPECT_EQ(texts[0].text, "SPEISEN (Fortsetzung)");
        EXPECT_EQ(texts[0].y1, P(25));
        EXPECT_EQ(texts[1].y1,
                  P(25 + hmm(FontRole::Description) + 2 * hmm(FontRole::CategoryName)));
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(wentOn);
}

// A category without products, with or without a free text, keeps its
// heading with the heading and first product of the category after it:
// however far page 1 is filled, it never ends with one of them.
TEST_F(KeepWithNextTest, EmptyCategoryGoesWithTheNextCategory) {
    keep(true);
    const int a = addCategory("Vorspeisen");
    addProduct(addCategory("Saisonales"), {}, "Fragen Sie nach unseren Tagesgerichten", -1);
    addCategory("Leer");
    addProduct(addCategory("Hauptspeisen"), "Schnitzel");
    const QStringList kept{"SAISONALES", "Fragen Sie nach unseren Tagesgerichten", "LEER",
                           "HAUPTSPEISEN"};
    bool split = false; // page 1 ended within the kept texts
    for (int n = 1; n < 70; ++n) {
        addProduct(a, QStringLiteral("Vorspeise %1").arg(n));
        if (!layout(1).more)
            continue;
        const QList<Item> first = allTexts(layout(1));
        const QList<Item> second = allTexts(layout(2));
        ASSERT_FALSE(first.isEmpty());
        ASSERT_FALSE(second.isEmpty());
        EXPECT_FALSE(kept.contains(first.last().text))
            << n << " " << first.last().text.toStdString();
        split = split || kept.contains(second.first().text);
    }
    EXPECT_TRUE(split);
}

// A long run of categories without products (an imported list of names, say)
// is looked ahead only as far as a page holds: the layout neither runs out of
// stack nor slows with the square of the run.
TEST_F(KeepWithNextTest, LongRunOfEmptyCategoriesLaysOut) {
    keep(true);
    for (int k = 0; k < 50000; ++k)
        addCategory(QStringLiteral("K%1").arg(k));
    addProduct(addCategory("Hauptspeisen"), "Schnitzel");
    const Result first = layout(1);
    EXPECT_TRUE(first.more);
    EXPECT_TRUE(has(first, QStringLiteral("K0")));
}

// A first product taller than a page cannot go with its heading: the heading
// breaks as it always did, and the layout ends.
TEST_F(KeepWithNextTest, ProductTallerThanAPageBreaksAsWithoutTheSwitch) {
    const int k = addCategory("Speisen");
    addProduct(k, "Riesig");
    addProduct(k, "Klein");
    TFontSetting huge = doc.font(FontRole::ProductName);
    huge.size = 2000;
    doc.setFont(FontRole::ProductName, huge);
    const int before = CountPages(doc, view, paper.Request(96, 100, 1, false));
    keep(true);
    EXPECT_EQ(CountPages(doc, view, paper.Request(96, 100, 1, false)), before);
    EXPECT_EQ(layout(1).strings(FontRole::CategoryName), QStringList{"SPEISEN"});
}

TEST_F(LayoutTest, OnlySelectedNumbersFromTheFirstFreeNumber) {
    const int a = addCategory("Vorspeisen");
    addProduct(a, "Salat");
    addProduct(a, "Suppe", {}, 5, 2);
    const int b = addCategory("Hauptspeisen");
    addProduct(b, "Braten");
    addProduct(b, "Fisch");
    view.onlySelected = true;
    view.selectedCategory = b;
    doc.setFlag(FlagSetting::NewPagePerCategory, true);
    const Result r = layout(1);
    EXPECT_EQ(r.strings(FontRole::CategoryName), QStringList{"HAUPTSPEISEN"});
    EXPECT_EQ(r.strings(FontRole::ProductName), (QStringList{"1. ", "Braten", "3. ", "Fisch"}));
    EXPECT_FALSE(r.more);
}

TEST_F(LayoutTest, PageBeyondTheLastDrawsOnlyThePage) {
    const int k = addCategory("Speisen");
    addProduct(k, "Suppe", "heiß");
    const Result r = layout(7);
    EXPECT_FALSE(r.more);
    ASSERT_EQ(r.items.size(), 1);
    EXPECT_EQ(r.items[0].kind, Item::Kind::Rect);
}

// The fast leader and wrapping give exactly the pieces, dots and breaks of
// the plain one-step-at-a-time rules.
TEST_F(LayoutTest, FastLayoutMatchesTheLiteralRules) {
    FillGeneratedMenu(doc, 150, 7);
    for (double zoom : {100.0, 37.0}) {
        for (int page = 1;; ++page) {
            SCOPED_TRACE(QStringLiteral("zoom %1 page %2").arg(zoom).arg(page).toStdString());
            const Result fast = layout(page, zoom);
            const Result literal = layout<TLiteralLayout>(page, zoom);
            ASSERT_EQ(fast.more, literal.more);
            ASSERT_EQ(fast.items.size(), literal.items.size());
            for (qsizetype i = 0; i < fast.items.size(); ++i) {
                EXPECT_EQ(fast.items[i].text, literal.items[i].text) << i;
                EXPECT_EQ(fast.items[i].x1, literal.items[i].x1) << i;
                EXPECT_EQ(fast.items[i].y1, literal.items[i].y1) << i;
            }
            if (!fast.more || page > 40)
                break;
        }
    }
}

// Widths summed from pieces lay a menu out as the widths of whole texts do:
// the same texts at the same places on every page.
TEST_F(LayoutTest, WidthsFromPiecesLayOutAsWholeTexts) {
    FillGeneratedMenu(doc, 150, 7);
    auto allPages = [&] {
        TFontCache::Clear();
        QList<Item> items;
        for (int page = 1;; ++page) {
            const Result r = layout(page);
            items += r.items;
            if (!r.more || page > 40)
                return items;
        }
    };
    const int checks = TFontCache::SetPieceChecks(0);
    const QList<Item> pieces = allPages();
    TFontCache::SetMemoising(false);
    const QList<Item> whole = allPages();
    TFontCache::SetMemoising(true);
    TFontCache::SetPieceChecks(checks);
    TFontCache::Clear();
    ASSERT_EQ(pieces.size(), whole.size());
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].text, whole[i].text) << i;
        EXPECT_EQ(pieces[i].x1, whole[i].x1) << i;
        EXPECT_EQ(pieces[i].y1, whole[i].y1) << i;
    }
}

TEST_F(LayoutTest, FastWrapAndDotsMatchTheLiteralRulesOnManyTexts) {
    TDisplayList canvas(96);
    TMenuLayout fast(doc, view);
    TLiteralLayout literal(doc, view);
    std::mt19937 rng(11);
    const QString alphabet = QStringLiteral("aeiou nrstlmWÄß.- ");
    for (FontRole role : {FontRole::Description, FontRole::FreeText}) {
        fast.BeginMeasuring(canvas, 96, role);
        TDisplayList canvas2(96);
        literal.BeginMeasuring(canvas2, 96, role);
        for (int i = 0; i < 400; ++i) {
            QString line;
            const int n = int(rng() % 120);
            for (int c = 0; c < n; ++c)
                line += alphabet.at(int(rng() % unsigned(alphabet.size())));
            const double width = (rng() % 1500) / 10.0 - 5;
            ASSERT_EQ(fast.Fitting().WrapLines(line, width),
                      literal.Fitting().WrapLines(line, width))
                << line.toStdString() << " " << width;
        }
    }
    fast.BeginMeasuring(canvas, 96, FontRole::DotLeader);
    TDisplayList canvas3(96);
    literal.BeginMeasuring(canvas3, 96, FontRole::DotLeader);
    for (double room = -5; room < 200; room += 0.37)
        ASSERT_EQ(fast.Fitting().DotCount(room), literal.Fitting().DotCount(room)) << room;
}

TEST(DotLimit, BoundsTheLeaderForAnyDotWidth) {
    EXPECT_EQ(TTextFitting::DotLimit(-3), 1);
    EXPECT_EQ(TTextFitting::DotLimit(0), 1);
    // One pixel at 300 ppi is the narrowest dot that measures at all.
    EXPECT_EQ(TTextFitting::DotLimit(10 * MMPerInch / 300), 12);
}

// Zoom changes sizes and positions, never the page or line breaks.
TEST_F(LayoutTest, BreaksAreTheSameAtEveryZoom) {
    FillGeneratedMenu(doc, 120, 3);
    for (int page = 1;; ++page) {
        const Result normal = layout(page, 100);
        const Result zoomed = layout(page, 250);
        EXPECT_EQ(normal.more, zoomed.more) << page;
        QStringList a, b;
        for (const Item& i : normal.items)
            a << i.text;
        for (const Item& i : zoomed.items)
            b << i.text;
        EXPECT_EQ(a, b) << "page " << page;
        if (!normal.more || page > 40)
            break;
    }
}

TEST_F(LayoutTest, CategoryHeadingCentredAndInCapitals) {
    addCategory("Getränke");
    doc.setFlag(FlagSetting::CategoryHeadingCentred, true);
    const QList<Item> heads = layout(1).texts(FontRole::CategoryName);
    ASSERT_EQ(heads.size(), 1);
    EXPECT_EQ(heads[0].text, "GETRÄNKE");
    EXPECT_EQ(heads[0].x1, (pageWidth() - w(FontRole::CategoryName, "GETRÄNKE")) / 2);
    doc.setFlag(FlagSetting::CategoryCapitals, false);
    doc.setFlag(FlagSetting::CategoryHeadingCentred, false);
    const QList<Item> plain = layout(1).texts(FontRole::CategoryName);
    EXPECT_EQ(plain[0].text, "Getränke");
    EXPECT_EQ(plain[0].x1, P(25));
}

TEST_F(LayoutTest, FreeTextUsesItsFontAndTheFullWidth) {
    const int k = addCategory("Hinweise");
    addProduct(k, "ignoriert", "Alle Speisen frisch zubereitet", -1, 7);
    const Result r = layout(1);
    EXPECT_EQ(r.strings(FontRole::FreeText), QStringList{"Alle Speisen frisch zubereitet"});
    EXPECT_TRUE(r.texts(FontRole::ProductName).isEmpty());
    EXPECT_EQ(r.texts(FontRole::FreeText)[0].x1, P(25));
}

// Product lines of two categories against the rules, with unequal margins so
// that "centred on the page" and "between the margins" differ, prices of
// different widths so that the quantity column is not the price's own, a free
// text, and a second category that fits below the first with one but not with
// two times the room of the last product: it goes to page 2.
TEST_F(LayoutTest, ProductLinesFollowTheRulesWithUnequalMargins) {
    const double left = 15, right = 40, top = 25;
    doc.setNumber(NumberSetting::LeftMargin, left);
    doc.setNumber(NumberSetting::RightMargin, right);
    doc.setFlag(FlagSetting::CategoryCapitals, false);
    doc.setFlag(FlagSetting::CategoryHeadingCentred, true);

    struct Line {
        QString number, name, description, price, quantity;
        double y = 0; // millimetres
    };
    QList<Line> lines = {
        {"1. ", "Hauswein", {}, "4,50 €", "0,2 l"},
        {"2. ", "Riesling Spätlese", "trocken", "123,50 €", "0,75 l"},
        {"3. ", "Pils", {}, "3,20 €", "0,3 l"},
    };
    const QString freeText = "Alle Weine aus der Region";
    const int weine = addCategory("Weine");
    addProduct(weine, lines[0].name, lines[0].description, 4.5, 0, lines[0].quantity);
    addProduct(weine, "frei", freeText, -1, 0);
    addProduct(weine, lines[1].name, lines[1].description, 123.5, 0, lines[1].quantity);
    const int biere = addCategory("Biere");
    addProduct(biere, lines[2].name, lines[2].description, 3.2, 0, lines[2].quantity);

    // Where the rules put things, in millimetres.
    const double hHeading = hmm(FontRole::Heading);
    const double hCategory = hmm(FontRole::CategoryName);
    const double h = hmm(FontRole::ProductName);
    const double dh = hmm(FontRole::Description);
    const double fh = hmm(FontRole::FreeText);
    double ymm = top;
    ymm += 2 * hHeading;
    const double weineY = ymm;
    ymm += 2 * hCategory;
    lines[0].y = ymm;
    ymm += 1.5 * h;
    const double freeTextY = ymm;
    ymm += fh;       // its one line
    ymm += 0.5 * fh; // and half a line after it
    lines[1].y = ymm;
    const double descriptionY = ymm + 1.5 * h;
    ymm += 1.5 * h + dh - dh + 2 * h;
    ymm += dh; // the end of the category
    const double lastneed = 3 * h;
    // The page ends one and a half times that room below: the second category
    // fits with 1 x lastneed, not with 2 x.
    const TPageRequest request = paper.Request(96, 100, 1, false);
    doc.setNumber(NumberSetting::BottomMargin, request.heightmm - ymm - 1.5 * lastneed);
    lines[2].y = top + 2 * hCategory; // on page 2

    // The number column: the measuring pass also counts the free text, so it
    // numbers 1 to 4.
    int maxnumpx = 0;
    double maxnummm = 0;
    for (const char* n : {"1. ", "2. ", "3. ", "4. "}) {
        maxnumpx = std::max(maxnumpx, w(FontRole::ProductName, n));
        maxnummm = std::max(maxnummm, wmm(FontRole::ProductName, n));
    }
    int maxpricepx = 0;
    double maxpricemm = 0;
    for (const Line& l : lines) {
        maxpricepx = std::max(maxpricepx, w(FontRole::Price, "    " + l.price));
        maxpricemm = std::max(maxpricemm, wmm(FontRole::Price, "    " + l.price));
    }
    const int width = pageWidth();
    const int leftpx = marginPx(left);
    const int rightEdge = width - marginPx(right);
    ASSERT_NE(leftpx, marginPx(right));

    auto checkLine = [&](const Result& r, int index, const Line& l) {
        SCOPED_TRACE(l.name.toStdString());
        const QList<Item> names = r.texts(FontRole::ProductName);
        ASSERT_GE(names.size(), 2 * index + 2);
        const Item& number = names[2 * index];
        const Item& name = names[2 * index + 1];
        EXPECT_EQ(number.text, l.number);
        EXPECT_EQ(number.x1, P(left) + maxnumpx - w(FontRole::ProductName, l.number));
        EXPECT_EQ(number.y1, P(l.y));
        EXPECT_EQ(name.text, l.name);
        EXPECT_EQ(name.x1, P(left) + maxnumpx);
        EXPECT_EQ(name.y1, P(l.y));

        // The price at the right margin, the quantity against the column of
        // the widest price.
        const QList<Item> prices = r.texts(FontRole::Price);
        ASSERT_GE(prices.size(), 2 * index + 2);
        const Item& price = prices[2 * index];
        const Item& quantity = prices[2 * index + 1];
        EXPECT_EQ(price.text, l.price);
        EXPECT_EQ(price.x1, rightEdge - w(FontRole::Price, l.price));
        EXPECT_EQ(price.y1, P(l.y));
        EXPECT_EQ(quantity.text, l.quantity);
        EXPECT_EQ(quantity.x1, rightEdge - maxpricepx - w(FontRole::Price, l.quantity));
        EXPECT_EQ(quantity.y1, P(l.y));

        // The leader starts one dot after the name and its space and holds the
        // most dots that fit before the quantity.
        const double nameEnd = left + maxnummm + wmm(FontRole::ProductName, l.name + " ");
        const double start = nameEnd + wmm(FontRole::DotLeader, ".");
        const double leaderEnd =
            request.widthmm - right - maxpricemm - wmm(FontRole::Price, l.quantity);
        QString dots = ".";
        while (wmm(FontRole::DotLeader, dots) <= leaderEnd - start)
            dots += QLatin1Char('.');
        if (dots.size() > 1)
            dots.chop(1);
        ASSERT_GT(dots.size(), 3);
        const QList<Item> leaders = r.texts(FontRole::DotLeader);
        ASSERT_GE(leaders.size(), index + 1);
        EXPECT_EQ(leaders[index].text, dots);
        EXPECT_EQ(leaders[index].x1, P(start));
        EXPECT_EQ(leaders[index].y1, P(l.y));
    };

    const Result first = layout(1);
    EXPECT_TRUE(first.more);
    const QList<Item> heading = first.texts(FontRole::Heading);
    ASSERT_EQ(heading.size(), 1);
    // The heading is centred between the margins, category names on the page.
    EXPECT_EQ(heading[0].x1,
              (width - leftpx - marginPx(right) - w(FontRole::Heading, heading[0].text)) / 2 +
                  leftpx);
    const QList<Item> categories = first.texts(FontRole::CategoryName);
    ASSERT_EQ(categories.size(), 1);
    EXPECT_EQ(categories[0].text, "Weine");
    EXPECT_EQ(categories[0].x1, (width - w(FontRole::CategoryName, "Weine")) / 2);
    EXPECT_EQ(categories[0].y1, P(weineY));
    checkLine(first, 0, lines[0]);
    checkLine(first, 1, lines[1]);
    const QList<Item> free = first.texts(FontRole::FreeText);
    ASSERT_EQ(free.size(), 1);
    EXPECT_EQ(free[0].text, freeText);
    EXPECT_EQ(free[0].x1, P(left));
    EXPECT_EQ(free[0].y1, P(freeTextY));
    const QList<Item> description = first.texts(FontRole::Description);
    ASSERT_EQ(description.size(), 1);
    EXPECT_EQ(description[0].x1, P(left + maxnummm));
    EXPECT_EQ(description[0].y1, P(descriptionY));

    const Result second = layout(2);
    EXPECT_FALSE(second.more);
    const QList<Item> next = second.texts(FontRole::CategoryName);
    ASSERT_EQ(next.size(), 1);
    EXPECT_EQ(next[0].text, "Biere");
    EXPECT_EQ(next[0].x1, (width - w(FontRole::CategoryName, "Biere")) / 2);
    EXPECT_EQ(next[0].y1, P(top));
    checkLine(second, 0, lines[2]);
}

TEST(RoundHalfEven, Table) {
    const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},   {-0.5, 0},
                                            {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
    for (const auto& [v, r] : cases)
        EXPECT_EQ(RoundHalfEven(v), r) << v;
}

} // namespace
