#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringView>

class MenuDocument;

// The menu as one self-contained web page: HTML5 with its styles inline,
// nothing loaded from elsewhere, readable without script from phone width to
// desktop and printable. Heading, header and footer texts, the categories as
// headings and their products as lists (number, name without its markers,
// description, quantity, price as the card writes it, and the additives and
// allergens the markers name, written out), the legends at the end. A small
// script, which the page does not need, offers to hide the products that
// contain chosen allergens.

struct TWebPageOptions {
    // The page's language (the lang attribute), such as "de".
    QString language = QStringLiteral("de");
    // The background texture, embedded as an image; none when null.
    QImage texture;
    // The allergen filter and its script.
    bool allergenFilter = true;
};

// The page in UTF-8.
QByteArray WebPageHtml(const MenuDocument& doc, const TWebPageOptions& options = {});

// `text` with &, <, >, " and ' written as character references and the
// characters HTML does not allow (control characters other than tab and line
// breaks, noncharacters, unpaired surrogates) left out.
QString HtmlEscaped(QStringView text);

// The language code of a column of the translation table (0 German, 1
// English, 2 French, 3 Dutch, 4 Swedish); "de" for the columns without a
// language of their own.
QString WebLanguageCode(int column);
