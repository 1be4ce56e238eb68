#pragma once

#include <QString>

// A change of many prices at once: by a percentage or an amount, up or
// down, then rounded to prices a card shows. Prices on request (0) and free
// texts (negative) are never changed.
struct TPriceChange {
    enum class By { Percent, Amount };
    enum class Rounding {
        None,   // to the cent
        Tenths, // to the nearest multiple of 0,10
        Halves, // to the nearest price ending in ,50 or ,00
        Ninety, // to the nearest price ending in ,90
        Whole,  // to whole euros
    };
    By by = By::Percent;
    double value = 0; // percent or amount; negative goes down
    Rounding rounding = Rounding::None;
};

// The price after `change`. A price of 0 or below stays as it is. A change
// that would take a price to 0 or below gives the smallest price the
// rounding allows (0,01, 0,10, 0,50, 0,90 or 1), so that no product turns
// into "price on request" or a free text. Halfway cases go up. A price that
// is, or would become, 10^13 or more stays as it is.
double RepricedPrice(double price, const TPriceChange& change);

// The change for the command line's --reprice value: a percentage ("10%",
// "-5 %") or an amount ("0.50", "-1", "1,20"); false for anything else.
bool ParsePriceChange(const QString& text, TPriceChange* change);

// The rounding for the command line's --round value: "none", "0.1", "0.5",
// "0.9" or "1"; false for anything else.
bool ParseRounding(const QString& text, TPriceChange::Rounding* rounding);
