// The QR code of the menu's web address: zbarimg reads the PNG back to the
// address, the SVG is well-formed, and a menu without an address is refused.
// On the card, the code stands in the corner of the last page, readable and
// clear of everything else, on every paper; switched off, nothing changes.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "checking/LayoutCheck.h"
#include "common/AddProduct.h"
#include "common/PageRules.h"
#include "common/PdfReader.h"
#include "files/MenuFile.h"
#include "foundation/MenuDocument.h"
#include "foundation/NamedSettings.h"
#include "layout/DisplayList.h"
#include "layout/Export.h"
#include "layout/MenuLayout.h"
#include "web/QrCode.h"

namespace {

// What zbarimg reads from the image file `path`, without its "QR-Code:".
QString decode(const QString& path) {
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {"--quiet", "--raw", path});
    if (!zbar.waitForFinished(60000))
        return QStringLiteral("(zbarimg did not finish)");
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(QrCode, CommandLineWritesTheAddressAsPngAndSvg) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString address =
        QStringLiteral("https://gasthof-zur-linde.example/karte?tisch=12&sprache=de#süß");
    MenuDocument doc;
    doc.setNamedValue(WebAddressKey.toString(), address);
    const QString menu = dir.filePath("karte.mnx");
    ASSERT_TRUE(SaveMenuFile(doc, menu));
    QString error;
    const QString png = dir.filePath("qr.png"), svg = dir.filePath("qr.SVG");
    ASSERT_EQ(RunHeadless(ParseCommandLine({"--export-qr", png, menu}), &error), 0)
        << error.toStdString();
    EXPECT_EQ(decode(png), address);
    ASSERT_EQ(RunHeadless(ParseCommandLine({"--export-qr", svg, menu}), &error), 0)
        << error.toStdString();
    const QByteArray bytes = readFile(svg);
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(bytes.contains("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    // The SVG draws the same modules as the PNG.
    const TQrCode code = TQrCode::Encode(address.toUtf8());
    ASSERT_FALSE(code.isNull());
    int dark = 0;
    for (int y = 0; y < code.size(); ++y)
        for (int x = 0; x < code.size(); ++x)
            dark += code.dark(x, y);
    EXPECT_EQ(bytes.count("h1v1h-1z"), dark);
}

TEST(QrCode, RefusesWithoutAddressOrWithAnotherFormat) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MenuDocument doc;
    const QString menu = dir.filePath("karte.mnx");
    ASSERT_TRUE(SaveMenuFile(doc, menu));
    const QString png = dir.filePath("qr.png");
    QString error;
    EXPECT_EQ(RunHeadless(ParseCommandLine({"--export-qr", png, menu}), &error), 1);
    EXPECT_TRUE(error.contains("no web address")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(png));
    EXPECT_EQ(ParseCommandLine({"--export-qr", dir.filePath("qr.jpg"), menu}).error,
              "--export-qr needs an output file ending in .png or .svg");
    EXPECT_TRUE(TQrCode::Encode(QByteArray()).isNull());
    EXPECT_TRUE(TQrCode::Encode(QByteArray(8000, 'x')).isNull());
}

const QString CardAddress = QStringLiteral("https://gasthof-zur-linde.example/karte");

// A new card with heading, footer and both legends (their markers used) and
// `products` products with descriptions; the web address set and the QR code
// switched as `qrCode` says (nothing stored for none).
void cardMenu(MenuDocument& doc, int products, std::optional<bool> qrCode) {
    SetNewMenuDefaults(doc, true);
    doc.setText(TextSetting::Heading, QStringLiteral("Zur Linde"));
    doc.setText(TextSetting::Footer, QStringLiteral("Alle Preise inklusive Mehrwertsteuer"));
    doc.setLegend(Legend::Additives, {{QStringLiteral("1"), QStringLiteral("mit Farbstoff")},
                                      {QStringLiteral("2"), QStringLiteral("geschwärzt")}});
    doc.setLegend(Legend::Allergens, {{QStringLiteral("A"), QStringLiteral("Gluten")},
                                      {QStringLiteral("B"), QStringLiteral("Eier")},
                                      {QStringLiteral("C"), QStringLiteral("Milch")}});
    const int kat = doc.addCategory(QStringLiteral("Hauptgerichte"));
    for (int i = 1; i <= products; ++i) {
        TProduktRec& p =
            AddProduct(doc, kat, QStringLiteral("Gericht %1 (1; A; C)").arg(i), 9.5 + i);
        p.description = NewText(u"mit Kartoffeln und Salat vom Markt");
    }
    doc.setNamedValue(WebAddressKey.toString(), CardAddress);
    if (qrCode)
        doc.setNamedValue(QrCodeKey.toString(), SwitchValue(*qrCode));
}

int pagesOf(MenuDocument& doc) {
    return CountPages(doc, TLayoutView(), A4PageSetup().Request(96, 100, 1, true));
}

// The box of the code's dark modules on `page` drawn at `dpi`; null when the
// page shows none.
QRect codeBox(MenuDocument& doc, const TPageSetup& paper, int page, int dpi) {
    TDisplayList list(dpi);
    PaintToCanvas(doc, TLayoutView(), list, paper.Request(dpi, 100, page, true));
    QRect box;
    for (const TDisplayList::Item& item : list.Items())
        if (item.kind == TDisplayList::Item::Kind::Rect && item.brush == QColor(Qt::black))
            box |= QRect(QPoint(item.x1, item.y1), QPoint(item.x2 - 1, item.y2 - 1));
    return box;
}

// Below the content of the last page when it fits there, else on a page of
// its own: either way the last page, as PNG and in the PDF, reads back to the
// address.
TEST(QrCodeOnCard, LastPageCarriesTheCodeThatReadsBack) {
    // The fewest products whose last page has no room left for the code.
    int full = 0;
    for (int n = 1; n <= 60 && full == 0; ++n) {
        MenuDocument on, off;
        cardMenu(on, n, true);
        cardMenu(off, n, false);
        if (pagesOf(on) > pagesOf(off))
            full = n;
        else
            ASSERT_EQ(pagesOf(on), pagesOf(off));
    }
    ASSERT_GT(full, 1);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const int products : {3, full}) {
        MenuDocument doc, off;
        cardMenu(doc, products, true);
        cardMenu(off, products, false);
        const int last = pagesOf(doc);
        // The same pages as without the code, or one more for the code alone.
        EXPECT_EQ(last, pagesOf(off) + (products == full ? 1 : 0));
        for (int page = 1; page < last; ++page)
            EXPECT_TRUE(codeBox(doc, A4PageSetup(), page, 96).isNull()) << page;
        EXPECT_FALSE(codeBox(doc, A4PageSetup(), last, 96).isNull());
        const QString menu = dir.filePath(QStringLiteral("karte%1.mnx").arg(products));
        const QString png = dir.filePath(QStringLiteral("seite%1.png").arg(products));
        ASSERT_TRUE(SaveMenuFile(doc, menu));
        QString error;
        ASSERT_EQ(RunHeadless(ParseCommandLine({"--export-png", png, "--page",
                                                QString::number(last), "--dpi", "150", menu}),
                              &error),
                  0)
            << error.toStdString();
        EXPECT_EQ(decode(png), CardAddress) << products;
        // The PDF draws it as sharp-edged squares, read back from the page.
        const QString pdf = dir.filePath(QStringLiteral("karte%1.pdf").arg(products));
        ASSERT_EQ(RunHeadless(ParseCommandLine({"--export-pdf", pdf, menu}), &error), 0)
            << error.toStdString();
        const QString page = dir.filePath(QStringLiteral("pdfseite%1.png").arg(products));
        ASSERT_TRUE(PdfPageImage(pdf, last, 100).save(page));
        EXPECT_EQ(decode(page), CardAddress) << products;
    }
}

