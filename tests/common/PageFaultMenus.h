#pragma once

#include <QList>
#include <QString>

#include "checking/LayoutCheck.h"
#include "common/AddProduct.h"
#include "foundation/MenuDocument.h"
#include "layout/PageSetup.h"

// Small menus, laid out as files without the typesetting switches lay them
// out, each breaking one rule of a clean page (checking/LayoutCheck.h).

// A description in type three times the names' size: the next product is set
// below the description's last line by the height of a name line, and runs
// into it.
inline void LargeDescription(MenuDocument& doc) {
    TFontSetting large = doc.font(FontRole::Description);
    large.size = 3 * doc.font(FontRole::ProductName).size;
    doc.setFont(FontRole::Description, large);
    const int k = doc.addCategory(QStringLiteral("Suppen"));
    SetText(AddProduct(doc, k, u"Brühe", 3).description, u"klar");
    AddProduct(doc, k, u"Gulasch", 5);
}

// A heading wider than the room between the margins of an A4 page.
inline void WideHeading(MenuDocument& doc) {
    doc.setText(TextSetting::Heading,
                QStringLiteral("Speisekarte des Gasthauses zur Linde am Marktplatz"));
    AddProduct(doc, doc.addCategory(QStringLiteral("Suppen")), u"Brühe", 3);
}

// Page 1 of A4 filled so far that the heading of "Hauptgerichte" fits at its
// foot and its first product does not.
inline void HeadingAtFoot(MenuDocument& doc) {
    TFontSetting big = doc.font(FontRole::CategoryName);
    big.size = 28;
    doc.setFont(FontRole::CategoryName, big);
    const int first = doc.addCategory(QStringLiteral("Vorspeisen"));
    const int second = doc.addCategory(QStringLiteral("Hauptgerichte"));
    SetText(AddProduct(doc, second, u"Schnitzel", 12).description, u"mit Pommes");
    // Fill until the heading of the second category is the last text of page
    // 1: the layout decides with the installed fonts.
    for (int n = 0; n < 200; ++n) {
        AddProduct(doc, first, u"Salat", 5);
        QList<TPlacedPage> pages;
        CheckLayout(doc, A4PageSetup(), &pages);
        if (pages.size() > 1 && !FindHeadingAtFoot(pages[0], &pages[1]).isEmpty())
            return;
    }
}

// A name of one word far wider than an A6 page: it runs off the sheet.
inline void NameOverTheEdge(MenuDocument& doc) {
    AddProduct(doc, doc.addCategory(QStringLiteral("Suppen")), QString(120, u'W'), 3);
}
