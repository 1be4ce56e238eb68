/*
 * Builds one self-contained HTML page from a menu document, with its stylesheet, an optional tiled
 * texture and an optional allergen filter embedded. WebPageHtml first scans every product for
 * explicit numbers. A single pass over the categories then builds the navigation list and the
 * section body together, noting which allergens occur. Head, header, navigation, filter form,
 * body, footer legends and script are then joined in page order. The filter form and its script
 * appear only when the options ask for them and at least one product lists an allergen. Every
 * document text goes through HtmlEscaped before it enters the markup.
 */
#include "web/WebPage.h"

#include <QBuffer>
#include <QList>
#include <QLocale>
#include <QSet>

#include "foundation/DynaArray.h"
#include "foundation/Markers.h"
#include "foundation/MenuDocument.h"
#include "foundation/NamedSettings.h"
#include "foundation/ProduktRec.h"
#include "foundation/Texts.h"

namespace {

// Product `j` of `products`, read without moving the array's position.
const TProduktRec& productAt(const TDynaArray& products, uint32_t j) {
    // Reads by offset from poi() with stride size(), so it depends on the array's elements lying
    // contiguously.
    return *reinterpret_cast<const TProduktRec*>(static_cast<const char*>(products.poi()) +
                                                 std::size_t(j) * products.size());
}

// Keeps tab, LF and CR, and rejects the other C0 controls, DEL and the C1 range. It also rejects
// the noncharacters U+FDD0..U+FDEF and any code point whose low 16 bits are FFFE or FFFF, in any
// plane: 0x1FFFF & 0xFFFE is 0xFFFE.
bool allowedInHtml(char32_t c) {
    if (c == u'\t' || c == u'\n' || c == u'\r')
        return true;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return false;
    if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE)
        return false;
    return true;
}

// `text` escaped, its line breaks (CR LF, LF or CR) written as <br>.
QString escapedLines(QStringView text) {
    // Escaping comes first so the inserted <br> stays markup. CR LF is folded before lone CR so
    // one break gives one <br>: "a\r\nb\rc" becomes "a<br>\nb<br>\nc".
    QString out = HtmlEscaped(text);
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    out.replace(QStringLiteral("\n"), QStringLiteral("<br>\n"));
    return out;
}

// The legend entries that `positions` name, as words ("Eier, Milch"); an
// entry without text is named by its code.
QString legendWords(const MenuDocument& doc, Legend kind, const QList<int>& positions) {
    QStringList words;
    const QList<TLegendEntry>& legend = doc.legend(kind);
    for (int pos : positions) {
        // value() gives an empty entry for a position outside the legend, so such a position falls
        // back to its marker code.
        const QString text = legend.value(pos).text.trimmed();
        words.append(text.isEmpty() ? MarkerCode(kind, pos) : text);
    }
    // The joined words are escaped as a whole, marker codes included.
    return HtmlEscaped(words.join(QStringLiteral(", ")));
}

