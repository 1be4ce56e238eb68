/*
 * Derives values from a stored font setting: the negative pixel height, a QFont for drawing, the
 * default of each font role from a table indexed by the role, and the role's dialog name.
 */
#include "foundation/FontSetting.h"

#include <cmath>

int32_t TFontSetting::height() const {
    // At 12 points and 96 ppi: 12 × 96 / 72 = 16, giving -16. At 10 points, 13.33 rounds to 13,
    // giving -13.
    return -int32_t(std::lround(double(size) * pixelsPerInch / 72.0));
}

QFont TFontSetting::toQFont() const {
    QFont f(name);
    // A size of zero or less is drawn at 1 point, since Qt ignores a point size that is not
    // positive.
    f.setPointSize(size > 0 ? size : 1);
    f.setBold(style & Bold);
    f.setItalic(style & Italic);
    f.setUnderline(style & Underline);
    f.setStrikeOut(style & StrikeOut);
    // Only a fixed pitch is passed on; the other pitches leave the QFont at its default.
    if (pitch == FixedPitch)
        f.setFixedPitch(true);
    return f;
}

TFontSetting DefaultFont(FontRole role) {
    struct Default {
        const char* face;
        int32_t size;
        uint8_t style;
    };
    // Rows are indexed by int(role), so their order must follow FontRole.
    static constexpr Default Defaults[FontCount] = {
        {"Times New Roman", 24, TFontSetting::Bold},
        {"Times New Roman", 14, TFontSetting::Bold},
        {"Times New Roman", 12, TFontSetting::Bold},
        {"Times New Roman", 12, TFontSetting::Italic},
        {"Times New Roman", 12, 0},
        {"Courier New", 12, 0},
        {"Times New Roman", 12, TFontSetting::Italic},
        {"Times New Roman", 9, 0},
        {"Times New Roman", 9, 0},
    };
    const Default& d = Defaults[int(role)];
    TFontSetting f;
    f.name = QString::fromLatin1(d.face);
    f.size = d.size;
    f.style = d.style;
    return f;
}

QString FontRoleName(FontRole role) {
    // The role's index plus one, so Heading gives "FontDialog1".
    return QStringLiteral("FontDialog%1").arg(int(role) + 1);
}
