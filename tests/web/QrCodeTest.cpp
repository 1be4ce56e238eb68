// The QR code of the menu's web address: zbarimg reads the PNG back to the
// address, the SVG is well-formed, and a menu without an address is refused.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "files/MenuFile.h"
#include "foundation/MenuDocument.h"
#include "foundation/NamedSettings.h"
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

} // namespace
