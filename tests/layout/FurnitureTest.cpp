/*
 * Checks the furniture the layout draws around a menu page: footer, header, marker legends, frame
 * and texture tiles. Each test sets values on doc, calls layout for one page (optionally at a
 * zoom), and compares the returned Items with positions recomputed in pixels at 96 dpi from
 * margins, text widths and font heights. The helpers here turn font roles into drawn heights and
 * legend lists into entries, so expected values follow the same conversions the layout is measured
 * against. TextureTiles adds a texture, prepared from an image written to a temporary directory,
 * and hands it to the view before each test.
 */
#include <algorithm>
#include <optional>

#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/QtPrinters.h"
#include "foundation/NamedSettings.h"
#include "layout/LayoutFixture.h"
#include "texture/Texture.h"

namespace {

// Footer, legends, header, frame and texture on a page of the default
// settings: margins of 25 mm, the footer text on, the frame on.
class FurnitureTest : public LayoutFixture {
protected:
    // Page height in pixels at 96 dpi; zoom is a percentage, so the default of 100 gives the
    // unscaled page.
    int height(double zoom = 100) const { return paper.PixelSize(96, zoom).height(); }
    // Pixel height of " " in a font as drawn.
    int th(FontRole role) const {
        // Takes the point size stored for the role and converts it to pixels at 96 dpi before
        // asking the cache, so a zoom does not enter this height.
        const TFontSetting& f = doc.font(role);
        return TFontCache::TextHeight(f, FontPixelSize(f.size, 96));
    }
    // Markers are given by position: additives count from 1, allergens take letters from 'A' (65),
    // so the third allergen is "C" even if an earlier entry is empty.
    void setLegend(Legend l, const QStringList& texts) {
        QList<TLegendEntry> entries;
        for (qsizetype i = 0; i < texts.size(); ++i)
            entries.append(
                {l == Legend::Additives ? QString::number(i + 1) : QString(QChar(65 + int(i))),
                 texts[i]});
        doc.setLegend(l, entries);
    }
    // The footer is drawn in the legend's role too; dropping items whose text equals the footer
    // leaves only legend rows and headings.
    QList<Item> legendTexts(const Result& r) const {
        QList<Item> items = r.texts(FontRole::Legend);
        items.removeIf([&](const Item& i) { return i.text == doc.text(TextSetting::Footer); });
        return items;
    }
};

// Sixty products are enough to run the content down to the footer, so the limit below is actually
// tested.
TEST_F(FurnitureTest, FooterSitsOnTheBottomMarginAndKeepsContentAbove) {
    doc.setFlag(FlagSetting::Frame, false);
    const int k = addCategory("Speisen");
    for (int i = 0; i < 60; ++i)
        addProduct(k, QStringLiteral("Gericht %1").arg(i));
    const Result r = layout(1);
    const QString footer = doc.text(TextSetting::Footer);
    const QList<Item> f = r.texts(FontRole::Legend);
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].text, footer);
    const int margin = marginPx(25);
    // Centred between the margins: half the free inner width plus the left margin, with integer
    // division rounding down.
    EXPECT_EQ(f[0].x1, (pageWidth() - 2 * margin - w(FontRole::Legend, footer)) / 2 + margin);
    // y1 is the top of the text, so the footer starts one line height above the bottom margin.
    EXPECT_EQ(f[0].y1, height() - margin - th(FontRole::Legend));
    // No product line starts below the room of the footer and its empty line.
    const double limit = paper.HeightMM() - 25 - 2 * hmm(FontRole::Legend);
    for (const Item& i : r.texts(FontRole::ProductName))
        EXPECT_LE(i.y1, P(limit)) << i.text;
}

TEST_F(FurnitureTest, NoFurnitureLeavesTheWholePageToTheMenu) {
    doc.setText(TextSetting::Footer, QString());
    doc.setFlag(FlagSetting::Frame, false);
    const Result r = layout(1);
    // With the footer text cleared and the frame off, nothing but the page and the heading is
    // drawn.
    ASSERT_EQ(r.items.size(), 2); // the white page and the heading
    EXPECT_EQ(r.items[1].y1, P(25));
}

