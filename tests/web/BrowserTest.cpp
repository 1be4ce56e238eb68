// The sample menu's web page in a real browser (Debian's chromium, headless):
// screenshots at phone and desktop width, every product name in the page's
// text, and nothing wider than the window.
#include <algorithm>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "files/MenuFile.h"
#include "foundation/Markers.h"
#include "foundation/MenuDocument.h"
#include "foundation/ProduktRec.h"
#include "web/WebPage.h"

namespace {

// Runs chromium headless on `url` at `width` pixels with `mode` (such as
// "--dump-dom" or "--screenshot=…"); its standard output.
QByteArray chromium(const QString& profile, const QString& mode, int width, const QUrl& url) {
    QProcess p;
    p.start(QStringLiteral("chromium"),
            {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--hide-scrollbars",
             "--allow-file-access-from-files", "--user-data-dir=" + profile,
             QStringLiteral("--window-size=%1,900").arg(width), mode, url.toString()});
    if (!p.waitForStarted(30000))
        return QByteArray("chromium cannot be started");
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return QByteArray("chromium did not finish");
    }
    return p.readAllStandardOutput();
}

TEST(Browser, SamplePageFitsPhoneAndDesktopAndShowsEveryName) {
    MenuDocument doc;
    QString error;
    ASSERT_TRUE(OpenMenuFile(MENOLUX_EXAMPLES "/sample.mnx", doc, &error)) << error.toStdString();
    QJsonArray names;
    for (int k = 0; k < doc.categoryCount(); ++k) {
        const TDynaArray& products = *std::as_const(doc).products(k);
        for (uint32_t j = 0; j < products.count(); ++j) {
            const auto* p = reinterpret_cast<const TProduktRec*>(
                static_cast<const char*>(products.poi()) + std::size_t(j) * products.size());
            const QString name = SplitNameMarkers(TextOf(p->name)).text.trimmed();
            if (p->price >= 0 && !name.isEmpty())
                names.append(name);
        }
    }
    ASSERT_GT(names.size(), 10);

    // The page in a frame of the width under test (a headless window is at
    // least 500 pixels wide), and a check that runs when it has loaded:
    // names missing from the page's text, and elements that reach beyond the
    // frame.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(QStringLiteral("karte.html"), WebPageHtml(doc));
    const QByteArray check =
        "<script>document.getElementById('f').addEventListener('load',function(){"
        "var names=" +
        QJsonDocument(names).toJson(QJsonDocument::Compact).replace("<", "\\u003c") +
        ";var d=this.contentDocument;var text=d.body.innerText;"
        "var missing=names.filter(function(n){return text.indexOf(n)<0;});"
        "var w=d.documentElement.clientWidth;var wide=[];"
        "d.querySelectorAll('body *').forEach(function(e){var r=e.getBoundingClientRect();"
        "if(r.width>0&&(r.right>w+1||r.left<-1))wide.push(e.tagName+'.'+e.className);});"
        "var o=document.createElement('pre');o.textContent='RESULT width='+w+"
        "' scroll='+d.documentElement.scrollWidth+' missing='+JSON.stringify(missing)+"
        "' wide='+JSON.stringify(wide.slice(0,5))+' END';document.body.appendChild(o);});"
        "</script>";
    static const QRegularExpression result(
        QStringLiteral("RESULT width=(\\d+) scroll=(\\d+) missing=(.*) wide=(.*) END"));
    for (int width : {360, 1280}) {
        SCOPED_TRACE(width);
        const QString frame = QStringLiteral("frame-%1.html").arg(width);
        write(frame, "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>body{margin:0}"
                     "iframe{border:0;display:block}</style></head><body>"
                     "<iframe id=\"f\" src=\"karte.html\" width=\"" +
                         QByteArray::number(width) + "\" height=\"900\"></iframe>" + check +
                         "</body></html>");
        const QUrl url = QUrl::fromLocalFile(dir.filePath(frame));
        const int window = std::max(width, 500);
        const QString profile = dir.filePath(QStringLiteral("profile"));
        const QString dom = QString::fromUtf8(chromium(profile, "--dump-dom", window, url));
        const QRegularExpressionMatch m = result.match(dom);
        ASSERT_TRUE(m.hasMatch()) << dom.left(500).toStdString();
        EXPECT_EQ(m.captured(1).toInt(), width);
        EXPECT_LE(m.captured(2).toInt(), width);
        EXPECT_EQ(m.captured(3), "[]");
        EXPECT_EQ(m.captured(4), "[]");

        // The screenshot, cut to the frame.
        const QString shot = dir.filePath(QStringLiteral("karte-%1.png").arg(width));
        chromium(profile, "--screenshot=" + shot, window, url);
        const QImage image = QImage(shot).copy(0, 0, width, 900);
        ASSERT_FALSE(image.isNull()) << shot.toStdString();
        EXPECT_EQ(image.width(), width);
        EXPECT_TRUE(image.save(shot));
        // Something is drawn: the heading is dark on light.
        int dark = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < width; ++x)
                dark += qGray(image.pixel(x, y)) < 80;
        EXPECT_GT(dark, 100);
    }
}

} // namespace
