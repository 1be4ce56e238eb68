/*
 * Exercises the exports of a menu document through RenderPdf, RenderPng and RenderLayoutJson,
 * which produce a PDF, a PNG and a JSON list of drawing calls, and through the headless command
 * line that loads, imports, saves and exports files. Page counts in a PDF are compared with those
 * of the layout itself, painted page by page onto a display list. The command-line cases check
 * that each listed failure returns nonzero with a message and leaves its output file unwritten.
 * They also check that CSV import and export keep multi-line fields and the decimal comma.
 */
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "common/AddProduct.h"
#include "common/GermanLocale.h"
#include "common/PdfReader.h"
#include "common/QtPrinters.h"
#include "files/MenuFile.h"
#include "foundation/DynaArray.h"
#include "foundation/MenuDocument.h"
#include "foundation/ProduktRec.h"
#include "layout/DisplayList.h"
#include "layout/Export.h"

namespace {

// A menu of a few pages.
void fillMenu(MenuDocument& doc) {
    // Three categories of 25 products with one-line descriptions give more than one page, which
    // the page tests below rely on.
    for (int k = 0; k < 3; ++k) {
        const int kat = doc.addCategory(QStringLiteral("Kategorie %1").arg(k + 1));
        for (int i = 0; i < 25; ++i) {
            TProduktRec& p = AddProduct(doc, kat, QStringLiteral("Gericht %1").arg(i + 1), 9.5);
            p.description = NewText(u"Eine Beschreibung, die eine Zeile füllt");
        }
    }
}

int pdfPages(const QByteArray& pdf) {
    // [^s] skips /Pages, the node of the page tree, so only page objects are counted.
    return int(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

TEST(Export, PdfHasOnePagePerMenuPage) {
    MenuDocument doc;
    fillMenu(doc);
    TExportRequest req;
    QByteArray pdf;
    ASSERT_TRUE(RenderPdf(doc, req, &pdf, nullptr));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The layout says how many pages there are.
    int pages = 0;
    // pages is incremented before each call, so after the break it holds the number of the page
    // whose PaintToCanvas returned false; the test expects that number to be the PDF's page count.
    // The display list uses 600 dpi, like the request.
    for (;;) {
        TDisplayList rec(600);
        if (!PaintToCanvas(doc, TLayoutView(), rec, req.paper.Request(600, 100, ++pages, true)))
            break;
    }
    EXPECT_GE(pages, 2);
    EXPECT_EQ(pdfPages(pdf), pages);

    // With a page set, only that page is rendered.
    req.page = 2;
    ASSERT_TRUE(RenderPdf(doc, req, &pdf, nullptr));
    EXPECT_EQ(pdfPages(pdf), 1);
}

// A PDF draws a text that it drew before from the shaping it kept: the
// repeated texts read as the first ones, umlauts, "ß", ligatures, the euro
// sign and the leaders included, and stand as wide.
TEST(Export, PdfTextsDrawnAgainReadAsTheFirst) {
    MenuDocument doc;
    const int kat = doc.addCategory(QStringLiteral("Getränke"));
    for (int i = 0; i < 3; ++i) {
        TProduktRec& p = AddProduct(doc, kat, QStringLiteral("Süße Waffel"), 12.5);
        p.number = -1;
        p.quantity = NewText(u"Größe fünf");
        p.description = NewText(u"Pfifferlinge, Schilf und Äpfel");
    }
    // PdfPageTexts and PdfWords read from a path, so the rendered bytes go into a temporary file
    // first.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("karte.pdf"));
    QByteArray pdf;
    ASSERT_TRUE(RenderPdf(doc, TExportRequest(), &pdf, nullptr));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    const QStringList pages = PdfPageTexts(path);
    ASSERT_EQ(pages.size(), 1);
    // The product line with its leader, three times alike.
    static const QRegularExpression line(
        QStringLiteral("^Süße Waffel \\.{10,} Größe fünf 12[.,]50 €$"),
        QRegularExpression::MultilineOption);
    qsizetype lines = 0;
    for (auto it = line.globalMatch(pages[0]); it.hasNext(); it.next())
        ++lines;
    EXPECT_EQ(lines, 3) << pages[0].toStdString();
    EXPECT_EQ(pages[0].count(QStringLiteral("Pfifferlinge, Schilf und Äpfel")), 3);
    // Each word stands as wide all three times.
    QMap<QString, QList<double>> widths;
    for (const TPdfWord& w : PdfWords(path, 1))
        widths[w.text].append(w.xMax - w.xMin);
    for (const QString& word : {QStringLiteral("Süße"), QStringLiteral("Pfifferlinge,"),
                                QStringLiteral("Schilf"), QStringLiteral("Äpfel")}) {
        ASSERT_EQ(widths.value(word).size(), 3) << word.toStdString();
        // The later copies must match the width of the first within 0.01.
        EXPECT_NEAR(widths[word][1], widths[word][0], 0.01) << word.toStdString();
        EXPECT_NEAR(widths[word][2], widths[word][0], 0.01) << word.toStdString();
    }
}

TEST(Export, PngIsThePreviewPage) {
    MenuDocument doc;
    fillMenu(doc);
    TExportRequest req;
    req.page = 1;
    req.zoom = 50;
    req.dpi = 96;
    QByteArray png;
    ASSERT_TRUE(RenderPng(doc, req, &png, nullptr));
    const QImage image = QImage::fromData(png, "png");
    ASSERT_FALSE(image.isNull());
    // The size comes from the paper at 96 dpi and 50 percent. The corner pixel is the black
    // outline, and (5,5) already lies on the white page.
    EXPECT_EQ(image.size(), req.paper.PixelSize(96, 50));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black)); // the outline
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white)); // the page
}