TEST_F(FurnitureTest, HeaderOnTheTopMarginPushesTheHeadingDown) {
    doc.setText(TextSetting::HeaderLine, "Gasthaus zur Linde");
    const Result r = layout(1);
    const QList<Item> header = r.texts(FontRole::HeaderLine);
    ASSERT_EQ(header.size(), 1);
    const int margin = marginPx(25);
    EXPECT_EQ(header[0].y1, margin);
    EXPECT_EQ(header[0].x1,
              (pageWidth() - 2 * margin - w(FontRole::HeaderLine, header[0].text)) / 2 + margin);
    // The heading moves down by two header-line heights: the header itself and an empty line.
    EXPECT_EQ(r.texts(FontRole::Heading)[0].y1, P(25 + 2 * hmm(FontRole::HeaderLine)));
}

// Three columns between the margins, in list order, the last row filled from
// the left, directly above the footer and its empty line.
TEST_F(FurnitureTest, FourAdditivesFillARowAndStartAnother) {
    // Off, so every entry is listed although no product names a marker.
    doc.setFlag(FlagSetting::OnlyUsedMarkers, false);
    setLegend(Legend::Additives, {"Farbstoff", "Konservierung", "Antioxidans", "Koffein"});
    const QList<Item> legend = legendTexts(layout(1));
    ASSERT_EQ(legend.size(), 4);
    const int margin = marginPx(25);
    const int inner = pageWidth() - 2 * margin;
    const int t = th(FontRole::Legend);
    // Top of the last legend row: above the bottom margin come the footer line, the empty line,
    // and then this row, each t high.
    const int lower = height() - margin - t - 2 * t;
    struct Expected {
        const char* text;
        int x, y;
    };
    // Drawn from the last entry upwards.
    const Expected expected[] = {{"4) Koffein", margin, lower},
                                 {"3) Antioxidans", inner * 2 / 3 + margin, lower - t},
                                 {"2) Konservierung", inner / 3 + margin, lower - t},
                                 {"1) Farbstoff", margin, lower - t}};
    // Columns start at thirds of the inner width, so entry 2 sits at inner / 3 + margin and entry
    // 3 at inner * 2 / 3 + margin.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(legend[i].text, expected[i].text);
        EXPECT_EQ(legend[i].x1, expected[i].x) << expected[i].text;
        EXPECT_EQ(legend[i].y1, expected[i].y) << expected[i].text;
    }
}

// Only A and C occur in the names; the lower-case "a" matches no marker. The two used entries
// close up into the first two columns of one row.
TEST_F(FurnitureTest, OnlyUsedAllergensAreListed) {
    const int k = addCategory("Speisen");
    addProduct(k, "Schnitzel (A; C)");
    addProduct(k, "Salat (a)"); // markers are case-sensitive
    setLegend(Legend::Allergens, {"Gluten", "Krebstiere", "Eier", "Fisch", "Erdnüsse"});
    const QList<Item> legend = legendTexts(layout(1));
    ASSERT_EQ(legend.size(), 2);
    const int margin = marginPx(25);
    EXPECT_EQ(legend[0].text, "C) Eier");
    EXPECT_EQ(legend[0].x1, (pageWidth() - 2 * margin) / 3 + margin);
    EXPECT_EQ(legend[1].text, "A) Gluten");
    EXPECT_EQ(legend[1].x1, margin);
    EXPECT_EQ(legend[0].y1, legend[1].y1);
}

