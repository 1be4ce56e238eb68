/*
 * Built-in tables of text, flag and number settings. Each SettingInfo overload indexes its static
 * table by the enum value, so the entries must stay in the enum's order.
 */
#include "foundation/Settings.h"

const TextSettingInfo& SettingInfo(TextSetting s) {
    static const TextSettingInfo infos[TextSettingCount] = {
        {"CaptionEd", QStringLiteral("Speisekarte")},
        {"FussEd", QStringLiteral("Unsere Preise beinhalten Bedienungsgeld und die ges. "
                                  "Mehrwertsteuer")},
        {"KopfEd", QString()},
        {"WaehrEd", QStringLiteral("€")},
        {"FilenameEdit2", QStringLiteral("paper.jpg")},
    };
    // There is no bounds check: `s` must be a real enumerator below TextSettingCount.
    return infos[int(s)];
}

const FlagSettingInfo& SettingInfo(FlagSetting s) {
    static const FlagSettingInfo infos[FlagSettingCount] = {
        {"RahmenCheck", true},     {"CapsCheck", true},           {"ZentrCheck", true},
        {"NoKommaCheck", false},   {"NewPageForKatCheck", false}, {"NoPointsCheck", false},
        {"CenterKatCheck", false}, {"OnlyContainedCheck", true},  {"SVerh2Check", true},
        {"GrayScaleCheck", false}, {"LightenCheck", true},
    };
    return infos[int(s)];
}

const NumberSettingInfo& SettingInfo(NumberSetting s) {
    // In every row the second value lies between the third and the fourth, for example 50 within 1
    // to 100 and 0 within -100 to 200.
    static const NumberSettingInfo infos[NumberSettingCount] = {
        {"LinksEd", 25, 0, 1000, 1, 2},     {"ObenEd", 25, 0, 1000, 1, 2},
        {"RechtsEd", 25, 0, 1000, 1, 2},    {"UntenEd", 25, 0, 1000, 1, 2},
        {"BreitEd2", 23, 1, 10000, 0.1, 2}, {"HochEd2", 10, 1, 10000, 0.1, 2},
        {"HellEd", 50, 1, 100, 1, 0},       {"SatEd", 0, -100, 200, 1, 0},
    };
    return infos[int(s)];
}