TEST(Export, LayoutJsonListsTheDrawingCalls) {
    MenuDocument doc;
    fillMenu(doc);
    TExportRequest req;
    req.page = 1;
    QByteArray json;
    ASSERT_TRUE(RenderLayoutJson(doc, req, &json, nullptr));
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    EXPECT_EQ(root["page"].toInt(), 1);
    // Page 1 of a menu of several pages, so pages_follow is true.
    EXPECT_TRUE(root["pages_follow"].toBool());
    EXPECT_EQ(root["dpi"].toInt(), 96);
    EXPECT_EQ(root["width"].toInt(), req.paper.PixelSize(96, 100).width());
    const QJsonArray items = root["items"].toArray();
    ASSERT_GT(items.size(), 3);
    EXPECT_EQ(items[0].toObject()["kind"].toString(), "rect");
    QJsonObject heading;
    QStringList kinds;
    for (const QJsonValue& v : items) {
        kinds << v.toObject()["kind"].toString();
        if (v.toObject()["text"].toString() == "Speisekarte")
            heading = v.toObject();
    }
    EXPECT_EQ(heading["kind"].toString(), "text");
    EXPECT_EQ(heading["font"].toString(), "FontDialog1");
    EXPECT_EQ(heading["size"].toInt(), 24);
    EXPECT_TRUE(heading.contains("x") && heading.contains("y"));
    // The frame comes at the start of every page laid out, the same each time.
    EXPECT_GE(kinds.count("line"), 4);
    EXPECT_EQ(kinds.count("line") % 4, 0);
    EXPECT_EQ(kinds.count("arc"), kinds.count("line"));
}

