/*
 * Shows the menu document's product database as a three-column list, and turns its double-click,
 * Delete key and two buttons into editor calls on the selected row. The list is refilled from the
 * document whenever the database or the named values change. The selected row's position is the
 * record index handed to the editor, and it is -1 when nothing is selected.
 */
#include "app/tabs/DatabaseTab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/ViewState.h"
#include "app/tabs/Controls.h"
#include "app/tabs/ListRows.h"
#include "editing/MenuEditor.h"
#include "foundation/MenuDocument.h"
#include "foundation/NamedSettings.h"

TDatabaseTab::TDatabaseTab(TMenuEditor& editor, TViewState& view, QWidget* parent)
    : QWidget(parent), editor_(editor), doc_(editor.document()), view_(view) {
    auto* row = new QHBoxLayout(this);
    databaseList_ = MakeReportList(
        this, "ListView5", {{"Bezeichnung", 150}, {"Beschreibung", 250}, {"Preis", 75, true}});
    // A double-click is passed on unchanged as editProductRequested, so whoever owns the tab opens
    // the product dialog.
    connect(databaseList_, &QTreeWidget::itemDoubleClicked, this,
            &TDatabaseTab::editProductRequested);
    OnDeleteKey(databaseList_, [this] { deleteProduct(); });
    row->addWidget(databaseList_, 1);

    auto* buttons = new QVBoxLayout;
    QPushButton* remove = MakeButton(this, "DelProdDataBtn", "Produkt löschen");
    connect(remove, &QPushButton::clicked, this, &TDatabaseTab::deleteProduct);
    buttons->addWidget(remove);
    QPushButton* copy = MakeButton(this, "AddProdukt", "Zu Produkten hinzufügen");
    connect(copy, &QPushButton::clicked, this, &TDatabaseTab::copyProductToCategory);
    copy->setDefault(true);
    buttons->addWidget(copy);
    buttons->addStretch(1);
    row->addLayout(buttons);
    // The named values are watched as well because ListDatabase formats the prices with the card's
    // decimal separator, which is a named value.
    connect(&doc_, &MenuDocument::databaseChanged, this, &TDatabaseTab::ListDatabase);
    connect(&doc_, &MenuDocument::namedValuesChanged, this, &TDatabaseTab::ListDatabase);
}

void TDatabaseTab::ListDatabase() {
    // Painting is paused while the list is cleared and refilled, so it redraws once and not once
    // per row.
    databaseList_->setUpdatesEnabled(false);
    databaseList_->clear();
    databaseList_->addTopLevelItems(ProductRows(doc_.database(), MenuDecimalSeparator(doc_)));
    databaseList_->setUpdatesEnabled(true);
}

int TDatabaseTab::selectedRecord() const {
    const QList<QTreeWidgetItem*> selected = databaseList_->selectedItems();
    // The row's position among the top-level items is taken as the record index; with nothing
    // selected the editor is handed -1.
    return selected.isEmpty() ? -1 : databaseList_->indexOfTopLevelItem(selected.constFirst());
}

void TDatabaseTab::copyProductToCategory() {
    // The product goes into the category selected in the shared view state, not into anything
    // chosen on this tab.
    editor_.copyDatabaseProductToCategory(selectedRecord(), view_.selectedCategory());
}

void TDatabaseTab::deleteProduct() {
    editor_.deleteDatabaseProduct(selectedRecord());
}