// With the code, every page rule holds on A4, A5 and A6, and the code stands
// within the menu's room of its page (above footer and legends, inside the
// margins), clear of every text.
TEST(QrCodeOnCard, PageRulesHoldAndTheCodeOverlapsNothing) {
    for (const NamedPaper& paper : EveryPaper()) {
        if (paper.name != "A4" && paper.name != "A5" && paper.name != "A6")
            continue;
        for (const int products : {2, 9, 25}) {
            MenuDocument doc;
            cardMenu(doc, products, true);
            QList<TPlacedPage> pages;
            const QList<TLayoutFault> faults = CheckLayout(doc, paper.setup, &pages);
            for (const TLayoutFault& f : faults)
                ADD_FAILURE() << paper.name.toStdString() << ": "
                              << DescribeFault(pages, f).toStdString();
            ASSERT_FALSE(pages.isEmpty());
            const TPlacedPage& last = pages.constLast();
            const QRect code = codeBox(doc, paper.setup, last.number, 300);
            ASSERT_FALSE(code.isNull()) << paper.name.toStdString() << " " << products;
            const QRect room = last.menuRoom.isNull() ? last.printable : last.menuRoom;
            EXPECT_TRUE(room.contains(code)) << paper.name.toStdString() << " " << products;
            for (const TPlacedText& t : last.texts)
                EXPECT_FALSE(t.box.intersects(code))
                    << paper.name.toStdString() << " " << DescribeText(t).toStdString();
        }
    }
}

// Switched off, switched on without an address, or in a menu without the
// switch, the layout JSON is that of the menu without the code.
TEST(QrCodeOnCard, OffLeavesTheLayoutAsItWas) {
    auto json = [](MenuDocument& doc) {
        TExportRequest req;
        req.page = 1;
        QByteArray bytes;
        QString error;
        EXPECT_TRUE(RenderLayoutJson(doc, req, &bytes, &error)) << error.toStdString();
        return bytes;
    };
    MenuDocument plain;
    cardMenu(plain, 4, std::nullopt);
    plain.setNamedValue(WebAddressKey.toString(), std::nullopt);
    const QByteArray before = json(plain);
    MenuDocument absent, off, noAddress;
    cardMenu(absent, 4, std::nullopt);
    cardMenu(off, 4, false);
    cardMenu(noAddress, 4, true);
    noAddress.setNamedValue(WebAddressKey.toString(), QStringLiteral("   "));
    EXPECT_EQ(json(absent), before);
    EXPECT_EQ(json(off), before);
    EXPECT_EQ(json(noAddress), before);
    MenuDocument on;
    cardMenu(on, 4, true);
    EXPECT_NE(json(on), before);
    // A menu made from scratch starts without the code.
    MenuDocument fresh;
    SetNewMenuDefaults(fresh, true);
    EXPECT_FALSE(QrCodeSwitchOn(fresh));
}

} // namespace
