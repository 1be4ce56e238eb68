#pragma once

#include <functional>

#include <QString>

#include "foundation/MenuDocument.h"
#include "layout/Canvas.h"
#include "layout/PageSetup.h"

// The price list for the entrance: the menu's heading, then every category
// with the names, quantities and prices of its products (no descriptions, no
// free texts), in the card's fonts and number format, within the menu's
// margins, on as many pages of `paper` as it takes.
//
// The list is laid out in the device pixels it is drawn in (the paper's
// resolution), so what is measured is what is drawn: a name too long for its
// column is wrapped (between words, or between characters for a word wider
// than the column), and no text runs into another or off the page.

// A price as the card writes it: "Preis auf Anfrage" for 0, otherwise the
// number in the card's format and the menu's currency. Every price of the
// list is written here.
QString PriceListPrice(const MenuDocument& doc, double price);

// Draws every page of the price list onto `canvas` at the paper's resolution,
// page 1 first. Before each further page `startPage` gets its number and
// starts a new sheet; false stops the output. Returns the number of pages,
// negated when `startPage` stopped it.
int PaintPriceList(const MenuDocument& doc, TCanvas& canvas, const TPageSetup& paper,
                   const std::function<bool(int)>& startPage);
