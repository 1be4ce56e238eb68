// The web page of a menu: what it holds, that it escapes every text, and that
// Debian's HTML checker (tidy) finds nothing wrong with it.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "common/AddProduct.h"
#include "common/GeneratedMenu.h"
#include "common/GermanLocale.h"
#include "files/MenuFile.h"
#include "foundation/MenuDocument.h"
#include "foundation/NamedSettings.h"
#include "web/WebPage.h"

namespace {

// What tidy says about `html` with HTML5 settings: its exit code (0: neither
// errors nor warnings) and its messages.
std::pair<int, QString> tidyCheck(const QByteArray& html) {
    // tidy reads the page from standard input; "-errors" makes it print only its messages instead
    // of the tidied page, and "-q" drops its summary, so anything that comes back is a finding.
    QProcess tidy;
    tidy.start(QStringLiteral("tidy"), {"-errors", "-q", "--doctype", "html5", "-utf8"});
    // If tidy cannot be started, the code -1 makes every caller's EXPECT_EQ(code, 0) fail with
    // this message.
    if (!tidy.waitForStarted())
        return {-1, QStringLiteral("tidy cannot be started")};
    tidy.write(html);
    // Closing the channel tells tidy the input has ended; without it tidy would keep waiting and
    // the wait below would run out.
    tidy.closeWriteChannel();
    tidy.waitForFinished(60000);
    // Messages from both streams are joined so that a failing check shows whatever tidy printed.
    return {tidy.exitCode(),
            QString::fromUtf8(tidy.readAllStandardError() + tidy.readAllStandardOutput())};
}

// A small menu with legends, markers, a free text and every kind of price.
void fillSmallMenu(MenuDocument& doc) {
    doc.setText(TextSetting::Heading, QStringLiteral("Gasthof zur Post"));
    doc.setText(TextSetting::HeaderLine, QStringLiteral("Täglich ab 11 Uhr"));
    doc.setText(TextSetting::Footer, QStringLiteral("Alle Preise inkl. MwSt."));
    doc.setText(TextSetting::Currency, QStringLiteral("€"));
    // With "," as separator, the soup's 4.5 is expected as "4,50 €" in the page.
    doc.setNamedValue(DecimalSeparatorKey.toString(), QStringLiteral(","));
    // CategoryCapitals is switched off; the test expects the category exactly as
    // ">Vorspeisen</h2>".
    doc.setFlag(FlagSetting::CategoryCapitals, false);
    doc.setLegend(Legend::Additives, {{"1", "mit Konservierungsstoff"}, {"2", "mit Farbstoff"}});
    // The page numbers allergens by their place in this list from 0: Eier (C) is 2 and Milch (G)
    // is 6, giving data-allergens "2 6"; Krebstiere (B) is named by no product and so gets no
    // checkbox.
    doc.setLegend(Legend::Allergens, {{"A", "Glutenhaltiges Getreide"},
                                      {"B", "Krebstiere"},
                                      {"C", "Eier"},
                                      {"D", "Fische"},
                                      {"E", "Erdnüsse"},
                                      {"F", "Sojabohnen"},
                                      {"G", "Milch"}});
    const int kat = doc.addCategory(QStringLiteral("Vorspeisen"));
    // The markers "(2)" and "(C; G)" leave the name and come out as "Zusatzstoffe: mit Farbstoff"
    // and "Enthält: Eier, Milch".
    TProduktRec& soup = AddProduct(doc, kat, u"Suppe (2) (C; G)", 4.5);
    // The "\r\n" in the description is expected as "<br>\n" in the page.
    soup.description = NewText(u"Mit Croûtons\r\nund Kräutern");
    soup.quantity = NewText(u"0,25 l");
    // A price of -1 is expected as a free-text paragraph without number or price; a price of 0 is
    // expected as "Preis auf Anfrage".
    AddProduct(doc, kat, u"Nur für Gruppen", -1);
    AddProduct(doc, kat, u"Tagesgericht", 0).number = 12;
    AddProduct(doc, kat, u"Brot", 2.9);
}

TEST(WebPage, HoldsTheMenuAsTheCardWritesIt) {
    GermanLocale german;
    MenuDocument doc;
    fillSmallMenu(doc);
    const QString html = QString::fromUtf8(WebPageHtml(doc));
    // Default options give the page the language code "de".
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>\n<html lang=\"de\">"));
    EXPECT_TRUE(html.contains("<title>Gasthof zur Post</title>"));
    // Either form of the heading is accepted, with or without the class "left".
    EXPECT_TRUE(html.contains("<h1>Gasthof zur Post</h1>") ||
                html.contains("<h1 class=\"left\">Gasthof zur Post</h1>"));
    for (const char* landmark : {"<header>", "<nav ", "<main>", "<footer>"})
        EXPECT_TRUE(html.contains(landmark)) << landmark;
    EXPECT_TRUE(html.contains("Täglich ab 11 Uhr"));
    EXPECT_TRUE(html.contains("Alle Preise inkl. MwSt."));
    EXPECT_TRUE(html.contains(">Vorspeisen</h2>"));
    // Name without its markers, the automatic number after the explicit 12
    // is taken, quantity, the card's price, the markers written out.
    EXPECT_TRUE(html.contains("<span class=\"number\">1.</span> <span class=\"name\">Suppe</span> "
                              "<span class=\"quantity\">0,25 l</span> "
                              "<span class=\"price\">4,50 €</span>"))
        << html.toStdString();
    EXPECT_TRUE(html.contains("Mit Croûtons<br>\nund Kräutern"));
    EXPECT_TRUE(html.contains("<p class=\"additives\">Zusatzstoffe: mit Farbstoff</p>"));
    EXPECT_TRUE(html.contains("<p class=\"contains\">Enthält: Eier, Milch</p>"));
    EXPECT_TRUE(html.contains("<li data-allergens=\"2 6\">"));
    EXPECT_TRUE(html.contains("<p class=\"free\">Nur für Gruppen</p>"));
    EXPECT_TRUE(html.contains("<span class=\"number\">12.</span> <span class=\"name\">"
                              "Tagesgericht</span> <span class=\"price\">Preis auf Anfrage"));
    EXPECT_TRUE(html.contains("<span class=\"number\">2.</span> <span class=\"name\">Brot</span> "
                              "<span class=\"price\">2,90 €</span>"));
    // The filter offers the allergens that products name, hidden until its
    // script shows it; the page needs nothing from elsewhere.
    EXPECT_TRUE(html.contains("<form id=\"filter\" hidden>"));
    EXPECT_TRUE(html.contains("<input type=\"checkbox\" value=\"6\"> Milch</label>"));
    EXPECT_FALSE(html.contains("Krebstiere</label>"));
    EXPECT_FALSE(html.contains("http:") || html.contains("https:") || html.contains(" src="));
    // Exactly one script is expected: the one that shows the allergen filter.
    EXPECT_EQ(html.count("<script"), 1);

    TWebPageOptions english;
    // Index 1 gives "en"; index 12 is expected to give "de" further down.
    english.language = WebLanguageCode(1);
    english.allergenFilter = false;
    const QString plain = QString::fromUtf8(WebPageHtml(doc, english));
    EXPECT_TRUE(plain.contains("<html lang=\"en\">"));
    // With the filter switched off, the page has neither its script nor its form.
    EXPECT_FALSE(plain.contains("<script") || plain.contains("id=\"filter\""));
    EXPECT_EQ(WebLanguageCode(12), "de");

    // tidy checks the German page with the filter, not the English one.
    const auto [code, messages] = tidyCheck(html.toUtf8());
    EXPECT_EQ(code, 0) << messages.toStdString();
}