// The print rules hide the navigation and the filter, and keep a heading with its list and each
// product in one piece.
const char* const PageStyle =
    "*{box-sizing:border-box}\n"
    "html{-webkit-text-size-adjust:100%;text-size-adjust:100%}\n"
    "body{margin:0;padding:0;color:#1a1a1a;background-color:#f6f3ec;"
    "font-family:Georgia,\"Times New Roman\",\"Liberation Serif\",serif;font-size:1.05rem;"
    "line-height:1.45;overflow-wrap:anywhere;word-break:normal}\n"
    ".page{max-width:46rem;margin:0 auto;padding:1rem 1rem 2rem;background:rgba(255,255,255,.9)}\n"
    "header{text-align:center;margin-bottom:1rem}\n"
    ".header-line{margin:0 0 .5rem;font-size:.95rem}\n"
    "h1{font-size:1.8rem;margin:.2rem 0;line-height:1.2}\n"
    "h1.left{text-align:left}\n"
    "nav ul{list-style:none;margin:0;padding:0;display:flex;flex-wrap:wrap;gap:.3rem .9rem;"
    "justify-content:center}\n"
    "a{color:#5a2d0c}\n"
    "h2{font-size:1.35rem;margin:1.6rem 0 .6rem;border-bottom:1px solid "
    "#b9a88c;padding-bottom:.2rem}\n"
    "h2.centred{text-align:center}\n"
    ".products{list-style:none;margin:0;padding:0}\n"
    ".products li{margin:0 0 .9rem}\n"
    ".line{display:flex;flex-wrap:wrap;align-items:baseline;gap:0 .6rem}\n"
    ".number{min-width:2.2em}\n"
    ".name{flex:1 1 10rem;font-weight:bold;min-width:0}\n"
    ".quantity{color:#444}\n"
    ".price{margin-left:auto;text-align:right;font-weight:bold}\n"
    ".description,.contains,.additives{margin:.15rem 0 0}\n"
    ".contains,.additives{font-size:.9rem;color:#444}\n"
    ".free{margin:.4rem 0 .9rem;font-style:italic}\n"
    "footer{margin-top:2rem;font-size:.9rem}\n"
    "footer h2{font-size:1.05rem}\n"
    "footer ul{margin:0;padding-left:1.2rem}\n"
    ".footer-line{text-align:center}\n"
    "#filter{margin:0 0 1rem;padding:.5rem .8rem;border:1px solid #b9a88c}\n"
    "#filter fieldset{border:0;margin:0;padding:0}\n"
    "#filter label{display:inline-block;margin:.2rem 1rem .2rem 0}\n"
    "@media (min-width:40rem){.page{padding:2rem 2.5rem 3rem}h1{font-size:2.2rem}}\n"
    "@media print{body{background:none;font-size:11pt}.page{max-width:none;padding:0;"
    "background:none}nav,#filter{display:none}a{color:inherit;text-decoration:none}"
    "h2{break-after:avoid}.products li{break-inside:avoid}}\n";

// Shows the allergen filter and hides the products that contain a chosen
// allergen. The page reads completely without it.
const char* const FilterScript =
    "(function(){var f=document.getElementById('filter');if(!f)return;f.hidden=false;"
    "var boxes=f.querySelectorAll('input');"
    "function apply(){var chosen=[];"
    "boxes.forEach(function(b){if(b.checked)chosen.push(b.value);});"
    "document.querySelectorAll('li[data-allergens]').forEach(function(li){"
    "var a=li.getAttribute('data-allergens').split(' ');"
    "li.hidden=chosen.some(function(c){return a.indexOf(c)>=0;});});}"
    "f.addEventListener('change',apply);apply();})();\n";

} // namespace

