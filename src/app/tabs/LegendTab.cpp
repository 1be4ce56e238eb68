/*
 * One tab edits one legend, either additives or allergens, picked at construction. It holds an
 * entry field with add, delete and move buttons, the preset buttons that belong to this legend,
 * and a list whose key column can be edited in place. Each action goes to the editor. The list is
 * rebuilt only when the document reports a change to this tab's legend. Deleting, moving and
 * loading presets return the marker changes to product names, which report turns into a message
 * signal.
 */
#include "app/tabs/LegendTab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/tabs/Controls.h"
#include "app/tabs/ListRows.h"
#include "editing/MenuEditor.h"
#include "foundation/Texts.h"

namespace {

// Keeps a column from being edited in place.
class TNoEditDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Items carry ItemIsEditable in every column; returning no editor here is what keeps the text
    // column read-only.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        return nullptr;
    }
};

// The control names of each legend tab.
struct TLegendControls {
    const char* edit;
    const char* add;
    const char* remove;
    const char* up;
    const char* down;
    const char* list;
};

// The two sets of object names differ only in which legend they name; the constructor picks one
// set by the tab's legend.
const TLegendControls AdditiveControls{"BezEd",      "BitBtn5",    "BitBtn6",
                                       "BitBtnXP12", "BitBtnXP13", "ListView3"};
const TLegendControls AllergenControls{"AllEd",      "BitBtn7",    "BitBtn8",
                                       "BitBtnXP14", "BitBtnXP15", "ListView4"};

} // namespace

TLegendTab::TLegendTab(TMenuEditor& editor, Legend legend, QWidget* parent)
    : QWidget(parent), editor_(editor), doc_(editor.document()), legend_(legend) {
    const bool allergens = legend == Legend::Allergens;
    const TLegendControls& names = allergens ? AllergenControls : AdditiveControls;
    auto* column = new QVBoxLayout(this);

    auto* strip = new QHBoxLayout;
    entryEdit_ = MakeNamed<QLineEdit>(names.edit);
    entryEdit_->setMinimumWidth(220);
    strip->addWidget(MakeLabel("Bezeichnung:", entryEdit_));
    strip->addWidget(entryEdit_, 1);
    auto add = [&](const char* name, const char* caption, void (TLegendTab::*command)()) {
        QPushButton* b = MakeButton(this, name, caption);
        connect(b, &QPushButton::clicked, this, command);
        return b;
    };
    QPushButton* addButton = add(names.add, "Hinzufügen", &TLegendTab::addEntry);
    addButton->setDefault(true);
    strip->addWidget(addButton);
    strip->addWidget(add(names.remove, "Löschen", &TLegendTab::deleteEntry));
    strip->addWidget(add(names.up, "Nach oben", &TLegendTab::moveEntryUp));
    strip->addWidget(add(names.down, "Nach unten", &TLegendTab::moveEntryDown));
    strip->addStretch(1);
    column->addLayout(strip);
    auto* presets = new QHBoxLayout;
    // Only the presets whose info names this tab's legend get a button. The Austrian allergen
    // preset goes through its own slot, the others through a lambda; both end in loadPreset.
    for (const LegendPreset preset : {LegendPreset::AustrianAllergens, LegendPreset::EuAllergens,
                                      LegendPreset::GermanAdditives}) {
        const TLegendPresetInfo& info = PresetInfo(preset);
        if (info.legend != legend)
            continue;
        QPushButton* b = MakeButton(this, info.objectName, info.caption);
        if (preset == LegendPreset::AustrianAllergens)
            connect(b, &QPushButton::clicked, this, &TLegendTab::loadAllergenPreset);
        else
            connect(b, &QPushButton::clicked, this, [this, preset] { loadPreset(preset); });
        presets->addWidget(b);
    }
    presets->addStretch(1);
    column->addLayout(presets);

    entryList_ = MakeReportList(this, names.list, {{"Nr", 50}, {"Bezeichnung", 700}});
    // Only the "Nr" caption is edited in place.
    entryList_->setEditTriggers(QAbstractItemView::SelectedClicked |
                                QAbstractItemView::EditKeyPressed);
    entryList_->setItemDelegateForColumn(1, new TNoEditDelegate(entryList_));
    // itemChanged fires for any cell, and storeEditedKey acts only on column 0.
    connect(entryList_, &QTreeWidget::itemChanged, this, &TLegendTab::storeEditedKey);
    OnDeleteKey(entryList_, [this] { deleteEntry(); });
    column->addWidget(entryList_, 1);

    // Changes to the other legend are ignored, so each tab rebuilds only its own list.
    connect(&doc_, &MenuDocument::legendChanged, this, [this](Legend changed) {
        if (changed == legend_)
            listEntries();
    });
    listEntries();
}

