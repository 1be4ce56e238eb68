#include <cmath>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "common/AddProduct.h"
#include "common/QtPrinters.h"
#include "files/MenuFile.h"
#include "foundation/MenuDocument.h"
#include "foundation/ProduktRec.h"
#include "layout/Export.h"
#include "layout/PageSetup.h"
#include "layout/Printing.h"

namespace {

struct Paper {
    const char* name; // as given on the command line
    QPageSize::PageSizeId id;
    double widthMM, heightMM; // the sheet upright
};

const Paper Papers[] = {
    {"A3", QPageSize::A3, 297, 420},
    {"a4", QPageSize::A4, 210, 297},
    {"A5", QPageSize::A5, 148, 210},
    {"a6", QPageSize::A6, 105, 148},
    {"Letter", QPageSize::Letter, 215.9, 279.4},
    {"LEGAL", QPageSize::Legal, 215.9, 355.6},
};

// A menu of a few A4 pages.
QString writeMenu(const QTemporaryDir& dir) {
    MenuDocument doc;
    for (int k = 0; k < 3; ++k) {
        const int kat = doc.addCategory(QStringLiteral("Kategorie %1").arg(k + 1));
        for (int i = 0; i < 20; ++i) {
            TProduktRec& p = AddProduct(doc, kat, QStringLiteral("Gericht %1").arg(i + 1), 9.5);
            p.description = NewText(u"Eine Beschreibung, die eine Zeile füllt");
        }
    }
    const QString file = dir.filePath("karte.mnx");
    EXPECT_TRUE(SaveMenuFile(doc, file));
    return file;
}

QByteArray readAll(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The window's printer when there is none installed, a PDF printer, set to
// `sheet` and printing at 600 pixels per inch.
TPageSetup pdfPrinterPaper(const QPageLayout& sheet) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(sheet);
    printer.setResolution(600);
    return PrinterPaper(printer);
}

// The sheets of a PDF in points: the MediaBox of its first page.
QSizeF mediaBox(const QByteArray& pdf) {
    const QRegularExpressionMatch m = QRegularExpression(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])")
                                          .match(QString::fromLatin1(pdf));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

} // namespace

// The printable page of a sheet, as the window's printer and the command line
// both take it: the paper's size at the resolution, less the margins.
TEST(Paper, PageSetupIsTheSheetLessItsMargins) {
    for (const Paper& paper : Papers) {
        for (const bool across : {false, true}) {
            const auto orientation = across ? QPageLayout::Landscape : QPageLayout::Portrait;
            const QPageLayout sheet = PaperSheet(QPageSize(paper.id), orientation);
            const TPageSetup setup = LayoutPageSetup(sheet, 600);
            const double w = across ? paper.heightMM : paper.widthMM;
            const double h = across ? paper.widthMM : paper.heightMM;
            SCOPED_TRACE(std::string(paper.name) + (across ? " landscape" : " portrait"));
            EXPECT_EQ(setup.pdpi, 600);
            // (Qt keeps sheets in whole points, margins too.)
            EXPECT_NEAR(setup.WidthMM(), w, 0.4);
            EXPECT_NEAR(setup.HeightMM(), h, 0.4);
            // A printer set to that sheet gives the same page.
            const TPageSetup printer = pdfPrinterPaper(sheet);
            EXPECT_EQ(printer.pdpi, setup.pdpi);
            EXPECT_EQ(printer.pw, setup.pw);
            EXPECT_EQ(printer.ph, setup.ph);

            QPageLayout margins = sheet;
            margins.setUnits(QPageLayout::Millimeter);
            ASSERT_TRUE(margins.setMargins(QMarginsF(10, 15, 10, 15)));
            const TPageSetup inner = LayoutPageSetup(margins, 600);
            EXPECT_NEAR(inner.WidthMM(), w - 20, 1);
            EXPECT_NEAR(inner.HeightMM(), h - 30, 1);
            const TPageSetup printerInner = pdfPrinterPaper(margins);
            EXPECT_EQ(printerInner.pw, inner.pw);
            EXPECT_EQ(printerInner.ph, inner.ph);
        }
    }
    EXPECT_FALSE(PaperSizeNamed("B5").isValid());
    EXPECT_FALSE(PaperSizeNamed("").isValid());
}

