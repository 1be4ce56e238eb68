/*
 * Reads and rewrites the marker groups in product names, such as " (1; 3)" for additives and " (A;
 * C)" for allergens. MarkerIndex and MarkerCode convert between codes and zero-based legend
 * positions. FindMarkerGroups finds the parenthesised groups whose codes are all of one kind.
 * RemapMarkers rewrites those groups through a map from old to new positions, as built by the
 * MarkerMap functions after a legend edit. SplitNameMarkers separates the groups at the end of a
 * name from its text. JoinNameMarkers appends groups again, sorted and without repeats.
 */
#include "foundation/Markers.h"

#include <algorithm>

namespace {

// Additive codes beyond two digits are no codes: a number in parentheses
// that long is a year, a weight or an order number.
constexpr qsizetype MaxAdditiveDigits = 2;
// Allergen codes run from "A" (65) up to "`" (96).
constexpr char16_t FirstAllergen = 65;
constexpr char16_t LastAllergen = 96;

// The kind of a group's codes, or none when they are not all of one kind.
bool KindOfCodes(const QStringList& codes, Legend* kind) {
    // A group with no codes has no kind.
    if (codes.isEmpty())
        return false;
    // Digits and characters 65–96 share no code, so at most one kind can match.
    for (const Legend k : {Legend::Additives, Legend::Allergens}) {
        if (std::all_of(codes.begin(), codes.end(),
                        [k](const QString& c) { return MarkerIndex(k, c) >= 0; })) {
            *kind = k;
            return true;
        }
    }
    return false;
}

// Takes the positions by value and sorts them: Additives {2, 0} gives " (1; 3)".
QString GroupText(Legend kind, QList<int> positions) {
    std::sort(positions.begin(), positions.end());
    QStringList codes;
    for (const int p : positions)
        codes.append(MarkerCode(kind, p));
    return QStringLiteral(" (") + codes.join(QStringLiteral("; ")) + u')';
}

} // namespace

QString MarkerCode(Legend kind, int index) {
    if (kind == Legend::Additives)
        return QString::number(index + 1);
    // Index 0 gives "A" and index 2 gives "C"; MarkerCodeCount allows 32 allergen codes.
    return QString(QChar(char16_t(FirstAllergen + index)));
}

int MarkerIndex(Legend kind, const QString& code) {
    if (kind == Legend::Allergens) {
        if (code.size() != 1)
            return -1;
        const char16_t c = code.at(0).unicode();
        return c >= FirstAllergen && c <= LastAllergen ? c - FirstAllergen : -1;
    }
    // A leading zero is refused so that every index has one code. "07" and "100" give -1; "12"
    // gives 11.
    if (code.isEmpty() || code.size() > MaxAdditiveDigits || code.at(0) == u'0')
        return -1;
    for (const QChar c : code)
        if (c < u'0' || c > u'9')
            return -1;
    return code.toInt() - 1;
}

int MarkerCodeCount(Legend kind) {
    return kind == Legend::Additives ? 99 : LastAllergen - FirstAllergen + 1;
}

// With count 4 and index 1 the map is [0, -1, 1, 2]: the deleted entry is dropped and later ones
// move up.
TMarkerMap MarkerMapAfterDelete(int count, int index) {
    TMarkerMap map;
    for (int i = 0; i < count; ++i)
        map.append(i < index ? i : i == index ? -1 : i - 1);
    return map;
}

// With count 5, moving from 1 to 3 gives [0, 3, 1, 2, 4]: the moved entry takes 3 and the ones it
// passed shift down.
TMarkerMap MarkerMapAfterMove(int count, int from, int to) {
    TMarkerMap map;
    for (int i = 0; i < count; ++i) {
        int p = i;
        if (i == from)
            p = to;
        else if (from < to && i > from && i <= to)
            p = i - 1;
        else if (to < from && i >= to && i < from)
            p = i + 1;
        map.append(p);
    }
    return map;
}

// Texts are compared trimmed and without regard to case, and the first match wins. A blank old
// text maps to -1.
TMarkerMap MarkerMapByText(const QStringList& before, const QStringList& after) {
    TMarkerMap map;
    for (const QString& text : before) {
        const QString t = text.trimmed();
        int found = -1;
        for (int j = 0; !t.isEmpty() && found < 0 && j < after.size(); ++j)
            if (after[j].trimmed().compare(t, Qt::CaseInsensitive) == 0)
                found = j;
        map.append(found);
    }
    return map;
}

