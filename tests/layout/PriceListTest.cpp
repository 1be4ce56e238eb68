// The price list for the entrance: what it holds, where it stands on its
// pages, the PDF that the command line writes, and the command line's
// refusals.
#include <algorithm>
#include <cmath>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "common/AddProduct.h"
#include "common/GermanLocale.h"
#include "common/PdfReader.h"
#include "files/MenuFile.h"
#include "foundation/MenuDocument.h"
#include "foundation/ProduktRec.h"
#include "layout/DisplayList.h"
#include "layout/Export.h"
#include "layout/FontCache.h"
#include "layout/PriceList.h"
#include "layout/Units.h"

namespace {

using Item = TDisplayList::Item;

// A menu of `count` products in categories of 40, with umlauts in every
// name, a quantity on every third product, a price on request on every
// 50th, and a free text opening each category. Product i is called
// "Spätzle Nr. 0i" (zero-padded) and costs 1 + i * 0,07.
void fillPriceMenu(MenuDocument& doc, int count) {
    doc.setText(TextSetting::Heading, QStringLiteral("Preise im Gasthof Höhe"));
    int kat = -1;
    for (int i = 0; i < count; ++i) {
        if (i % 40 == 0) {
            kat = doc.addCategory(QStringLiteral("Gerichte für Genießer %1").arg(i / 40 + 1));
            TProduktRec& free = AddProduct(doc, kat, u"", -1);
            free.description = NewText(u"Freitext über alles");
        }
        TProduktRec& p =
            AddProduct(doc, kat, QStringLiteral("Spätzle Nr. %1").arg(i, 4, 10, QLatin1Char('0')),
                       i % 50 == 7 ? 0 : 1 + i * 0.07);
        p.description = NewText(u"Beschreibung, die nicht auf die Liste gehört");
        if (i % 3 == 0)
            p.quantity = NewText(u"0,5 l");
    }
}

// The texts of each page of the list of `doc` on A4 as recorded.
QList<QList<Item>> recordPages(const MenuDocument& doc) {
    TDisplayList canvas(A4PageSetup().pdpi);
    QList<qsizetype> starts{0};
    const int pages = PaintPriceList(doc, canvas, A4PageSetup(), [&](int page) {
        EXPECT_EQ(page, starts.size() + 1);
        starts << canvas.Texts().size();
        return true;
    });
    EXPECT_EQ(pages, starts.size());
    const QList<Item> texts = canvas.Texts();
    starts << texts.size();
    QList<QList<Item>> result;
    for (qsizetype i = 0; i + 1 < starts.size(); ++i)
        result << texts.mid(starts[i], starts[i + 1] - starts[i]);
    return result;
}

// The box a recorded text covers, in the font the document gives its role.
QRect box(const MenuDocument& doc, const Item& i) {
    const TFontSetting& font = doc.font(i.font);
    const int px = FontPixelSize(i.size, A4PageSetup().pdpi);
    return QRect(i.x1, i.y1, TFontCache::TextWidth(font, px, i.text),
                 TFontCache::TextHeight(font, px));
}

// Nothing on a page of the list covers another text, and everything stands
// inside the menu's margins; long menus take more than one page.
TEST(PriceList, TextsStayInsideTheMarginsAndApart) {
    GermanLocale german;
    MenuDocument doc;
    fillPriceMenu(doc, 300);
    doc.setFlag(FlagSetting::CategoryCapitals, true);
    doc.setFlag(FlagSetting::HeadingCentred, true);
    // Names and quantities longer than their room, with and without spaces.
    const int kat = doc.addCategory(QStringLiteral("Lange Namen"));
    AddProduct(doc, kat, QString(300, u'W'), 12.5);
    AddProduct(doc, kat,
               QStringLiteral("Ein sehr langer Name mit vielen Wörtern, der nie in eine Zeile "
                              "passt, weil er immer weiter und weiter geht und geht"),
               123456.75)
        .quantity = NewText(u"eine Karaffe von einem ganzen Liter aus dem Keller des Hauses");
    // Margins of their own.
    doc.setNumber(NumberSetting::LeftMargin, 30);
    doc.setNumber(NumberSetting::RightMargin, 15);
    doc.setNumber(NumberSetting::TopMargin, 25);
    doc.setNumber(NumberSetting::BottomMargin, 20);

    const QList<QList<Item>> pages = recordPages(doc);
    ASSERT_GE(pages.size(), 3);
    const TPageSetup paper = A4PageSetup();
    const QRect room(
        QPoint(TruncToInt(30 / MMPerInch * paper.pdpi), TruncToInt(25 / MMPerInch * paper.pdpi)),
        QPoint(paper.pw - TruncToInt(15 / MMPerInch * paper.pdpi) - 1,
               paper.ph - TruncToInt(20 / MMPerInch * paper.pdpi) - 1));
    QStringList all;
    for (qsizetype n = 0; n < pages.size(); ++n) {
        const QList<Item>& page = pages[n];
        EXPECT_FALSE(page.isEmpty()) << "page " << n + 1;
        QList<QRect> boxes;
        for (const Item& i : page) {
            all << i.text;
            const QRect b = box(doc, i);
            EXPECT_TRUE(room.contains(b)) << i.text.toStdString() << " on page " << n + 1;
            for (qsizetype k = 0; k < boxes.size(); ++k)
                EXPECT_FALSE(b.intersects(boxes[k]))
                    << i.text.toStdString() << " / " << page[k].text.toStdString();
            boxes << b;
        }
    }
    // The heading on page 1 in its font; categories in capitals in theirs;
    // names, quantities and prices in the card's fonts; no description and
    // no free text.
    ASSERT_FALSE(pages[0].isEmpty());
    EXPECT_EQ(pages[0][0].text, "Preise im Gasthof Höhe");
    EXPECT_EQ(pages[0][0].font, FontRole::Heading);
    auto roleOf = [&](const QString& text) {
        for (const QList<Item>& page : pages)
            for (const Item& i : page)
                if (i.text == text)
                    return int(i.font);
        return -1;
    };
    EXPECT_EQ(roleOf("GERICHTE FÜR GENIESSER 1"), int(FontRole::CategoryName));
    EXPECT_EQ(roleOf("Spätzle Nr. 0001"), int(FontRole::ProductName));
    for (const char* text : {"0,5 l", "8,00 €", "Preis auf Anfrage"})
        EXPECT_EQ(roleOf(QString::fromUtf8(text)), int(FontRole::Price)) << text;
    for (const QString& text : all)
        EXPECT_FALSE(text.contains("Beschreibung") || text.contains("Freitext"))
            << text.toStdString();
    EXPECT_TRUE(all.contains("GERICHTE FÜR GENIESSER 8"));
    EXPECT_TRUE(all.contains("123456,75 €"));
    EXPECT_TRUE(all.contains("Preis auf Anfrage"));
    // The long names are wrapped, nothing of them lost.
    EXPECT_EQ(all.join(QString()).count(u'W'), 300 + 1); // and the "W" of "Wörtern"
}

// Settings no card should have still give a list that ends and stays on its
// pages: type larger than the page, margins beyond it, a name of 5,000
// characters.
TEST(PriceList, ExtremeSettingsStayOnThePage) {
    MenuDocument doc;
    fillPriceMenu(doc, 3);
    AddProduct(doc, 0, QString(5000, u'i'), 1e300);
    for (int r = 0; r < FontCount; ++r) {
        TFontSetting font = doc.font(FontRole(r));
        font.size = 30000;
        doc.setFont(FontRole(r), font);
    }
    doc.setNumber(NumberSetting::TopMargin, 1e9);
    doc.setNumber(NumberSetting::BottomMargin, std::nan(""));
    const QList<QList<Item>> pages = recordPages(doc);
    ASSERT_GE(pages.size(), 2);
    for (const QList<Item>& page : pages)
        for (const Item& i : page) {
            const QRect b = box(doc, i);
            EXPECT_GE(b.top(), 0);
            EXPECT_LE(b.bottom(), A4PageSetup().ph);
        }
}

// The PDF of --export-price-list holds every product's name and price as the
// card writes them, and the heading as its title.
TEST(PriceList, CommandLinePdfHoldsEveryNameAndPrice) {
    GermanLocale german;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString menu = dir.filePath("karte.mnx");
    const int count = 500;
    {
        MenuDocument doc;
        fillPriceMenu(doc, count);
        ASSERT_TRUE(SaveMenuFile(doc, menu));
    }
    const QString out = dir.filePath("aushang.pdf");
    QString error;
    ASSERT_EQ(RunHeadless(ParseCommandLine({"--export-price-list", out, menu}), &error), 0)
        << error.toStdString();
    EXPECT_EQ(PdfInfo(out).value("Title"), "Preise im Gasthof Höhe");
    EXPECT_GT(PdfPageCount(out), 1);
    // pdftotext may take the space before the currency for none.
    static const QRegularExpression currencySpace(QStringLiteral("\\s*€"));
    const QString text = PdfPageTexts(out).join(u'\n').replace(currencySpace, "€");
    QStringList expectedPrices;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("Spätzle Nr. %1").arg(i, 4, 10, QLatin1Char('0'));
        EXPECT_TRUE(text.contains(name)) << name.toStdString();
        if (i % 50 == 7)
            continue;
        const int cents = 100 + 7 * i;
        expectedPrices
            << QStringLiteral("%1,%2€").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    }
    QStringList prices;
    static const QRegularExpression price(QStringLiteral("\\d+,\\d\\d€"));
    for (auto it = price.globalMatch(text); it.hasNext();)
        prices << it.next().captured();
    prices.sort();
    expectedPrices.sort();
    EXPECT_EQ(prices, expectedPrices);
    EXPECT_EQ(text.count("Preis auf Anfrage"), count / 50);
    EXPECT_EQ(text.count("0,5 l"), (count + 2) / 3);
    EXPECT_FALSE(text.contains("Beschreibung"));