void TLegendTab::listEntries() {
    const QList<TLegendEntry>& entries = doc_.legend(legend_);
    // Without the blocker, writing the cells would raise itemChanged and send every key back
    // through setLegendKey.
    const QSignalBlocker blocker(entryList_);
    SetRowCount(entryList_, int(entries.size()),
                Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    for (int i = 0; i < entries.size(); ++i) {
        SetCellText(entryList_->topLevelItem(i), 0, entries[i].key);
        SetCellText(entryList_->topLevelItem(i), 1, entries[i].text);
    }
}

// The row's position is the entry's index in the legend, because listEntries writes entry i into
// row i.
void TLegendTab::storeEditedKey(QTreeWidgetItem* row, int column) {
    if (column == 0)
        editor_.setLegendKey(legend_, entryList_->indexOfTopLevelItem(row), row->text(0));
}

int TLegendTab::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = entryList_->selectedItems();
    return selected.isEmpty() ? -1 : entryList_->indexOfTopLevelItem(selected.constFirst());
}

// Out of range, for example -1, topLevelItem returns null and the selection stays as it is.
void TLegendTab::selectRow(int row) {
    if (QTreeWidgetItem* item = entryList_->topLevelItem(row))
        entryList_->setCurrentItem(item);
}

void TLegendTab::addEntry() {
    editor_.addLegendEntry(legend_, entryEdit_->text());
    // The field is cleared and focused again so the next entry can be typed straight away.
    entryEdit_->clear();
    entryEdit_->setFocus();
}

void TLegendTab::report(const TMarkerChanges& changes) {
    // No message is sent when no product name changed, even if markers were dropped.
    if (changes.names == 0)
        return;
    QString text =
        changes.names == 1
            ? TranslateText(QStringLiteral("Kennzeichnung in 1 Produktnamen angepasst"))
            : TranslateText(QStringLiteral("Kennzeichnungen in %1 Produktnamen angepasst"))
                  .arg(changes.names);
    // For example, names 3 and dropped 2 gives "Kennzeichnungen in 3 Produktnamen angepasst; 2
    // Kennzeichnungen entfernt, deren Eintrag fehlt".
    if (changes.dropped == 1)
        text += QStringLiteral("; ") +
                TranslateText(QStringLiteral("1 Kennzeichnung entfernt, deren Eintrag fehlt"));
    else if (changes.dropped > 1)
        text += QStringLiteral("; ") +
                TranslateText(QStringLiteral("%1 Kennzeichnungen entfernt, deren Eintrag fehlt"))
                    .arg(changes.dropped);
    emit message(text);
}

void TLegendTab::deleteEntry() {
    report(editor_.deleteLegendEntry(legend_, selectedRow()));
}

void TLegendTab::moveEntryUp() {
    // With nothing selected the editor is not called and changes is reported as it was
    // constructed. Otherwise the selection follows the entry to the row the editor returns.
    const int row = selectedRow();
    TMarkerChanges changes;
    if (row >= 0)
        selectRow(editor_.moveLegendEntry(legend_, row, -1, &changes));
    report(changes);
}

void TLegendTab::moveEntryDown() {
    const int row = selectedRow();
    TMarkerChanges changes;
    if (row >= 0)
        selectRow(editor_.moveLegendEntry(legend_, row, +1, &changes));
    report(changes);
}

void TLegendTab::loadAllergenPreset() {
    loadPreset(LegendPreset::AustrianAllergens);
}

void TLegendTab::loadPreset(LegendPreset preset) {
    report(editor_.loadPreset(preset));
}
