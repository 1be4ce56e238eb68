#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "foundation/Markers.h"

// The ready-made legends a menu can start from. The law fixes the wording of
// allergens and additives, never their codes: each preset is a starting point
// the user may edit.
enum class LegendPreset {
    AustrianAllergens, // the eighteen rows A–R, I, J, K and Q left empty
    EuAllergens,       // the fourteen allergens of the EU list, lettered A–N
    GermanAdditives,   // the fifteen numbered additive wordings German cards print
};

struct TLegendPresetInfo {
    Legend legend;
    // German: the caption of its button and the name of its undo step.
    const char* caption;
    const char* stepName;
    const char* objectName; // of its button
};
const TLegendPresetInfo& PresetInfo(LegendPreset preset);

// The preset's texts in German, in order; empty ones keep their row empty.
const QStringList& PresetTexts(LegendPreset preset);

// What becomes of the entries of a legend with the texts `before` when a
// preset with the texts `after` (both as shown, in the active language)
// replaces it: an entry keeps its meaning where the preset holds the same
// text, or another wording of the same allergen of the EU list (the Austrian
// preset's "Ei" is the EU list's "Eier"); otherwise its code goes.
TMarkerMap PresetMarkerMap(Legend legend, const QStringList& before, const QStringList& after);