    // Without decimals, as the card writes them then.
    {
        MenuDocument doc;
        fillPriceMenu(doc, 3);
        doc.setFlag(FlagSetting::PricesWithoutDecimals, true);
        EXPECT_EQ(PriceListPrice(doc, 2.94), "2 €");
        // And with the card's own separator.
        doc.setFlag(FlagSetting::PricesWithoutDecimals, false);
        doc.setNamedValue(QStringLiteral("price.decimal"), QStringLiteral("."));
        EXPECT_EQ(PriceListPrice(doc, 2.94), "2.94 €");
        doc.setFlag(FlagSetting::PricesWithoutDecimals, true);
        QByteArray pdf;
        ASSERT_TRUE(RenderPriceListPdf(doc, &pdf, &error)) << error.toStdString();
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdf);
        f.close();
        const QString small = PdfPageTexts(out).join(u'\n').replace(currencySpace, "€");
        EXPECT_EQ(small.count("1€"), 3) << small.toStdString();
        EXPECT_FALSE(small.contains(",07") || small.contains(",14")) << small.toStdString();
    }
    // A list longer than a PDF may hold is refused.
    {
        MenuDocument doc;
        fillPriceMenu(doc, count);
        QByteArray pdf;
        EXPECT_FALSE(RenderPriceListPdf(doc, &pdf, &error, 1));
        EXPECT_TRUE(error.contains("more than 1 pages")) << error.toStdString();
    }
}