QList<TMarkerGroup> FindMarkerGroups(const QString& name) {
    QList<TMarkerGroup> groups;
    // `open` holds the last '(', so in nested parentheses the innermost group is taken. A ')' with
    // no open '(' is skipped.
    qsizetype open = -1;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name.at(i) == u'(') {
            open = i;
            continue;
        }
        if (name.at(i) != u')' || open < 0)
            continue;
        QStringList codes = name.mid(open + 1, i - open - 1).split(u';');
        for (QString& c : codes)
            c = c.trimmed();
        TMarkerGroup group;
        if (KindOfCodes(codes, &group.kind)) {
            // The group takes one preceding blank. In "Cola (1; 2)" the start is 4 (the blank) and
            // the length is 7.
            group.start = open > 0 && name.at(open - 1) == u' ' ? open - 1 : open;
            group.length = i + 1 - group.start;
            group.codes = codes;
            groups.append(group);
        }
        open = -1;
    }
    return groups;
}

QString RemapMarkers(const QString& name, Legend kind, const TMarkerMap& map, int* dropped) {
    const QList<TMarkerGroup> groups = FindMarkerGroups(name);
    QString out = name;
    // From the last group to the first, so that the positions before stay.
    for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
        if (g->kind != kind)
            continue;
        QList<int> positions;
        QStringList unknown; // codes beyond the legend, kept as written
        bool changed = false;
        for (const QString& code : g->codes) {
            const int i = MarkerIndex(kind, code);
            // Codes beyond the map are kept as written; every code here already passed
            // MarkerIndex, so i is never negative.
            if (i >= map.size()) {
                unknown.append(code);
                continue;
            }
            // A group is rewritten only when some mapped code moves or is dropped; otherwise it
            // stays exactly as written.
            changed = changed || map[i] != i;
            // Codes that map to the same position are written once. Codes that map to -1 are
            // counted in `dropped`.
            if (map[i] >= 0 && !positions.contains(map[i]))
                positions.append(map[i]);
            else if (map[i] < 0 && dropped)
                ++*dropped;
        }
        if (!changed)
            continue;
        QString text;
        // After MarkerMapAfterDelete(3, 0), " (1; 3)" becomes " (2)". Unknown codes follow the
        // sorted ones, and a group left empty is removed.
        if (!positions.isEmpty() || !unknown.isEmpty()) {
            text = GroupText(kind, positions);
            if (!unknown.isEmpty()) {
                text.chop(1);
                if (!positions.isEmpty())
                    text += QStringLiteral("; ");
                text += unknown.join(QStringLiteral("; ")) + u')';
            }
        }
        qsizetype length = g->length;
        // A group at the very start takes the space after it along.
        if (text.isEmpty() && g->start == 0 && out.size() > length && out.at(length) == u' ')
            ++length;
        out.replace(g->start, length, text);
    }
    return out;
}

TNameMarkers SplitNameMarkers(const QString& name, int additiveCount, int allergenCount) {
    TNameMarkers result;
    QList<TMarkerGroup> groups = FindMarkerGroups(name);
    // Groups that name no entry at all are text.
    groups.removeIf([&](const TMarkerGroup& g) {
        const int count = g.kind == Legend::Additives ? additiveCount : allergenCount;
        return std::all_of(g.codes.begin(), g.codes.end(),
                           [&](const QString& c) { return MarkerIndex(g.kind, c) >= count; });
    });
    // The groups at the end: each one ends where the next one starts, the
    // last one where the name ends but for spaces.
    qsizetype end = name.size();
    while (end > 0 && name.at(end - 1).isSpace())
        --end;
    qsizetype first = groups.size();
    // Walks back from the end over adjoining groups. "Cola (1) (A)" ends its text at 4, giving
    // "Cola", additives [0] and allergens [0].
    while (first > 0 && groups[first - 1].start + groups[first - 1].length == end) {
        --first;
        end = groups[first].start;
    }
    result.text = name.left(end);
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const TMarkerGroup& group = groups[g];
        const bool additive = group.kind == Legend::Additives;
        // Groups before the closing run stay in the text and only set the matching InText flag.
        if (g < first) {
            (additive ? result.additivesInText : result.allergensInText) = true;
            continue;
        }
        QList<int>& positions = additive ? result.additives : result.allergens;
        for (const QString& code : group.codes) {
            const int i = MarkerIndex(group.kind, code);
            // Repeated codes are taken once and sorted afterwards.
            if (!positions.contains(i))
                positions.append(i);
        }
    }
    std::sort(result.additives.begin(), result.additives.end());
    std::sort(result.allergens.begin(), result.allergens.end());
    return result;
}

// The lists are copied, sorted and deduplicated, and additives come before allergens. "Cola" with
// {2, 0, 2} and {1} gives "Cola (1; 3) (B)".
QString JoinNameMarkers(const QString& text, QList<int> additives, QList<int> allergens) {
    QString name = text;
    for (auto [kind, positions] :
         {std::pair{Legend::Additives, &additives}, std::pair{Legend::Allergens, &allergens}}) {
        std::sort(positions->begin(), positions->end());
        positions->erase(std::unique(positions->begin(), positions->end()), positions->end());
        if (!positions->isEmpty())
            name += GroupText(kind, *positions);
    }
    return name;
}