TEST_F(FurnitureTest, LegendRulesTable) {
    struct Case {
        const char* name;
        bool onlyContained;
        QStringList allergens;
        QStringList additives;
        QString productName;
        QStringList shown;
    };
    // An empty allergen drops out but keeps its letter, so "Eier" stays "C"; an empty additive
    // still shows "1) ". In the last case "0,5l" matches nothing and only "2" is used.
    const Case cases[] = {
        {"nothing used", true, {"Gluten", "Eier"}, {"Farbstoff"}, "Suppe", {}},
        {"empty allergen never shown",
         false,
         {"Gluten", "", "Eier"},
         {},
         "Suppe",
         {"C) Eier", "A) Gluten"}},
        {"empty additive shows its marker", false, {}, {""}, "Suppe", {"1) "}},
        {"markers after a size",
         true,
         {"Gluten"},
         {"Farbstoff", "Zucker"},
         "Saft (0,5 l) (2)",
         {"2) Zucker"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuDocument fresh;
        // Cleared so that products from earlier cases do not mark entries as used.
        doc.clearCategories();
        doc.setFlag(FlagSetting::OnlyUsedMarkers, c.onlyContained);
        setLegend(Legend::Allergens, c.allergens);
        setLegend(Legend::Additives, c.additives);
        addProduct(addCategory("Speisen"), c.productName);
        QStringList shown;
        for (const Item& i : legendTexts(layout(1)))
            shown << i.text;
        EXPECT_EQ(shown, c.shown);
    }
}

// Each parenthesised group is split at ';' with spaces removed, as "0,5 l" gives "0,5l"; an
// unclosed group keeps only what ends in a separator, a ")" before any "(" is passed over, and an
// empty group yields no token.
TEST(MarkerTokens, Table) {
    const std::pair<const char*, QStringList> cases[] = {
        {"Salat (1; 3)", {"1", "3"}},
        {"Brot (A;C)", {"A", "C"}},
        {"Saft (0,5 l) (2)", {"0,5l", "2"}},
        {"Offen (1; 2", {"1"}},
        {"Tief (a (b) c)", {"ab", ")c"}}, // a closing parenthesis inside stays
        {"Ohne", {}},
        {"Leer ()", {}},
        {"Zu) (A)", {"A"}},
    };
    for (const auto& [name, tokens] : cases)
        EXPECT_EQ(TPageFurniture::MarkerTokens(QString::fromUtf8(name)), tokens) << name;
}

// With their headings on, the legends shown get a heading each, a line above
// their rows, and are set in the legends' own font (the footer's when the
// menu has none, or one that does not read); the footer keeps its font. With
// the headings off, neither.
TEST_F(FurnitureTest, LegendHeadingsAndTheLegendsFont) {
    doc.setFlag(FlagSetting::OnlyUsedMarkers, false);
    TFontSetting footer = doc.font(FontRole::Legend);
    footer.size = 6;
    doc.setFont(FontRole::Legend, footer);
    setLegend(Legend::Additives, {"Farbstoff", "Konservierung"});
    setLegend(Legend::Allergens, {"Gluten"});
    // A legend font in its stored text form; the case that uses it expects its legend texts at
    // size 12.
    const QString own = "12;0;ff000008;0;0;96;Times New Roman";
    struct Case {
        const char* name;
        bool on;
        std::optional<QString> font;
        int size;
    };
    const Case cases[] = {
        {"off", false, own, 6},
        {"on, no font of their own", true, std::nullopt, 6},
        {"on, their own font", true, own, 12},
        {"on, a font that does not read", true, "zwölf Punkt", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The headings switch is stored as a named value under the switch's own key.
        doc.setNamedValue(SwitchInfo(TypesetSwitch::LegendHeadings).key.toString(),
                          SwitchValue(c.on));
        // std::nullopt is the case of no font of the legends' own, where the footer's size 6
        // applies.
        doc.setNamedValue(LegendFontKey.toString(), c.font);
        const Result r = layout(1);
        const QList<Item> legend = legendTexts(r);
        QStringList texts;
        for (const Item& i : legend) {
            texts << i.text;
            EXPECT_EQ(i.size, c.size) << i.text.toStdString();
        }
        if (!c.on) {
            EXPECT_EQ(texts, (QStringList{"2) Konservierung", "1) Farbstoff", "A) Gluten"}));
            continue;
        }
        // Drawn bottom-up: the additive rows, then their heading above them, then the allergen row
        // and its heading.
        ASSERT_EQ(texts, (QStringList{"2) Konservierung", "1) Farbstoff",
                                      "Zusatzstoffe:", "A) Gluten", "Allergene:"}));
        TFontSetting f = footer;
        f.size = c.size;
        const int t = TFontCache::TextHeight(f, FontPixelSize(c.size, 96));
        const int margin = marginPx(25);
        // The footer and its empty line are measured in the footer's font (size 6), the first row
        // in the legend's own height t.
        EXPECT_EQ(legend[0].y1, height() - margin - t - 2 * th(FontRole::Legend));
        // Each heading and the one allergen row sits one legend line above the item before it, at
        // the left margin.
        for (int i : {2, 3, 4}) {
            EXPECT_EQ(legend[i].y1, legend[i - 1].y1 - t) << texts[i].toStdString();
            EXPECT_EQ(legend[i].x1, margin);
        }
        // The footer comes first among the legend-role texts, ahead of the entries.
        const QList<Item> footerLine = r.texts(FontRole::Legend).mid(0, 1);
        ASSERT_EQ(footerLine.size(), 1);
        EXPECT_EQ(footerLine[0].text, doc.text(TextSetting::Footer));
        EXPECT_EQ(footerLine[0].size, 6);
    }
}

// A menu made from scratch prints its legends at a legible size, as the
// layout JSON reports it, and keeps its products above them.
TEST_F(FurnitureTest, NewMenuLegendsAreLegible) {
    // Defaults of a new menu, whose legend sizes are what this test checks.
    SetNewMenuDefaults(doc, true);
    doc.setFlag(FlagSetting::OnlyUsedMarkers, false);
    setLegend(Legend::Additives, {"Farbstoff", "Konservierung", "Antioxidans", "Koffein"});
    const int k = addCategory("Speisen");
    for (int i = 0; i < 80; ++i)
        addProduct(k, QStringLiteral("Gericht %1").arg(i + 1));
    const Result r = layout(1);
    const QList<Item> legend = legendTexts(r);
    ASSERT_EQ(legend.size(), 5);
    EXPECT_EQ(legend.constLast().text, "Zusatzstoffe:");
    for (const Item& i : legend)
        EXPECT_GE(TDisplayList::ToJson(i)["size"].toInt(), 8) << i.text.toStdString();
    // Bottom of the last product line, which must not reach the topmost legend item, the heading.
    const int below = r.texts(FontRole::ProductName).constLast().y1 + th(FontRole::ProductName);
    EXPECT_LE(below, legend.constLast().y1);
}

// With headings, a long entry takes the legend to fewer columns: decided the
// same at every zoom (the rows are room the pages break by), and an entry
// wider than the page is shortened, quickly, with "…".
TEST_F(FurnitureTest, LegendColumnsAreTheSameAtEveryZoom) {
    SetNewMenuDefaults(doc, true);
    doc.setFlag(FlagSetting::OnlyUsedMarkers, false);
    addProduct(addCategory("Speisen"), QStringLiteral("Brot"));
    // Longer entries at 4, 5 and 6 words narrow the columns step by step; 2000 words is wider than
    // any page.
    for (const int words : {4, 5, 6, 2000}) {
        setLegend(Legend::Allergens,
                  {QStringLiteral("Weizenmehl ").repeated(words).trimmed(), "Eier", "Milch"});
        QList<int> columns;
        for (const double zoom : {10.0, 33.0, 100.0, 250.0}) {
            QSet<int> xs;
            // Only entries contain ")", so headings are left out and the distinct x positions
            // count the columns used.
            for (const Item& i : legendTexts(layout(1, zoom)))
                if (i.text.contains(u')'))
                    xs.insert(i.x1);
            columns.append(int(xs.size()));
        }
        // Every zoom must give the column count of the first zoom, since the rows are room that
        // page breaking depends on.
        EXPECT_EQ(columns, QList<int>(4, columns.constFirst())) << words;
        if (words == 2000) {
            const QList<Item> legend = legendTexts(layout(1));
            EXPECT_TRUE(std::any_of(legend.begin(), legend.end(), [](const Item& i) {
                return i.text.startsWith(QStringLiteral("A) Weizenmehl")) && i.text.endsWith(u'…');
            }));
        }
    }
}

// Footer off so that only frame lines and arcs are line-like items; the margins differ so each
// edge can be told apart.
TEST_F(FurnitureTest, FrameRunsAlongTheMiddleOfTheMargins) {
    doc.setText(TextSetting::Footer, QString());
    doc.setNumber(NumberSetting::LeftMargin, 20);
    doc.setNumber(NumberSetting::TopMargin, 30);
    const Result r = layout(1, 200);
    QList<Item> lines, arcs;
    for (const Item& i : r.items) {
        if (i.kind == Item::Kind::Line)
            lines.append(i);
        if (i.kind == Item::Kind::Arc)
            arcs.append(i);
    }
    ASSERT_EQ(lines.size(), 4);
    ASSERT_EQ(arcs.size(), 4);
    // Right and bottom keep the default 25 mm; all margins are in pixels at zoom 200.
    const int l = marginPx(20, 200), t = marginPx(30, 200), rt = marginPx(25, 200),
              b = marginPx(25, 200);
    const int W = pageWidth(200), H = height(200);
    // One millimetre at zoom 200, truncated to whole pixels by the int conversion.
    EXPECT_EQ(lines[0].penWidth, int(200 * 96 / MMPerInch / 100)); // one millimetre
    // Edges in drawing order top, right, bottom, left, each along the middle of its margin and
    // spanning between the other two margins.
    const QRect edges[] = {{QPoint(l, t / 2), QPoint(W - rt, t / 2)},
                           {QPoint(W - rt / 2, t), QPoint(W - rt / 2, H - b)},
                           {QPoint(l, H - b / 2), QPoint(W - rt, H - b / 2)},
                           {QPoint(l / 2, t), QPoint(l / 2, H - b)}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(QRect(QPoint(lines[i].x1, lines[i].y1), QPoint(lines[i].x2, lines[i].y2)),
                  edges[i])
            << i;
    // Top left: box over the corner, from the lowest to the rightmost point.
    EXPECT_EQ(QList<int>({arcs[0].x1, arcs[0].y1, arcs[0].x2, arcs[0].y2, arcs[0].x3, arcs[0].y3,
                          arcs[0].x4, arcs[0].y4}),
              QList<int>({0, 0, l, t, l / 2, t, l, t / 2}));
    // Bottom right: from the topmost to the leftmost point.
    EXPECT_EQ(QList<int>({arcs[3].x1, arcs[3].y1, arcs[3].x2, arcs[3].y2, arcs[3].x3, arcs[3].y3,
                          arcs[3].x4, arcs[3].y4}),
              QList<int>({W - rt, H - b, W, H, W - rt / 2, H - b, W - rt, H - b / 2}));
}

TEST_F(FurnitureTest, PageBeyondTheLastShowsOnlyTheFrame) {
    const int k = addCategory("Speisen");
    addProduct(k, "Suppe", "heiß");
    doc.setText(TextSetting::HeaderLine, "Kopf");
    setLegend(Legend::Additives, {"Farbstoff"});
    doc.setFlag(FlagSetting::OnlyUsedMarkers, false);
    // Page 3 of a one-page menu: no more pages follow, no text is drawn, yet the frame still is.
    const Result r = layout(3);
    EXPECT_FALSE(r.more);
    for (const Item& i : r.items)
        EXPECT_NE(i.kind, Item::Kind::Text) << i.text;
    int lines = 0;
    for (const Item& i : r.items)
        lines += i.kind == Item::Kind::Line;
    EXPECT_EQ(lines, 4); // the menu's one page drew its frame
}

class TextureTiles : public FurnitureTest {
protected:
    void SetUp() override {
        FurnitureTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // A 2:1 image, so keeping its aspect at a tile width of 300 pixels gives a height of 150.
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(QColor(240, 230, 210));
        const QString path = dir.filePath("tile.png");
        ASSERT_TRUE(image.save(path));
        TTextureSettings settings;
        settings.fileName = path;
        texture.Prepare(settings);
        ASSERT_FALSE(texture.isEmpty());
        view.texture = &texture;
        // 300 pixels wide at 96 dpi and 100 %.
        doc.setNumber(NumberSetting::TileWidth, 300 * 2.539995 / 96 + 1e-9);
        // A height of 5; the tall case of the next test converts it at 10 mm per unit.
        doc.setNumber(NumberSetting::TileHeight, 5);
    }
    QList<Item> tiles(const Result& r) const {
        QList<Item> images;
        for (const Item& i : r.items)
            if (i.kind == Item::Kind::Image)
                images.append(i);
        return images;
    }
    QTemporaryDir dir;
    // Constructed with an empty name and filled by Prepare in SetUp.
    TTexture texture{QString()};
};

TEST_F(TextureTiles, AspectRatioDecidesTheTileHeight) {
    const int tall = int(5 * 10 / MMPerInch * 96);
    for (bool keep : {true, false}) {
        doc.setFlag(FlagSetting::TextureKeepsAspect, keep);
        const QList<Item> images = tiles(layout(1));
        // 150 is 300 × 100 / 200 from the image's aspect; otherwise the set height decides.
        const int tw = 300, tht = keep ? 150 : tall;
        ASSERT_FALSE(images.isEmpty());
        EXPECT_EQ(images[0].x2, tw);
        EXPECT_EQ(images[0].y2, tht);
        // Rounded up, so a tile cut by the page edge is still counted.
        const int columns = (pageWidth() + tw - 1) / tw;
        const int rows = (height() + tht - 1) / tht;
        EXPECT_EQ(images.size(), columns * rows) << keep;
        EXPECT_EQ(images[1].x1, tw); // rows outer, columns inner
        EXPECT_EQ(images[columns].y1, tht);
    }
}

TEST_F(TextureTiles, FrameStandsOverTheTextureOfTheRequestedPage) {
    const int k = addCategory("Speisen");
    for (int i = 0; i < 80; ++i)
        addProduct(k, "Gericht");
    // Page 2 of a menu that runs past one page, so tiles and frame belong to a later page.
    const Result r = layout(2);
    qsizetype lastTile = -1, lastLine = -1;
    for (qsizetype i = 0; i < r.items.size(); ++i) {
        if (r.items[i].kind == Item::Kind::Image)
            lastTile = i;
        if (r.items[i].kind == Item::Kind::Line)
            lastLine = i;
    }
    ASSERT_GE(lastTile, 0);
    EXPECT_GT(lastLine, lastTile);
}

TEST_F(TextureTiles, OnlyTheRequestedPageAndNoEndlessTiling) {
    const int k = addCategory("Speisen");
    for (int i = 0; i < 80; ++i)
        addProduct(k, "Gericht");
    const int perPage = int(tiles(layout(1)).size());
    // Page 2 draws as many tiles as page 1, so earlier pages' tiles are not repeated.
    EXPECT_EQ(tiles(layout(2)).size(), perPage); // page 1's tiles are not drawn again
    // A tile below one pixel: no texture on the page rather than a loop.
    doc.setNumber(NumberSetting::TileWidth, 1);
    // At zoom 10 a tile width of 1 falls below one pixel, and the page then gets no tiles at all.
    EXPECT_TRUE(tiles(layout(1, 10, 10)).isEmpty());
}

} // namespace