// Reserves an eighth extra for entities. Surrogate pairs are kept or dropped as a unit, lone
// surrogates and characters that allowedInHtml rejects are dropped, and the five markup characters
// become entities. The result can then stand in element text or in attribute values quoted with
// either quote.
QString HtmlEscaped(QStringView text) {
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high surrogate counts as a pair only when a low surrogate follows it inside the text.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text.at(i + 1));
            if (allowedInHtml(code)) {
                out += c;
                out += text.at(i + 1);
            }
            // The low half is skipped whether or not the pair was kept.
            ++i;
            continue;
        }
        // Reached for a high surrogate at the end or before a non-low unit, and for a stray low
        // surrogate.
        if (c.isSurrogate() || !allowedInHtml(c.unicode()))
            continue;
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        case u'\'':
            out += QStringLiteral("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Columns 0 to 4 have codes; any other column, the unnamed 5 to 19 and negatives included, gives
// "de".
QString WebLanguageCode(int column) {
    static const char* const codes[] = {"de", "en", "fr", "nl", "sv"};
    if (column < 0 || column >= int(std::size(codes)))
        return QStringLiteral("de");
    return QString::fromLatin1(codes[column]);
}

QByteArray WebPageHtml(const MenuDocument& doc, const TWebPageOptions& options) {
    const int additiveCount = int(doc.legend(Legend::Additives).size());
    const int allergenCount = int(doc.legend(Legend::Allergens).size());
    const QString heading = doc.text(TextSetting::Heading).trimmed();
    const QString headerLine = doc.text(TextSetting::HeaderLine).trimmed();
    const QString footer = doc.text(TextSetting::Footer).trimmed();
    // The language goes into the lang attribute, so it is escaped; empty means German.
    const QString language =
        options.language.isEmpty() ? QStringLiteral("de") : HtmlEscaped(options.language);

    // Automatic numbers follow the card: the numbers no product names
    // explicitly, in order.
    QSet<int32_t> used;
    // All explicit numbers on the card are collected before any output, so an automatic number
    // also avoids numbers that appear in later categories.
    for (int k = 0; k < doc.categoryCount(); ++k) {
        const TDynaArray& products = *doc.products(k);
        for (uint32_t j = 0; j < products.count(); ++j)
            if (productAt(products, j).number != 0)
                used.insert(productAt(products, j).number);
    }
    int32_t autoNumber = 0;
    // Returns the next counter value that no product names: with used {2, 3}, successive calls
    // give 1, then 4.
    auto nextNumber = [&] {
        do
            ++autoNumber;
        while (used.contains(autoNumber));
        return autoNumber;
    };

    QString body;
    body.reserve(256 + doc.categoryCount() * 128);
    // Indexed by allergen position, it decides later which checkboxes the filter shows.
    QList<bool> allergenUsed(allergenCount, false);
    bool anyAllergen = false;

    QString nav;
    for (int k = 0; k < doc.categoryCount(); ++k) {
        QString name = doc.categoryName(k);
        // Capitals follow the default locale's case rules.
        if (doc.flag(FlagSetting::CategoryCapitals))
            name = QLocale().toUpper(name);
        // The id, k1 for the first category, is shared by the navigation link and the section
        // heading it jumps to.
        const QString id = QStringLiteral("k%1").arg(k + 1);
        nav += QStringLiteral("<li><a href=\"#%1\">%2</a></li>\n").arg(id, HtmlEscaped(name));
        body += QStringLiteral("<section aria-labelledby=\"%1\">\n<h2 id=\"%1\"%2>%3</h2>\n")
                    .arg(id,
                         doc.flag(FlagSetting::CategoryHeadingCentred)
                             ? QStringLiteral(" class=\"centred\"")
                             : QString(),
                         HtmlEscaped(name));
        const TDynaArray& products = *doc.products(k);
        bool inList = false;
        for (uint32_t j = 0; j < products.count(); ++j) {
            const TProduktRec& p = productAt(products, j);
            // A negative price marks a free text. Closing the open list first keeps its paragraphs
            // out of the ul.
            if (p.price < 0) {
                // A free text stands between the lists.
                if (inList)
                    body += QStringLiteral("</ul>\n");
                inList = false;
                const QString text = TextOf(p.name).trimmed();
                const QString description = TextOf(p.description).trimmed();
                if (!text.isEmpty())
                    body += QStringLiteral("<p class=\"free\">") + escapedLines(text) +
                            QStringLiteral("</p>\n");
                if (!description.isEmpty())
                    body += QStringLiteral("<p class=\"free\">") + escapedLines(description) +
                            QStringLiteral("</p>\n");
                continue;
            }
            // The list opens only at the first product, so a category of free texts alone has no
            // empty ul.
            if (!inList)
                body += QStringLiteral("<ul class=\"products\">\n");
            inList = true;
            const TNameMarkers markers =
                SplitNameMarkers(TextOf(p.name), additiveCount, allergenCount);
            body += QStringLiteral("<li");
            // The space-separated positions in data-allergens are what the script compares with
            // the checkbox values. A position outside the legend is written but not marked as
            // used, so no checkbox matches it.
            if (!markers.allergens.isEmpty()) {
                QStringList codes;
                for (int a : markers.allergens) {
                    codes.append(QString::number(a));
                    if (a >= 0 && a < allergenCount)
                        allergenUsed[a] = true;
                }
                anyAllergen = true;
                body += QStringLiteral(" data-allergens=\"") + codes.join(u' ') + u'"';
            }
            body += QStringLiteral("><div class=\"line\">");
            // A negative number shows no number at all; zero takes the next automatic one. With
            // products numbered 0, 2 and 0, the page shows 1, 2 and 3.
            if (p.number >= 0) {
                const int32_t shown = p.number != 0 ? p.number : nextNumber();
                body += QStringLiteral("<span class=\"number\">%1.</span> ").arg(shown);
            }
            const QString shownName = HtmlEscaped(markers.text.trimmed());
            if (!shownName.isEmpty())
                body +=
                    QStringLiteral("<span class=\"name\">") + shownName + QStringLiteral("</span>");
            const QString quantity = TextOf(p.quantity).trimmed();
            if (!quantity.isEmpty())
                body += QStringLiteral(" <span class=\"quantity\">") + HtmlEscaped(quantity) +
                        QStringLiteral("</span>");
            // A zero price shows message text 10; any other price is formatted by CardPrice.
            body += QStringLiteral(" <span class=\"price\">") +
                    HtmlEscaped(p.price == 0 ? GetMessageText(10) : CardPrice(doc, p.price)) +
                    QStringLiteral("</span></div>");
            const QString description = TextOf(p.description).trimmed();
            if (!description.isEmpty())
                body += QStringLiteral("\n<p class=\"description\">") + escapedLines(description) +
                        QStringLiteral("</p>");
            // The labels are German texts passed through TranslateText, so a table that lacks them
            // registers them.
            if (!markers.additives.isEmpty())
                body += QStringLiteral("\n<p class=\"additives\">") +
                        HtmlEscaped(TranslateText(QStringLiteral("Zusatzstoffe:"))) + u' ' +
                        legendWords(doc, Legend::Additives, markers.additives) +
                        QStringLiteral("</p>");
            if (!markers.allergens.isEmpty())
                body += QStringLiteral("\n<p class=\"contains\">") +
                        HtmlEscaped(TranslateText(QStringLiteral("Enthält:"))) + u' ' +
                        legendWords(doc, Legend::Allergens, markers.allergens) +
                        QStringLiteral("</p>");
            body += QStringLiteral("</li>\n");
        }
        if (inList)
            body += QStringLiteral("</ul>\n");
        body += QStringLiteral("</section>\n");
    }

    QString html;
    html.reserve(body.size() + nav.size() + 8192);
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"") + language +
            QStringLiteral("\">\n<head>\n<meta charset=\"utf-8\">\n"
                           "<meta name=\"viewport\" content=\"width=device-width, "
                           "initial-scale=1\">\n"
                           "<meta name=\"generator\" content=\"Menolux\">\n<title>");
    // Without a heading, the title falls back to the translated word for the menu.
    html += HtmlEscaped(heading.isEmpty() ? TranslateText(QStringLiteral("Speisekarte")) : heading);
    html += QStringLiteral("</title>\n<style>\n") + QString::fromLatin1(PageStyle);
    // The texture is scaled down to fit 600 pixels, keeping its shape, made opaque and encoded as
    // JPEG at quality 80. It is then embedded as a base64 data URL, so the page needs no other
    // file.
    if (!options.texture.isNull()) {
        // The texture as a JPEG of at most 600 pixels each way, tiled in the
        // card's tile size.
        QImage tile = options.texture;
        if (tile.width() > 600 || tile.height() > 600)
            tile = tile.scaled(600, 600, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        tile.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 80);
        const double w = doc.number(NumberSetting::TileWidth);
        const double h = doc.number(NumberSetting::TileHeight);
        html += QStringLiteral("body{background-image:url(data:image/jpeg;base64,") +
                QString::fromLatin1(jpeg.toBase64()) + QStringLiteral(")");
        // The tile size is set only when both dimensions are positive, in centimetres with six
        // significant digits; otherwise the browser tiles the image at its own size.
        if (w > 0 && h > 0)
            html += QStringLiteral(";background-size:%1cm %2cm")
                        .arg(QString::number(w, 'g', 6), QString::number(h, 'g', 6));
        html += QStringLiteral("}\n");
    }
    html += QStringLiteral("</style>\n</head>\n<body>\n<div class=\"page\">\n<header>\n");
    if (!headerLine.isEmpty())
        html += QStringLiteral("<p class=\"header-line\">") + escapedLines(headerLine) +
                QStringLiteral("</p>\n");
    if (!heading.isEmpty())
        html += QStringLiteral("<h1%1>").arg(doc.flag(FlagSetting::HeadingCentred)
                                                 ? QString()
                                                 : QStringLiteral(" class=\"left\"")) +
                escapedLines(heading) + QStringLiteral("</h1>\n");
    html += QStringLiteral("</header>\n");
    if (!nav.isEmpty())
        html += QStringLiteral("<nav aria-label=\"") +
                HtmlEscaped(TranslateText(QStringLiteral("Kategorien"))) +
                QStringLiteral("\">\n<ul>\n") + nav + QStringLiteral("</ul>\n</nav>\n");
    html += QStringLiteral("<main>\n");
    // The filter is requested by the options but is emitted only when some product lists an
    // allergen.
    const bool filter = options.allergenFilter && anyAllergen;
    if (filter) {
        // The form starts hidden and only the script reveals it, so without scripting the page
        // shows no controls that do nothing.
        html +=
            QStringLiteral("<form id=\"filter\" hidden>\n<fieldset>\n<legend>") +
            HtmlEscaped(TranslateText(QStringLiteral("Gerichte ohne diese Allergene zeigen:"))) +
            QStringLiteral("</legend>\n");
        // Checkboxes follow legend order and cover only the allergens that some product names.
        for (int a = 0; a < allergenCount; ++a)
            if (allergenUsed.at(a))
                html += QStringLiteral("<label><input type=\"checkbox\" value=\"%1\"> ").arg(a) +
                        legendWords(doc, Legend::Allergens, {a}) + QStringLiteral("</label>\n");
        html += QStringLiteral("</fieldset>\n</form>\n");
    }
    html += body;
    html += QStringLiteral("</main>\n<footer>\n");
    if (!footer.isEmpty())
        html += QStringLiteral("<p class=\"footer-line\">") + escapedLines(footer) +
                QStringLiteral("</p>\n");
    // Each legend lists only entries with text, under its code; a legend with no such entry gets
    // no heading at all.
    const struct {
        Legend kind;
        const char* title;
    } legends[] = {{Legend::Additives, "Zusatzstoffe"}, {Legend::Allergens, "Allergene"}};
    for (const auto& legend : legends) {
        QString items;
        const QList<TLegendEntry>& entries = doc.legend(legend.kind);
        for (int i = 0; i < entries.size(); ++i) {
            const QString text = entries.at(i).text.trimmed();
            if (!text.isEmpty())
                items += QStringLiteral("<li>") + HtmlEscaped(MarkerCode(legend.kind, i)) +
                         QStringLiteral(": ") + HtmlEscaped(text) + QStringLiteral("</li>\n");
        }
        if (!items.isEmpty())
            html += QStringLiteral("<h2>") +
                    HtmlEscaped(TranslateText(QString::fromUtf8(legend.title))) +
                    QStringLiteral("</h2>\n<ul>\n") + items + QStringLiteral("</ul>\n");
    }
    html += QStringLiteral("</footer>\n</div>\n");
    // The script comes after the form and the products, so that they exist when it runs.
    if (filter)
        html += QStringLiteral("<script>\n") + QString::fromLatin1(FilterScript) +
                QStringLiteral("</script>\n");
    html += QStringLiteral("</body>\n</html>\n");
    // Encoded as UTF-8 to match the charset the head declares.
    return html.toUtf8();
}
