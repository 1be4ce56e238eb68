/*
 * Builds undo steps for settings, fonts, named values and legends, all from the TChangeValue
 * template: a getter lambda reads the old value when the step is made, and a setter lambda writes
 * the new or old value on redo and undo. The merge id decides whether consecutive pushes collapse:
 * text and number settings get an id per setting, every other kind gets -1, which QUndoStack never
 * merges.
 */
#include "editing/SettingCommands.h"

#include <algorithm>

#include "foundation/Texts.h"

namespace {

// Merge ids: one range per kind of setting; -1 never merges.
constexpr int TextIds = 1000;
// Ids stay apart only while each enum has fewer than 1000 values; for example, text setting 3
// merges under 1003 and number setting 3 under 2003.
constexpr int NumberIds = 2000;

} // namespace

QUndoCommand* ChangeText(MenuDocument& doc, TextSetting s, const QString& value) {
    return new TChangeValue<TextSetting, QString>(
        doc, s, value, TranslateText(QStringLiteral("Text ändern")), TextIds + int(s),
        [](const MenuDocument& d, TextSetting k) { return d.text(k); },
        [](MenuDocument& d, TextSetting k, const QString& v) { d.setText(k, v); });
}

QUndoCommand* ChangeFlag(MenuDocument& doc, FlagSetting s, bool value) {
    return new TChangeValue<FlagSetting, bool>(
        doc, s, value, TranslateText(QStringLiteral("Einstellung ändern")), -1,
        [](const MenuDocument& d, FlagSetting k) { return d.flag(k); },
        [](MenuDocument& d, FlagSetting k, const bool& v) { d.setFlag(k, v); });
}

QUndoCommand* ChangeNumber(MenuDocument& doc, NumberSetting s, double value) {
    return new TChangeValue<NumberSetting, double>(
        doc, s, value, TranslateText(QStringLiteral("Wert ändern")), NumberIds + int(s),
        [](const MenuDocument& d, NumberSetting k) { return d.number(k); },
        [](MenuDocument& d, NumberSetting k, const double& v) { d.setNumber(k, v); });
}

QUndoCommand* ChangeFont(MenuDocument& doc, FontRole r, const TFontSetting& value) {
    return new TChangeValue<FontRole, TFontSetting>(
        doc, r, value, TranslateText(QStringLiteral("Schriftart ändern")), -1,
        [](const MenuDocument& d, FontRole k) { return d.font(k); },
        [](MenuDocument& d, FontRole k, const TFontSetting& v) { d.setFont(k, v); });
}

// An absent key with a value is appended at the end, a present key with a value keeps its place, a
// present key with none is erased, and an absent key with none leaves the list as it was.
QUndoCommand* ChangeNamedValue(MenuDocument& doc, const QString& key,
                               const std::optional<QString>& value) {
    // The step keeps the whole list, so that undo puts a removed value back
    // in its place and the file's bytes come back with it.
    QList<TNamedValue> values = doc.namedValues();
    const auto at = std::find_if(values.begin(), values.end(),
                                 [&](const TNamedValue& v) { return v.key == key; });
    if (at == values.end() && value)
        values.append({key, *value});
    else if (at != values.end() && value)
        at->value = *value;
    else if (at != values.end())
        values.erase(at);
    // The key 0 is unused; both lambdas ignore it because the whole list is the value.
    return new TChangeValue<int, QList<TNamedValue>>(
        doc, 0, values, TranslateText(QStringLiteral("Einstellung ändern")), -1,
        [](const MenuDocument& d, int) { return d.namedValues(); },
        [](MenuDocument& d, int, const QList<TNamedValue>& v) { d.setNamedValues(v); });
}

// Legend replacements use -1, so each one stays a step of its own.
QUndoCommand* ChangeLegend(MenuDocument& doc, Legend l, const QList<TLegendEntry>& entries,
                           const QString& text) {
    return new TChangeValue<Legend, QList<TLegendEntry>>(
        doc, l, entries, text, -1, [](const MenuDocument& d, Legend k) { return d.legend(k); },
        [](MenuDocument& d, Legend k, const QList<TLegendEntry>& v) { d.setLegend(k, v); });
}