TEST(WebPage, EscapesEveryText) {
    // Each case pairs a UTF-16 input with the UTF-8 bytes expected after escaping: the control
    // characters U+0001 and U+0085, the noncharacter U+FFFE and the lone surrogate are dropped,
    // while the character outside the BMP passes as its four UTF-8 bytes.
    const struct {
        const char16_t* text;
        const char* escaped;
    } cases[] = {
        {u"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {u"Fish & Chips", "Fish &amp; Chips"},
        {u"\"Haus\" 'Art'", "&quot;Haus&quot; &#39;Art&#39;"},
        {u"a\u0001b\u0085c\uFFFEd", "abcd"},
        {u"x\xD800y", "xy"},
        {u"Tee \U0001F375", "Tee \xF0\x9F\x8D\xB5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlEscaped(QStringView(c.text)).toUtf8(), QByteArray(c.escaped)) << c.escaped;
}

// Markup in every text of a menu of 5,000 products: it all comes out as text,
// and tidy still finds the page sound.
TEST(WebPage, HostileMenuStaysTextAndValid) {
    MenuDocument doc;
    FillGeneratedMenu(doc, 5000, 26);
    // The text tries to close a list, start a script, add an image with a handler and leave a bare
    // ampersand.
    const QString evil =
        QStringLiteral("</ul><script>alert(\"x\")</script><img src=x onerror='y'>&");
    doc.setText(TextSetting::Heading, evil);
    doc.setText(TextSetting::Footer, evil);
    doc.setText(TextSetting::HeaderLine, evil);
    doc.setText(TextSetting::Currency, QStringLiteral("<b>€</b>"));
    doc.setLegend(Legend::Allergens, {{"A", evil}});
    doc.setCategoryName(0, evil);
    // The marker "(A)" ties the product to allergen A, whose legend text is the hostile one, so
    // "Enthält: " is followed by its escaped form.
    TProduktRec& p = AddProduct(doc, 0, evil + QStringLiteral(" (A)"), 3);
    p.description = NewText(evil);
    p.quantity = NewText(evil);
    const QString html = QString::fromUtf8(WebPageHtml(doc));
    // Only the page's own filter script may remain.
    EXPECT_EQ(html.count("<script"), 1);
    EXPECT_FALSE(html.contains("<img") || html.contains("<b>"));
    const QString shown = HtmlEscaped(evil);
    // The hostile text is put into eight texts: heading, footer, header line, legend, category,
    // name, description and quantity.
    EXPECT_GE(html.count(shown), 8);
    EXPECT_TRUE(html.contains("Enthält: " + shown));
    const auto [code, messages] = tidyCheck(html.toUtf8());
    // Messages are cut to 2000 characters, since a page of 5,000 products can draw long output.
    EXPECT_EQ(code, 0) << messages.left(2000).toStdString();
}

// The command line writes the sample menu's page, which tidy accepts.
TEST(WebPage, CommandLineWritesTheSampleMenu) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath("karte.html");
    QString error;
    // MENOLUX_EXAMPLES must expand to a string literal so that it joins "/sample.mnx" at compile
    // time.
    ASSERT_EQ(RunHeadless(ParseCommandLine({"--export-html", out, MENOLUX_EXAMPLES "/sample.mnx"}),
                          &error),
              0)
        << error.toStdString();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray html = f.readAll();
    EXPECT_TRUE(html.contains("<main>"));
    const auto [code, messages] = tidyCheck(html);
    EXPECT_EQ(code, 0) << messages.toStdString();

    // The parser refuses --page together with --export-html, and an --export-html without an input
    // file gives Mode::Error.
    EXPECT_EQ(ParseCommandLine({"--export-html", out, "--page", "2", "a.mnx"}).error,
              "--page does not go with --export-html");
    EXPECT_EQ(ParseCommandLine({"--export-html", out}).mode, TCommandLine::Mode::Error);
}

} // namespace
