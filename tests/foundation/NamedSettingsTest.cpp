#include <optional>

#include <gtest/gtest.h>

#include "foundation/MenuDocument.h"
#include "foundation/NamedSettings.h"

namespace {

// A font setting goes into its text and comes back whole, the face last
// (so that it may hold ";"), the colour as eight hexadecimal digits.
TEST(FontSettingValue, RoundTrip) {
    TFontSetting serif = DefaultFont(FontRole::Legend);
    EXPECT_EQ(FontSettingValue(serif), "9;0;ff000008;0;0;96;Times New Roman");
    TFontSetting odd;
    odd.name = QStringLiteral("Schrift; mit Strichpunkt");
    odd.size = 2147483647;
    odd.style = TFontSetting::Bold | TFontSetting::Italic | TFontSetting::Underline |
                TFontSetting::StrikeOut;
    odd.color = 0x00123456;
    odd.charset = 255;
    odd.pitch = TFontSetting::FixedPitch;
    odd.pixelsPerInch = 0;
    TFontSetting faceless = serif;
    faceless.name.clear();
    for (const TFontSetting& f : {serif, odd, faceless}) {
        const QString text = FontSettingValue(f);
        EXPECT_EQ(ParseFontSetting(text), f) << text.toStdString();
    }
    // A font of an older file may hold what the text does not: it is written
    // as the nearest font the text holds, so that a chosen font takes effect.
    TFontSetting legacy = serif;
    legacy.size = -3;
    legacy.style = 0xF0 | TFontSetting::Bold;
    legacy.pixelsPerInch = -5;
    TFontSetting nearest = serif;
    nearest.size = 1;
    nearest.style = TFontSetting::Bold;
    nearest.pixelsPerInch = 0;
    EXPECT_EQ(ParseFontSetting(FontSettingValue(legacy)), nearest);
}

// Anything else is no font, and the legends keep the footer's.
TEST(FontSettingValue, RefusesWhatItDoesNotWrite) {
    const char* const garbage[] = {
        "",
        "zwölf",
        "9;0;ff000008;0;0;96",        // no face
        "0;0;ff000008;0;0;96;Arial",  // no size
        "-9;0;ff000008;0;0;96;Arial", // signs
        "+9;0;ff000008;0;0;96;Arial",
        " 9;0;ff000008;0;0;96;Arial",        // blanks
        "9;16;ff000008;0;0;96;Arial",        // a style beyond the four
        "9;0;ff0008;0;0;96;Arial",           // a short colour
        "9;0;ff00000g;0;0;96;Arial",         // not hexadecimal
        "9;0;ff000008;256;0;96;Arial",       // a character set beyond a byte
        "9;0;ff000008;0;0;2147483648;Arial", // beyond 32 bits
        "99999999999;0;ff000008;0;0;96;Arial",
        "9,0,ff000008,0,0,96,Arial",
    };
    MenuDocument doc;
    for (const char* text : garbage) {
        const QString value = QString::fromUtf8(text);
        EXPECT_EQ(ParseFontSetting(value), std::nullopt) << text;
        doc.setNamedValue(LegendFontKey.toString(), value);
        EXPECT_EQ(LegendFont(doc), doc.font(FontRole::Legend)) << text;
    }
    doc.setNamedValue(LegendFontKey.toString(), std::nullopt);
    EXPECT_EQ(LegendFont(doc), doc.font(FontRole::Legend));
}

// A menu made from scratch sets its legends at nine points; one without the
// value uses the footer's font.
TEST(LegendFont, NewMenusReadWell) {
    MenuDocument doc;
    TFontSetting small = doc.font(FontRole::Legend);
    small.size = 6;
    doc.setFont(FontRole::Legend, small);
    EXPECT_EQ(LegendFont(doc), small);
    SetNewMenuDefaults(doc, true);
    EXPECT_EQ(LegendFont(doc).size, 9);
    EXPECT_EQ(LegendFont(doc).name, small.name);
}

} // namespace
