// What the PDFs say about themselves: title, creator, language and date in
// every kind (the menu, the price list), and PDF/A-1b on request, with the
// pages' text unchanged. A finished file takes its language as an appended
// revision, or is left alone when it is not what that expects.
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

// A one-page PDF file as the format describes it: the catalog (object 1)
// with `catalogExtra` in its dictionary, pages and page, a cross-reference
// table in one subsection (or two, with CR LF line ends, when `split`) and
// a trailer with `trailerExtra`.
QByteArray smallPdf(const QByteArray& catalogExtra = {}, const QByteArray& trailerExtra = {},
                    bool split = false) {
    const QByteArray objects[] = {
        "<< /Type /Catalog /Pages 2 0 R" + catalogExtra + " >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
    };
    QByteArray pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < 3; ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    const QByteArray eol = split ? "\r\n" : " \n";
    pdf += split ? "xref\r\n0 1\r\n" : "xref\n0 4\n";
    pdf += "0000000000 65535 f" + eol;
    if (split)
        pdf += "1 3\r\n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n" + eol;
    pdf += "trailer\n<< /Size 4 /Root 1 0 R" + trailerExtra + " >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// The language goes into a new revision of the catalog; qpdf finds the file
// sound and the language in it, and the bytes before stay as they were.
// Files that are not laid out as expected are left alone.
TEST(PdfMetadata, LanguageIsAppendedAsARevisionOrNotAtAll) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        QByteArray pdf;
        QString language;
    } taken[] = {
        {"plain", smallPdf(), QStringLiteral("de")},
        {"without a line end at its end", smallPdf().chopped(1), QStringLiteral("de")},
        {"two subsections", smallPdf({}, " /ID [<0a1b> <0a1b>]", true), QStringLiteral("fr")},
        {"nested dictionary and strings",
         smallPdf(" /PageLabels << /Nums [0 << /P (a>>b\\) \\(c) /S /D >>] >> % a >> comment\n"),
         QStringLiteral("en-GB")},
    };
    for (const auto& c : taken) {
        const QByteArray revision = PdfLanguageRevision(c.pdf, c.language);
        ASSERT_FALSE(revision.isEmpty()) << c.name;
        const QByteArray updated = c.pdf + revision;
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".pdf");
        write(path, updated);
        EXPECT_EQ(QpdfProblems(path), QString()) << c.name;
        EXPECT_EQ(PdfCatalogLanguage(path), c.language) << c.name;
        EXPECT_EQ(PdfInfo(path).value("Pages"), "1") << c.name;
    }
    const QByteArray pdf = smallPdf();
    const struct {
        const char* name;
        QByteArray pdf;
        QString language;
    } left[] = {
        {"not a PDF", "GIF89a", QStringLiteral("de")},
        {"cut short", pdf.left(pdf.indexOf("startxref")), QStringLiteral("de")},
        {"a language already", smallPdf(" /Lang (en)"), QStringLiteral("de")},
        {"an earlier revision", smallPdf({}, " /Prev 9"), QStringLiteral("de")},
        {"a cross-reference at a wrong place",
         QByteArray(pdf).replace("startxref\n", "startxref\n1"), QStringLiteral("de")},
        {"no language code", pdf, QStringLiteral("de) /X (")},
        {"no language", pdf, QString()},
    };
    for (const auto& c : left)
        EXPECT_TRUE(PdfLanguageRevision(c.pdf, c.language).isEmpty()) << c.name;
}

} // namespace