// Every paper, upright and across: the command line lays the menu out on that
// page, exactly as for a printer set to it.
TEST(Paper, CommandLineLaysOutForThePaper) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString menu = writeMenu(dir);
    const QString out = dir.filePath("seite.json");
    for (const Paper& paper : Papers) {
        for (const bool across : {false, true}) {
            SCOPED_TRACE(std::string(paper.name) + (across ? " landscape" : " portrait"));
            QStringList args{"--layout-json", out, "--page", "2", "--paper", paper.name, menu};
            if (across)
                args << "--landscape";
            QString error;
            ASSERT_EQ(RunHeadless(ParseCommandLine(args), &error), 0) << error;
            const QByteArray json = readAll(out);
            const QJsonObject root = QJsonDocument::fromJson(json).object();
            const int width = root["width"].toInt(), height = root["height"].toInt();
            // The page at 96 pixels per inch.
            EXPECT_NEAR(width, (across ? paper.heightMM : paper.widthMM) / 25.4 * 96, 1.5);
            EXPECT_NEAR(height, (across ? paper.widthMM : paper.heightMM) / 25.4 * 96, 1.5);
            // Laid out on it: every text on the page.
            int texts = 0;
            for (const QJsonValue& v : root["items"].toArray()) {
                const QJsonObject item = v.toObject();
                if (item["kind"].toString() != "text")
                    continue;
                ++texts;
                EXPECT_GE(item["x"].toInt(), 0);
                EXPECT_LT(item["x"].toInt(), width);
                EXPECT_GE(item["y"].toInt(), 0);
                EXPECT_LT(item["y"].toInt(), height);
            }
            EXPECT_GT(texts, 3);

            // The same drawing calls as a printer set to that paper gives.
            MenuDocument doc;
            ASSERT_TRUE(OpenMenuFile(menu, doc, &error)) << error;
            TExportRequest req;
            req.page = 2;
            req.paper = pdfPrinterPaper(PaperSheet(
                QPageSize(paper.id), across ? QPageLayout::Landscape : QPageLayout::Portrait));
            QByteArray printerJson;
            ASSERT_TRUE(RenderLayoutJson(doc, req, &printerJson, &error)) << error;
            EXPECT_EQ(json, printerJson);
        }
    }
}

// The PDF's sheets are the paper, upright or across, also after an import.
TEST(Paper, PdfSheetsAreThePaper) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString menu = writeMenu(dir);
    const QString pdf = dir.filePath("karte.pdf");
    QString error;
    ASSERT_EQ(
        RunHeadless(ParseCommandLine({"--export-pdf", pdf, "--paper", "A5", "--landscape", menu}),
                    &error),
        0)
        << error;
    EXPECT_EQ(mediaBox(readAll(pdf)), QSizeF(595, 420));

    const QString csv = dir.filePath("in.csv");
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Kategorie,Name,Beschreibung,Preis,Nummer,Menge\r\n"
            "\"Suppen\",\"Tomatensuppe\",\"\",\"4.50\",\"0\",\"\"\r\n");
    f.close();
    const QString imported = dir.filePath("import.pdf");
    ASSERT_EQ(
        RunHeadless(ParseCommandLine({"--import-csv", csv, "--export-pdf", imported, "--paper",
                                      "letter", "--save", dir.filePath("neu.mnx")}),
                    &error),
        0)
        << error;
    EXPECT_EQ(mediaBox(readAll(imported)), QSizeF(612, 792));
}

// --paper and --landscape refuse an unknown paper and every output that is not
// laid out; nothing is written.
TEST(Paper, CommandLineErrors) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString menu = writeMenu(dir);
    const QString out = dir.filePath("out");
    const QString csv = dir.filePath("in.csv");
    const QString unknown = "--paper needs A3, A4, A5, A6, Letter or Legal";
    const QString notLaidOut =
        "--paper and --landscape go with --export-pdf, --export-png and --layout-json";
    const struct {
        QStringList args;
        QString error;
    } cases[] = {
        {{"--export-pdf", out, "--paper", "B5", menu}, unknown},
        {{"--export-pdf", out, "--paper", "", menu}, unknown},
        {{"--export-pdf", out, menu, "--paper"}, unknown},
        {{"--save", out, "--paper", "A5", menu}, notLaidOut},
        {{"--export-csv", out, "--landscape", menu}, notLaidOut},
        {{"--check", "--paper", "A4", menu}, notLaidOut},
        {{"--reprice", "10%", "--save", out, "--landscape", menu}, notLaidOut},
        {{"--import-csv", csv, "--save", out, "--paper", "A5"}, notLaidOut},
        {{"--paper", "A5", menu}, notLaidOut},
        {{"--landscape"}, notLaidOut},
    };
    for (const auto& c : cases) {
        const TCommandLine cl = ParseCommandLine(c.args);
        EXPECT_EQ(cl.mode, TCommandLine::Mode::Error) << c.args.join(' ');
        EXPECT_EQ(cl.error, c.error) << c.args.join(' ');
        QString error;
        EXPECT_NE(RunHeadless(cl, &error), 0);
        EXPECT_FALSE(QFile::exists(out)) << c.args.join(' ');
    }
}