// Bad options, missing or damaged files and unwritable outputs fail with a
// message and write nothing.
TEST(Export, CommandLineErrorsWriteNothing) {
    QTemporaryDir dir;
    const QString good = dir.filePath("karte.mnx");
    {
        // The document only lives long enough to be saved.
        MenuDocument doc;
        fillMenu(doc);
        ASSERT_TRUE(SaveMenuFile(doc, good));
    }
    QFile damaged(dir.filePath("kaputt.mnx"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // A short byte sequence written as a menu file that must fail to load.
    damaged.write(QByteArray("\x01\x00\x00\x00\x05\x00", 6));
    damaged.close();
    const QString out = dir.filePath("out.png");

    // Each set fails for its own reason: no page or page 0 for PNG, a zoom or dpi the export
    // refuses, a missing or damaged menu file, an output in a directory that does not exist, a
    // second menu file, an unknown option, or no menu file at all.
    const QList<QStringList> failing = {
        {"--export-png", out, good},                // no page
        {"--export-png", out, "--page", "0", good}, // page out of range
        {"--export-png", out, "--page", "1", "--zoom", "5", good},
        {"--export-png", out, "--page", "1", "--dpi", "x", good},
        {"--export-png", out, "--page", "1", dir.filePath("fehlt.mnx")},
        {"--export-png", out, "--page", "1", damaged.fileName()},
        {"--export-png", dir.filePath("no/such/dir.png"), "--page", "1", good},
        {"--export-pdf", out, "--zoom", "200", good},
        {"--export-pdf", out, good, good},
        {"--layout-json", out, "--bogus", good},
        {"--export-pdf", out},
    };
    for (const QStringList& args : failing) {
        QString error;
        EXPECT_NE(RunHeadless(ParseCommandLine(args), &error), 0) << args.join(' ');
        EXPECT_FALSE(error.isEmpty()) << args.join(' ');
        // out must still not exist, which holds only because the successful runs come after this
        // loop.
        EXPECT_FALSE(QFile::exists(out)) << args.join(' ');
    }

    QString error;
    // Page 2 exists in the filled menu, so this run succeeds and writes a readable image.
    EXPECT_EQ(RunHeadless(ParseCommandLine({"--export-png", out, "--page", "2", good}), &error), 0)
        << error;
    EXPECT_FALSE(QImage(out).isNull());
    const QString pdf = dir.filePath("karte.pdf");
    EXPECT_EQ(RunHeadless(ParseCommandLine({"--export-pdf", pdf, good}), &error), 0) << error;
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST(CsvCommandLine, ImportSavesAndExportsAndFailuresWriteNothing) {
    GermanLocale german;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString in = dir.filePath("in.csv");
    QFile f(in);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A header row, then one record whose quoted description holds a CRLF; under the German locale
    // the price 1,50 reads as 1.5.
    f.write("h\r\n\"Suppen\",\"Tee\",\"eins\r\nzwei\",\"1,50\",\"3\",\"\"\r\n");
    f.close();
    const QString mnx = dir.filePath("out.mnx");
    const QString pdf = dir.filePath("out.pdf");
    QString error;
    // One run imports the CSV, saves the menu file and exports a PDF.
    ASSERT_EQ(
        RunHeadless(ParseCommandLine({"--import-csv", in, "--save", mnx, "--export-pdf", pdf}),
                    &error),
        0)
        << error;
    EXPECT_TRUE(QFile::exists(pdf));
    MenuDocument doc;
    ASSERT_TRUE(OpenMenuFile(mnx, doc, &error)) << error;
    ASSERT_EQ(doc.categoryCount(), 1);
    EXPECT_EQ(doc.categoryName(0), QStringLiteral("Suppen"));
    ASSERT_EQ(doc.products(0)->count(), 1u);
    const auto* rec = static_cast<const TProduktRec*>(doc.products(0)->GetObject(0));
    EXPECT_EQ(TextOf(rec->description), QStringLiteral("eins\r\nzwei"));
    EXPECT_EQ(rec->price, 1.5);
    // A menu made from scratch on the command line writes a decimal comma.
    EXPECT_EQ(doc.namedValue(u"price.decimal"), ",");

    // Into an existing menu, then back out as CSV.
    const QString twice = dir.filePath("twice.mnx");
    // Importing into the saved menu adds a second copy of the product, which is why the exported
    // CSV carries the record twice after its header.
    ASSERT_EQ(RunHeadless(ParseCommandLine({"--import-csv", in, "--save", twice, mnx}), &error), 0)
        << error;
    const QString csv = dir.filePath("out.csv");
    ASSERT_EQ(RunHeadless(ParseCommandLine({"--export-csv", csv, twice}), &error), 0) << error;
    QFile back(csv);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    const QByteArray line = "\"Suppen\",\"Tee\",\"eins\r\nzwei\",\"1,50\",\"3\",\"\"\r\n";
    EXPECT_EQ(back.readAll(), "\"Kategorie\",\"Bezeichnung\",\"Beschreibung\",\"Preis\","
                              "\"Bestellnummer\",\"Menge\"\r\n" +
                                  line + line);

    const QString out = dir.filePath("never.mnx");
    // Each must fail without creating out: a missing or directory CSV, an import with nothing to
    // write or an empty path, a PNG export after import, a missing or second menu file, and CSV
    // exports without a menu, with --save, or into a missing directory.
    const QList<QStringList> failing = {
        {"--import-csv", dir.filePath("fehlt.csv"), "--save", out},
        {"--import-csv", dir.path(), "--save", out},
        {"--import-csv", in},
        {"--import-csv", in, "--save", out, "--export-png", out, "--page", "1"},
        {"--import-csv", in, "--save", out, dir.filePath("fehlt.mnx")},
        {"--import-csv", in, "--save", out, mnx, mnx},
        {"--import-csv", in, "--export-pdf", "", mnx}, // nothing to write
        {"--import-csv", "", "--save", out, mnx},
        {"--export-csv", out},
        {"--export-csv", out, dir.filePath("fehlt.mnx")},
        {"--export-csv", out, "--save", out, mnx},
        {"--export-csv", dir.filePath("no/such/dir.csv"), mnx},
    };
    for (const QStringList& args : failing) {
        EXPECT_NE(RunHeadless(ParseCommandLine(args), &error), 0) << args.join(' ');
        EXPECT_FALSE(error.isEmpty()) << args.join(' ');
        EXPECT_FALSE(QFile::exists(out)) << args.join(' ');
    }
}

} // namespace
