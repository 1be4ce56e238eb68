#pragma once

#include <QList>
#include <QString>

#include "foundation/Markers.h"
#include "layout/PageSetup.h"

class MenuDocument;

// What a guest or a food inspector would object to on a menu card: markers
// that state nothing or the wrong thing, legend entries no product cites,
// drinks without their quantity, prices that are no final prices, products
// without a price; and on the pages laid out, texts over one another or
// beyond the printable room, headings left at a page foot and names not
// printed whole.
struct TMenuFinding {
    enum class Kind {
        UnknownCode,  // a marker code that no legend entry has
        EmptyEntry,   // a marker code whose legend entry has no text
        RepeatedCode, // the same code twice in one marker
        SecondMarker, // two markers of one kind in one name
        UnusedEntry,  // a printed legend entry that no product cites
        NoQuantity,   // a drink without quantity among drinks with one
        PriceInText,  // "ab", "ca." or a range of prices in a name or description
        NoPrice,      // priced 0: on request
        // Found on the laid-out pages:
        Overlap,       // the text `detail` and the text `other` overlap
        Outside,       // the text `detail` leaves the printable room
        HeadingAtFoot, // the category's heading ends a page
        NameCut,       // the product's name is not printed whole
    };
    Kind kind = Kind::UnknownCode;
    // The legend of the code, marker or entry (the first five kinds).
    Legend legend = Legend::Additives;
    // The product: category and position in it, from 0, and its name. For an
    // unused legend entry, category is -1 and `position` is the entry's.
    int category = -1;
    int position = -1;
    QString name;
    // The code, the legend entry's text or the words found, as the kind needs.
    QString detail;
    // The findings on the pages: the page, from 1 (0 for the others), and
    // for an overlap the other text. Their category and position are -1 for
    // the heading of the menu and for the footer, legends and header line;
    // a category heading has position -1.
    int page = 0;
    QString other;
};

// Every finding of the menu's categories and legends, product by product in
// menu order, then the legend entries, then the findings on the pages of the
// menu laid out for `paper`, page by page. The product database is not
// printed and not checked.
QList<TMenuFinding> CheckMenu(MenuDocument& doc, const TPageSetup& paper = A4PageSetup());
// The findings on the pages of the menu laid out for `paper`, page by page:
// one of each kind per product (or category, or text of the page furniture).
QList<TMenuFinding> CheckPages(MenuDocument& doc, const TPageSetup& paper);

// One finding as one line for the user, German through the translation
// table: where it is ("Kategorie „Suppen“, Produkt 2 „Tomatensuppe (A)“",
// "Seite 2, Kategorie „Suppen“, Produkt 2 „Tomatensuppe (A)“") and what is
// wrong.
QString FindingText(MenuDocument& doc, const TMenuFinding& finding);
