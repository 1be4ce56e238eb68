#include "editing/LegendPresets.h"

#include "foundation/Texts.h"

namespace {

// The fourteen allergens of the EU list in its order, with the wording of
// the Austrian preset for each (empty rows of that preset are no allergen).
struct TAllergen {
    const char* eu;
    const char* austrian;
};
constexpr TAllergen Allergens[] = {
    {"Glutenhaltiges Getreide (Weizen, Roggen, Gerste, Hafer, Dinkel, Khorasan-Weizen)",
     "Glutenhaltiges Getreide"},
    {"Krebstiere", "Krebstiere"},
    {"Eier", "Ei"},
    {"Fische", "Fisch"},
    {"Erdnüsse", "Erdnuss"},
    {"Sojabohnen", "Soja"},
    {"Milch (einschließlich Laktose)", "Milch oder Laktose"},
    {"Schalenfrüchte (Mandeln, Haselnüsse, Walnüsse, Kaschunüsse, Pecannüsse, Paranüsse, "
     "Pistazien, Macadamianüsse)",
     "Schalenfrüchte"},
    {"Sellerie", "Sellerie"},
    {"Senf", "Senf"},
    {"Sesamsamen", "Sesam"},
    {"Schwefeldioxid und Sulfite (mehr als 10 mg/kg oder 10 mg/l)", "Sulfite"},
    {"Lupinen", "Lupinen"},
    {"Weichtiere", "Weichtiere"},
};

QStringList Texts(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts)
        list.append(QString::fromUtf8(t));
    return list;
}

// The EU list's position of an allergen named by one of the presets'
// wordings (as shown), or -1.
int AllergenNumber(const QString& text) {
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < int(std::size(Allergens)); ++i)
        if (text == TranslateText(QString::fromUtf8(Allergens[i].eu)) ||
            text == TranslateText(QString::fromUtf8(Allergens[i].austrian)))
            return i;
    return -1;
}

} // namespace

const TLegendPresetInfo& PresetInfo(LegendPreset preset) {
    static const TLegendPresetInfo infos[] = {
        {Legend::Allergens, "Voreingestellte Allergene für Österreich laden",
         "Voreingestellte Allergene laden", "BitBtnXP16"},
        {Legend::Allergens, "EU-Allergene (A–N)", "EU-Allergene laden", "EuAllergeneBtn"},
        {Legend::Additives, "Zusatzstoffe (Deutschland)", "Zusatzstoffe (Deutschland) laden",
         "ZusatzstoffeDeutschlandBtn"},
    };
    return infos[int(preset)];
}

const QStringList& PresetTexts(LegendPreset preset) {
    static const QStringList austrian =
        Texts({"Glutenhaltiges Getreide", "Krebstiere", "Ei", "Fisch", "Erdnuss", "Soja",
               "Milch oder Laktose", "Schalenfrüchte", "", "", "", "Sellerie", "Senf", "Sesam",
               "Sulfite", "Lupinen", "", "Weichtiere"});
    static const QStringList eu = [] {
        QStringList list;
        for (const TAllergen& a : Allergens)
            list.append(QString::fromUtf8(a.eu));
        return list;
    }();
    static const QStringList additives = Texts(
        {"mit Konservierungsstoff", "mit Farbstoff", "mit Antioxidationsmittel",
         "mit Süßungsmittel Saccharin", "mit Süßungsmittel Cyclamat",
         "mit Süßungsmittel Aspartam, enth. Phenylalaninquelle", "mit Süßungsmittel Acesulfam",
         "mit Phosphat", "geschwefelt", "chininhaltig", "koffeinhaltig", "mit Geschmacksverstärker",
         "geschwärzt", "gewachst", "gentechnisch verändert"});
    switch (preset) {
    case LegendPreset::AustrianAllergens:
        return austrian;
    case LegendPreset::EuAllergens:
        return eu;
    case LegendPreset::GermanAdditives:
        break;
    }
    return additives;
}

TMarkerMap PresetMarkerMap(Legend legend, const QStringList& before, const QStringList& after) {
    TMarkerMap map = MarkerMapByText(before, after);
    if (legend != Legend::Allergens)
        return map;
    for (int i = 0; i < map.size(); ++i) {
        const int number = map[i] < 0 ? AllergenNumber(before[i]) : -1;
        for (int j = 0; number >= 0 && j < after.size(); ++j)
            if (AllergenNumber(after[j]) == number) {
                map[i] = j;
                break;
            }
    }
    return map;
}
