// What the PDFs say about themselves: title, creator, language and date in
// every kind (the menu, the price list), and PDF/A-1b on request, with the
// pages' text unchanged.
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "common/AddProduct.h"
#include "common/PdfReader.h"
#include "files/MenuFile.h"
#include "foundation/MenuDocument.h"
#include "layout/Export.h"
#include "layout/PdfMetadata.h"

namespace {

void fillMenu(MenuDocument& doc) {
    doc.setText(TextSetting::Heading, QStringLiteral("Wirtshaus \"Zur Linde\" & Söhne"));
    const int kat = doc.addCategory(QStringLiteral("Suppen"));
    AddProduct(doc, kat, u"Flädlesuppe", 4.5);
    AddProduct(doc, kat, u"Gulaschsuppe", 6.9);
}

QString meta(const QString& path) {
    return QString::fromUtf8(RunPdfTool(QStringLiteral("pdfinfo"), {"-meta", path}));
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(PdfMetadata, EveryKindCarriesTitleCreatorLanguageAndDate) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MenuDocument doc;
    fillMenu(doc);
    const QString title = doc.text(TextSetting::Heading);

    // The menu as the window exports it, in the interface's language.
    TExportRequest req;
    req.title = title;
    req.language = QStringLiteral("fr");
    QByteArray pdf;
    QString error;
    ASSERT_TRUE(RenderPdf(doc, req, &pdf, &error)) << error.toStdString();
    const QString card = dir.filePath("karte.pdf");
    write(card, pdf);
    // The price list.
    ASSERT_TRUE(RenderPriceListPdf(doc, &pdf, &error)) << error.toStdString();
    const QString list = dir.filePath("aushang.pdf");
    write(list, pdf);
    // The command line's export, which so far wrote no title.
    const QString menu = dir.filePath("karte.mnx");
    ASSERT_TRUE(SaveMenuFile(doc, menu));
    const QString cli = dir.filePath("cli.pdf");
    ASSERT_EQ(RunHeadless(ParseCommandLine({"--export-pdf", cli, menu}), &error), 0)
        << error.toStdString();

    const struct {
        QString path;
        const char* language;
    } cases[] = {{card, "fr"}, {list, "de"}, {cli, "de"}};
    for (const auto& c : cases) {
        const QMap<QString, QString> info = PdfInfo(c.path);
        EXPECT_EQ(info.value("Title"), title) << c.path.toStdString();
        EXPECT_EQ(info.value("Creator"), "Menolux");
        EXPECT_FALSE(info.value("CreationDate").isEmpty());
        EXPECT_EQ(info.value("Metadata Stream"), "yes");
        const QString xmp = meta(c.path);
        EXPECT_TRUE(xmp.contains(
            QStringLiteral("<dc:language><rdf:Bag><rdf:li>%1</rdf:li>").arg(c.language)))
            << xmp.toStdString();
        EXPECT_TRUE(xmp.contains("Wirtshaus &quot;Zur Linde&quot; &amp; Söhne</rdf:li>"));
        EXPECT_TRUE(xmp.contains("<xmp:CreateDate>20"));
        EXPECT_TRUE(xmp.contains("<xmp:CreatorTool>Menolux</xmp:CreatorTool>"));
        EXPECT_FALSE(xmp.contains("pdfaid"));
    }
}

TEST(PdfMetadata, PdfaOnRequestKeepsThePagesText) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MenuDocument doc;
    fillMenu(doc);
    const QString menu = dir.filePath("karte.mnx");
    ASSERT_TRUE(SaveMenuFile(doc, menu));
    const QString plain = dir.filePath("plain.pdf"), pdfa = dir.filePath("pdfa.pdf");
    QString error;
    ASSERT_EQ(RunHeadless(ParseCommandLine({"--export-pdf", plain, menu}), &error), 0);
    ASSERT_EQ(RunHeadless(ParseCommandLine({"--pdfa", "--export-pdf", pdfa, menu}), &error), 0)
        << error.toStdString();
    const QString xmp = meta(pdfa);
    EXPECT_TRUE(xmp.contains("<pdfaid:part>1</pdfaid:part>")) << xmp.toStdString();
    EXPECT_TRUE(xmp.contains("<pdfaid:conformance>B</pdfaid:conformance>"));
    EXPECT_EQ(PdfInfo(pdfa).value("Title"), doc.text(TextSetting::Heading));
    EXPECT_EQ(PdfPageTexts(pdfa), PdfPageTexts(plain));
    // Qt's PDF/A writer embeds an sRGB output intent.
    QFile f(pdfa);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("/OutputIntents"));

    EXPECT_EQ(ParseCommandLine({"--pdfa", "--export-price-list", plain, menu}).error,
              "--pdfa goes with --export-pdf");
    EXPECT_EQ(ParseCommandLine({"--pdfa", menu}).mode, TCommandLine::Mode::Error);
    EXPECT_EQ(ParseCommandLine({"--reprice", "10%", "--pdfa", "--save", plain, menu}).error,
              "--pdfa goes with --export-pdf");
}

// The packet stays well-formed XML whatever the heading holds: characters XML
// does not allow are left out, markup is escaped.
TEST(PdfMetadata, PacketIsWellFormedForAnyTitle) {
    TPdfMetadata meta;
    meta.title = QStringLiteral("A&B <?xpacket end=\"w\"?> ]]> ") + QChar(0xFFFE) + QChar(0xFFFF) +
                 QChar(0x0001) + QChar(0xD800) + QStringLiteral("Ende");
    const QByteArray packet = PdfXmpPacket(meta, QDateTime::currentDateTimeUtc());
    QXmlStreamReader xml(packet);
    QString title;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"li" &&
            title.isEmpty())
            title = xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(title.startsWith(QStringLiteral("A&B <?xpacket end=\"w\"?> ]]> ")))
        << title.toStdString();
    EXPECT_TRUE(title.endsWith(QStringLiteral("Ende"))) << title.toStdString();
    EXPECT_FALSE(title.contains(QChar(0xFFFE)));
}

} // namespace
