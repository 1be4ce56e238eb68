#pragma once

#include <optional>

#include <QString>
#include <QStringView>

#include "foundation/FontSetting.h"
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

// The typesetting improvements, each a switch kept as a named value ("1" on,
// "0" off). Off when a menu lacks it, so a menu from an older file lays out
// as it always did; on in a menu made from scratch.
enum class TypesetSwitch {
    KeepWithNext,   // a category heading (and its free text) never ends a page
    FittingNames,   // names wrap within their column instead of running under the price
    Hyphenation,    // words wider than their line break at German hyphenation points
    LegendHeadings, // "Zusatzstoffe:" / "Allergene:" before the legends, in a font of their own
    AlignedColumns, // numbers, prices and leaders aligned
};
constexpr int TypesetSwitchCount = 5;

struct TypesetSwitchInfo {
    QStringView key;        // the named value
    const char* objectName; // its check box on the tab "Layout"
    const char* caption;    // the check box's German caption
};
const TypesetSwitchInfo& SwitchInfo(TypesetSwitch s);
bool SwitchOn(const MenuDocument& doc, TypesetSwitch s);
// The value a switch is stored with.
QString SwitchValue(bool on);

// "font.legends": the font of the legends (drawn with it while the legends
// have their headings); the footer's when the menu sets none or one that
// does not read.
inline constexpr QStringView LegendFontKey = u"font.legends";

// A font setting as the text of a named value: size, style, colour (eight
// hexadecimal digits), character set, pitch, pixels per inch and face, joined
// by ";", the face last ("9;0;ff000008;0;0;96;Times New Roman").
QString FontSettingValue(const TFontSetting& font);
// The font setting that FontSettingValue wrote; none for any other text.
std::optional<TFontSetting> ParseFontSetting(QStringView value);
// The legends' font: the menu's own, else the footer's.
TFontSetting LegendFont(const MenuDocument& doc);

// "web.address": the address of the menu's web page, which its QR code
// names; none set or empty when the menu has none.
inline constexpr QStringView WebAddressKey = u"web.address";
// The menu's web address without spaces around it; empty for none.
QString MenuWebAddress(const MenuDocument& doc);

// "layout.qrCode": the QR code of the web address small in the lower right
// corner of the last page ("1" on, "0" off). Off when a menu lacks it, so a
// menu from an older file lays out as it always did, and in a menu made from
// scratch, which has no address yet.
inline constexpr QStringView QrCodeKey = u"layout.qrCode";
// The check box of the switch on the tab "Layout" and its German caption.
inline constexpr const char* QrCodeCheckName = "QRCodeCheck";
inline constexpr const char* QrCodeCheckCaption = "QR-Code auf der letzten Seite";
// Whether the switch is on (whatever the address).
bool QrCodeSwitchOn(const MenuDocument& doc);
// Whether the card carries the QR code: the switch is on and the menu has an
// address.
bool QrCodeOnCard(const MenuDocument& doc);

// A price as the menu's card writes it: with or without decimals as the menu
// says, its decimal separator, a space and its currency.
QString CardPrice(const MenuDocument& doc, double price);

// The values a menu made from scratch starts with: prices with a decimal
// comma when the interface speaks German, else with a point; every
// typesetting switch on; legends in a legible font of their own. The QR code
// stays off.
void SetNewMenuDefaults(MenuDocument& doc, bool germanInterface);
