#pragma once

#include <QList>
#include <QString>

#include "foundation/Markers.h"

class MenuDocument;

// What a guest or a food inspector would object to on a menu card: markers
// that state nothing or the wrong thing, legend entries no product cites,
// drinks without their quantity, prices that are no final prices, and
// products without a price.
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
};

// Every finding of the menu's categories and legends, product by product in
// menu order, then the legend entries. The product database is not printed
// and not checked.
QList<TMenuFinding> CheckMenu(MenuDocument& doc);

// One finding as one line for the user, German through the translation
// table: where it is ("Kategorie „Suppen“, Produkt 2 „Tomatensuppe (A)“")
// and what is wrong.
QString FindingText(MenuDocument& doc, const TMenuFinding& finding);
