#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The additive and allergen markers that product names carry, such as
// "Schnitzel (1; 3) (A; C)": a space, then in parentheses the codes of the
// legend entries, separated by "; ". An additive's code is its position in
// the additive list counted from 1 ("1", "2", …); an allergen's code is the
// character 65 + its position ("A", "B", …, then "[" and on after "Z").

// The two legends of a menu, and the two kinds of marker.
enum class Legend { Additives, Allergens };

// The code of the entry at `index` (from 0) of a legend.
QString MarkerCode(Legend kind, int index);
// The position that `code` names, or -1 when it is no code of that kind.
int MarkerIndex(Legend kind, const QString& code);
// How many codes a kind has: 99 additives, 32 allergens.
int MarkerCodeCount(Legend kind);

// What becomes of each entry of a legend when the legend changes: for the
// entry that stood at position i, map[i] is its new position, or -1 when it
// is gone.
using TMarkerMap = QList<int>;

// The entry at `index` of `count` entries is deleted.
TMarkerMap MarkerMapAfterDelete(int count, int index);
// The entry at `from` of `count` entries moves to `to`; the entries between
// close up.
TMarkerMap MarkerMapAfterMove(int count, int from, int to);
// A list of texts is replaced by another: an entry keeps its place in the
// new list when that list holds the same non-empty text (its first such
// entry; spaces around a text and the case of its letters do not count),
// otherwise it is gone.
TMarkerMap MarkerMapByText(const QStringList& before, const QStringList& after);

// One marker group of a name: where it stands and the codes it holds.
struct TMarkerGroup {
    Legend kind = Legend::Additives;
    qsizetype start = 0;  // of the space before the opening parenthesis, or of
                          // the parenthesis when no space stands before it
    qsizetype length = 0; // up to and including the closing parenthesis
    QStringList codes;
};

// The marker groups of a name, in order. A group is text in parentheses
// whose codes (separated by ";", spaces around them ignored) are all of one
// kind: all whole numbers from 1 to 99 (additives), or all single characters
// from "A" to "`" (allergens: the letters and the six characters after "Z",
// which cover 32 entries). Other text in parentheses, such as "(0,2 l)",
// "(2019)" or "(scharf)", is no marker.
QList<TMarkerGroup> FindMarkerGroups(const QString& name);

// `name` with the codes of every marker group of `kind` following `map`: a
// code whose entry moved is written with its new code, a code whose entry is
// gone leaves the group, and a group left empty leaves the name with its
// space. A group whose codes all stay is not touched; a group that changes is
// written anew with its codes in code order, each once, "(1; 3)". Codes that
// name no entry of the legend (beyond the map) stay as they are. `dropped`,
// when given, is increased by the codes that left the name.
QString RemapMarkers(const QString& name, Legend kind, const TMarkerMap& map,
                     int* dropped = nullptr);

// What a change of a legend did to the product names.
struct TMarkerChanges {
    int names = 0;   // names whose markers were written anew
    int dropped = 0; // codes that left them with their entry
};

// A name split into its text and the marker groups at its end.
struct TNameMarkers {
    QString text;                 // the name without the groups at its end
    QList<int> additives;         // positions named by the additive groups at the end
    QList<int> allergens;         // … by the allergen groups at the end, each once,
                                  // in code order
    bool additivesInText = false; // a group of that kind stands inside the text
    bool allergensInText = false;
};
// Spaces after the last group are no part of the text. With the sizes of the
// legends, a group none of whose codes names an entry ("Steak (20)" with
// fifteen additives) counts as text, not as a marker.
TNameMarkers SplitNameMarkers(const QString& name, int additiveCount = 99, int allergenCount = 32);

// `text` followed by " (…)" with the additive codes, then " (…)" with the
// allergen codes, each list in code order, each code once; a kind without
// positions gets no group.
QString JoinNameMarkers(const QString& text, QList<int> additives, QList<int> allergens);
