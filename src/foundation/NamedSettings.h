#pragma once

#include <QString>
#include <QStringView>

#include "foundation/Price.h"

class MenuDocument;

// The settings a menu keeps as named values (MenuDocument::namedValues), each
// read and written through the functions here. A menu opened from a file
// that lacks a value behaves as such files always did; a menu made from
// scratch starts with the values of SetNewMenuDefaults.

// "price.decimal": the separator the card writes its prices with, "," or ".".
inline constexpr QStringView DecimalSeparatorKey = u"price.decimal";

// The menu's decimal separator; the user's locale's when it sets none (or
// one this program does not know).
DecimalSeparator MenuDecimalSeparator(const MenuDocument& doc);
// The stored value of a separator: "," or "."; empty for the locale's.
QString DecimalSeparatorValue(DecimalSeparator separator);

// A price as the menu's card writes it: with or without decimals as the menu
// says, its decimal separator, a space and its currency.
QString CardPrice(const MenuDocument& doc, double price);

// The values a menu made from scratch starts with: prices with a decimal
// comma when the interface speaks German, else with a point.
void SetNewMenuDefaults(MenuDocument& doc, bool germanInterface);
