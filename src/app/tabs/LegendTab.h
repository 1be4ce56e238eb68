#pragma once

#include <QWidget>

#include "editing/LegendPresets.h"
#include "foundation/MenuDocument.h"

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TMenuEditor;

// The tabs "Zusatzstoffe" and "Allergene": one legend, a field for a new
// entry and the buttons that edit the list, and the buttons that load the
// presets of the legend (allergens for Austria and of the EU list, German
// additives).
class TLegendTab : public QWidget {
    Q_OBJECT
public:
    TLegendTab(TMenuEditor& editor, Legend legend, QWidget* parent = nullptr);

    Legend legend() const { return legend_; }
    // The selected row, -1 for none.
    int selectedRow() const;
    // Selects row `row` and brings it into view.
    void selectRow(int row);

public slots:
    // The tab's commands; delete and move act on the selected row.
    void addEntry();
    void deleteEntry();
    void moveEntryUp();
    void moveEntryDown();
    void loadAllergenPreset(); // the Austrian one
    void loadPreset(LegendPreset preset);

signals:
    // A line for the status bar: how many product names a change rewrote.
    void message(const QString& text);

private:
    // Brings the list in step with the document's legend.
    void listEntries();
    // Stores a caption edited in place in the document.
    void storeEditedKey(QTreeWidgetItem* row, int column);
    // Tells how many names a change of the legend rewrote, when any, and how
    // many codes left them.
    void report(const TMarkerChanges& changes);

    TMenuEditor& editor_;
    MenuDocument& doc_;
    const Legend legend_;
    QLineEdit* entryEdit_ = nullptr;
    QTreeWidget* entryList_ = nullptr;
};