// Misused options, missing or damaged files and unwritable outputs fail
// with a message and write nothing.
TEST(PriceList, CommandLineErrorsWriteNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath("karte.mnx");
    {
        MenuDocument doc;
        fillPriceMenu(doc, 5);
        ASSERT_TRUE(SaveMenuFile(doc, good));
    }
    const QString damaged = dir.filePath("kaputt.mnx");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x01\x00\x00\x00\x05\x00", 6));
    }
    const QString csv = dir.filePath("in.csv");
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("h\r\n\"Suppen\",\"Tee\",\"\",\"1,50\",\"3\",\"\"\r\n");
    }
    const QString out = dir.filePath("aushang.pdf");
    const QString other = dir.filePath("karte.pdf");
    const QList<QStringList> failing = {
        {"--export-price-list", out},                                     // no menu
        {"--export-price-list", out, good, good},                         // two menus
        {"--export-price-list", out, dir.filePath("fehlt.mnx")},          // missing
        {"--export-price-list", out, damaged},                            // damaged
        {"--export-price-list", dir.filePath("kein/ordner.pdf"), good},   // unwritable
        {"--export-price-list", "", good},                                // no output
        {"--export-price-list"},                                          // no value
        {"--export-price-list", out, "--page", "1", good},                // no pages
        {"--export-price-list", out, "--zoom", "200", good},              // no zoom
        {"--export-price-list", out, "--export-pdf", other, good},        // one output
        {"--export-price-list", out, "--export-price-list", other, good}, // once
        {"--import-csv", csv, "--export-price-list", out, good},          // not with import
        {"--reprice", "10%", "--export-price-list", out, good},           // not with reprice
    };
    for (const QStringList& args : failing) {
        QString error;
        EXPECT_NE(RunHeadless(ParseCommandLine(args), &error), 0) << args.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty()) << args.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(out)) << args.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(other)) << args.join(' ').toStdString();
    }
    EXPECT_TRUE(CommandLineUsage().contains("--export-price-list OUT.pdf FILE.mnx"));
}

} // namespace
