#include "editing/LegendPresets.h"

#include <algorithm>

#include "foundation/Texts.h"

namespace {

// The fourteen allergens of the EU list in its order: the list's wording,
// the Austrian preset's (empty rows of that preset are no allergen), and the
// short words menus use for them.
struct TAllergen {
    const char* eu;
    const char* austrian;
    std::initializer_list<const char*> words;
};
const TAllergen Allergens[] = {
    {"Glutenhaltiges Getreide (Weizen, Roggen, Gerste, Hafer, Dinkel, Khorasan-Weizen)",
     "Glutenhaltiges Getreide",
     {"Gluten", "Getreide", "glutenhaltig"}},
    {"Krebstiere", "Krebstiere", {"Krebstier", "Krebse", "Krustentiere"}},
    {"Eier", "Ei", {"Eier"}},
    {"Fische", "Fisch", {"Fische"}},
    {"Erdnüsse", "Erdnuss", {"Erdnüsse"}},
    {"Sojabohnen", "Soja", {"Sojabohne"}},
    {"Milch (einschließlich Laktose)", "Milch oder Laktose", {"Milch", "Laktose", "Lactose"}},
    {"Schalenfrüchte (Mandeln, Haselnüsse, Walnüsse, Kaschunüsse, Pecannüsse, Paranüsse, "
     "Pistazien, Macadamianüsse)",
     "Schalenfrüchte",
     {"Nüsse", "Schalenfrüchte"}},
    {"Sellerie", "Sellerie", {}},
    {"Senf", "Senf", {}},
    {"Sesamsamen", "Sesam", {}},
    {"Schwefeldioxid und Sulfite (mehr als 10 mg/kg oder 10 mg/l)",
     "Sulfite",
     {"Schwefeldioxid", "Sulfit", "Schwefeldioxid und Sulfite"}},
    {"Lupinen", "Lupinen", {"Lupine"}},
    {"Weichtiere", "Weichtiere", {"Weichtier", "Mollusken"}},
};

QStringList Texts(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts)
        list.append(QString::fromUtf8(t));
    return list;
}

// The EU list's position of an allergen named by one of its wordings (as
// shown; spaces around and the case of letters do not count), or -1.
int AllergenNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return -1;
    auto same = [&](const char* word) {
        return TranslateText(QString::fromUtf8(word)).compare(t, Qt::CaseInsensitive) == 0;
    };
    for (int i = 0; i < int(std::size(Allergens)); ++i) {
        const TAllergen& a = Allergens[i];
        if (same(a.eu) || same(a.austrian) || std::any_of(a.words.begin(), a.words.end(), same))
            return i;
    }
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
    if (legend == Legend::Allergens) {
        for (int i = 0; i < map.size(); ++i) {
            const int number = map[i] < 0 ? AllergenNumber(before[i]) : -1;
            for (int j = 0; number >= 0 && j < after.size(); ++j)
                if (AllergenNumber(after[j]) == number) {
                    map[i] = j;
                    break;
                }
        }
    }
    // A code beyond a legend that had entries named nothing: the preset must
    // not make it name something. Beyond an empty legend the codes stay, as
    // after importing names whose codes the preset is loaded to explain.
    if (!before.isEmpty())
        while (map.size() < MarkerCodeCount(legend))
            map.append(-1);
    return map;
}
