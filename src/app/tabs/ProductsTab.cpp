/*
 * A tab showing a category list above a product list, with a column of command buttons. The
 * document's category, product and named-value signals refill the lists. The lists' own signals
 * send renames to TMenuEditor and re-emit categoryListChanged. ListProds is the single path that
 * refills the product list, and it also writes the selected category into the view state. Each
 * command reads the selected rows, calls the editor, then selects again the index the editor
 * returns.
 */
#include "app/tabs/ProductsTab.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/Prompts.h"
#include "app/ViewState.h"
#include "app/tabs/Controls.h"
#include "app/tabs/ListRows.h"
#include "editing/MenuEditor.h"
#include "foundation/MenuDocument.h"
#include "foundation/NamedSettings.h"

TProductsTab::TProductsTab(TMenuEditor& editor, TViewState& view, TPrompts& prompts,
                           QWidget* parent)
    : QWidget(parent), editor_(editor), doc_(editor.document()), view_(view), prompts_(prompts) {
    auto* row = new QHBoxLayout(this);

    auto* splitter = MakeNamed<QSplitter>("Splitter1", this);
    splitter->setOrientation(Qt::Vertical);
    splitter->setChildrenCollapsible(false);
    categoryList_ = MakeReportList(splitter, "ListView2", {{"Kategorie", 200}});
    // In-place editing starts only on a click on an already selected row or on the platform's edit
    // key; a double click does not start it.
    categoryList_->setEditTriggers(QAbstractItemView::SelectedClicked |
                                   QAbstractItemView::EditKeyPressed);
    productList_ = MakeReportList(
        splitter, "ListView1", {{"Bezeichnung", 150}, {"Beschreibung", 250}, {"Preis", 75, true}});
    splitter->addWidget(categoryList_);
    splitter->addWidget(productList_);
    splitter->setSizes({177, 300});
    row->addWidget(splitter, 1);

    // The button column is 172 pixels wide, or as wide as its widest button
    // needs in the active language.
    auto* panel = MakeNamed<QWidget>("Panel2", this);
    // A fixed horizontal policy keeps the button column from taking width when the window grows.
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* buttons = new QVBoxLayout(panel);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStrut(172);
    // Creates a button, connects its click to a member command and returns it, so the caller can
    // keep it or make it the default.
    auto add = [&](const char* name, const char* caption, void (TProductsTab::*command)()) {
        QPushButton* b = MakeButton(panel, name, caption);
        connect(b, &QPushButton::clicked, this, command);
        buttons->addWidget(b);
        return b;
    };
    add("BitBtn1", "Neue Kategorie", &TProductsTab::addCategory);
    add("BitBtnXP2", "Kategorie bearbeiten", &TProductsTab::renameCategory);
    add("BitBtn2", "Kategorie löschen", &TProductsTab::deleteCategory);
    add("BitBtn3", "Kategorie nach oben", &TProductsTab::moveCategoryUp);
    add("BitBtn4", "Kategorie nach unten", &TProductsTab::moveCategoryDown);
    buttons->addSpacing(12);
    // Kept so that ListProds can enable these buttons only while a category is selected.
    productButtons_ = {
        add("NeuesProduktBtn", "Neues Produkt", &TProductsTab::addProduct),
        add("ProduktBearbeitenBtn", "Produkt bearbeiten", &TProductsTab::editProduct),
        add("ProduktLoeschenBtn", "Produkt löschen", &TProductsTab::deleteProduct),
        add("ProduktNachObenBtn", "Produkt nach oben", &TProductsTab::moveProductUp),
        add("ProduktNachUntenBtn", "Produkt nach unten", &TProductsTab::moveProductDown),
    };
    buttons->addSpacing(12);
    add("AddToDataBaseBtn", "Zur Datenbank hinzufügen", &TProductsTab::copyProductToDatabase)
        ->setDefault(true);
    buttons->addStretch(1);
    row->addWidget(panel);

    // Any change of the category list (a caption edited in place, another
    // row selected) is a change of the document.
    connect(categoryList_, &QTreeWidget::itemChanged, this, &TProductsTab::categoryRenamed);
    // Slots run in the order they were connected, so the new name reaches the editor before
    // categoryListChanged goes out.
    connect(categoryList_, &QTreeWidget::itemChanged, this, &TProductsTab::categoryListChanged);
    connect(categoryList_, &QTreeWidget::itemSelectionChanged, this,
            &TProductsTab::categoryListChanged);
    connect(categoryList_, &QTreeWidget::currentItemChanged, this,
            &TProductsTab::categoryListChanged);
    // The product list always shows the selected category, however it was
    // selected.
    connect(categoryList_, &QTreeWidget::itemSelectionChanged, this, &TProductsTab::ListProds);
    // Clicking an already selected row changes no selection, so the click must refill the product
    // list on its own.
    connect(categoryList_, &QTreeWidget::itemClicked, this, &TProductsTab::ListProds);
    connect(productList_, &QTreeWidget::itemDoubleClicked, this, &TProductsTab::editProduct);
    // Both lists are filtered for their resize events, which refit their columns.
    productList_->installEventFilter(this);
    categoryList_->installEventFilter(this);
    OnDeleteKey(categoryList_, [this] { deleteCategory(); });
    OnDeleteKey(productList_, [this] { deleteProduct(); });

    connect(&doc_, &MenuDocument::categoriesChanged, this, &TProductsTab::listCategories);
    connect(&doc_, &MenuDocument::productsChanged, this, &TProductsTab::productsChanged);
    // The card's decimal separator shows in the prices.
    connect(&doc_, &MenuDocument::namedValuesChanged, this, &TProductsTab::ListProds);
    // Fills both lists once for the document as it stands.
    listCategories();
}

int TProductsTab::selectedCategory() const {
    const QList<QTreeWidgetItem*> selected = categoryList_->selectedItems();
    // With several rows selected, the first row in selectedItems() counts.
    return selected.isEmpty() ? -1 : categoryList_->indexOfTopLevelItem(selected.constFirst());
}

void TProductsTab::selectFirstCategory() {
    if (QTreeWidgetItem* first = categoryList_->topLevelItem(0))
        categoryList_->setCurrentItem(first);
}

void TProductsTab::ListProds() {
    const int category = selectedCategory();
    // The view state gets the new category even when it is -1.
    view_.setSelectedCategory(category);
    // Updates stay off between the clear and the refill, so the list repaints only once.
    productList_->setUpdatesEnabled(false);
    productList_->clear();
    // If doc_.products gives no array, for example for category -1, the list stays empty.
    if (TDynaArray* products = doc_.products(category))
        productList_->addTopLevelItems(ProductRows(*products, MenuDecimalSeparator(doc_)));
    for (QPushButton* b : productButtons_)
        b->setEnabled(category >= 0);
    productList_->setUpdatesEnabled(true);
}

void TProductsTab::listCategories() {
    {
        // Blocked so that the list's own updates do not fire itemChanged; otherwise
        // categoryRenamed would write every name back through the editor. The block ends before
        // ListProds runs.
        const QSignalBlocker blocker(categoryList_);
        // Existing rows stay, so the selection and any edit in progress survive a refresh.
        SetRowCount(categoryList_, doc_.categoryCount(),
                    Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
        for (int i = 0; i < doc_.categoryCount(); ++i)
            SetCellText(categoryList_->topLevelItem(i), 0, doc_.categoryName(i));
    }
    ListProds();
}

void TProductsTab::fitColumnsOnResizeOf(QWidget* list) {
    // Only one extra widget is kept; a later call replaces it, and resizes of the earlier widget
    // then no longer refit the columns.
    alsoFitOnResizeOf_ = list;
    list->installEventFilter(this);
}

void TProductsTab::categoryRenamed(QTreeWidgetItem* item) {
    // The category index is the row's position in the list, which listCategories keeps in step
    // with the document.
    editor_.renameCategory(categoryList_->indexOfTopLevelItem(item), item->text(0));
}

void TProductsTab::productsChanged(int category) {
    // Changes to any category that is not shown are ignored.
    if (category == selectedCategory())
        ListProds();
}

int TProductsTab::selectedProduct() const {
    const QList<QTreeWidgetItem*> selected = productList_->selectedItems();
    return selected.isEmpty() ? -1 : productList_->indexOfTopLevelItem(selected.constFirst());
}

void TProductsTab::selectCategory(int category) {
    // topLevelItem gives null for -1 and for any index out of range, and that clears the
    // selection.
    if (QTreeWidgetItem* row = categoryList_->topLevelItem(category)) {
        categoryList_->setCurrentItem(row);
    } else {
        categoryList_->setCurrentItem(nullptr);
        categoryList_->clearSelection();
    }
}

void TProductsTab::showProduct(int category, int product) {
    // Selecting the category refills the product list through the selection signals, so the
    // product rows exist before one of them is selected.
    selectCategory(category);
    selectProduct(product);
}

void TProductsTab::selectProduct(int product) {
    if (QTreeWidgetItem* row = productList_->topLevelItem(product))
        productList_->setCurrentItem(row);
}

QStringList TProductsTab::legendTexts(Legend legend) const {
    QStringList texts;
    for (const TLegendEntry& entry : doc_.legend(legend))
        texts << entry.text;
    return texts;
}

bool TProductsTab::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes are handled here; every event still goes on to the base class, so the lists
    // still get it.
    if (event->type() == QEvent::Resize) {
        if (watched == categoryList_)
            fitCategoryColumn();
        else if (watched == productList_ || watched == alsoFitOnResizeOf_)
            fitProductColumns();
    }
    return QWidget::eventFilter(watched, event);
}

void TProductsTab::fitCategoryColumn() {
    // Leaves 10 pixels of the list's width free beside the single column.
    categoryList_->setColumnWidth(0, categoryList_->width() - 10);
}

void TProductsTab::fitProductColumns() {
    productList_->setColumnWidth(0, 150);
    // The description column takes what is left after 150 and 75 and a 10-pixel margin: a list 600
    // wide gives 600 - 235 = 365.
    productList_->setColumnWidth(1, productList_->width() - 235);
    productList_->setColumnWidth(2, 75);
}

void TProductsTab::addCategory() {
    const int category = editor_.addCategory();
    // A negative index means the editor added no category.
    if (category < 0)
        return;
    selectCategory(category);
    // Opens the new caption for editing; committing the edit fires itemChanged, which leads to
    // categoryRenamed.
    categoryList_->editItem(categoryList_->topLevelItem(category), 0);
}

void TProductsTab::renameCategory() {
    // With no selection, topLevelItem(-1) gives null and nothing happens.
    if (QTreeWidgetItem* row = categoryList_->topLevelItem(selectedCategory()))
        categoryList_->editItem(row, 0);
}

void TProductsTab::deleteCategory() {
    const int category = selectedCategory();
    if (category < 0)
        return;
    editor_.deleteCategory(category);
    // No row takes the place of the deleted one in the selection.
    categoryList_->setCurrentItem(nullptr);
    categoryList_->clearSelection();
    ListProds();
}

void TProductsTab::moveCategoryUp() {
    // The editor returns the category's new index, which is selected so the moved row stays
    // selected.
    if (const int category = selectedCategory(); category >= 0)
        selectCategory(editor_.moveCategory(category, -1));
}

void TProductsTab::moveCategoryDown() {
    if (const int category = selectedCategory(); category >= 0)
        selectCategory(editor_.moveCategory(category, +1));
}

void TProductsTab::addProduct() {
    const int category = selectedCategory();
    if (category < 0)
        return;
    // A new product starts from default fields, which the dialog fills in.
    TProductFields fields;
    if (prompts_.EditProduct(this, fields, legendTexts(Legend::Additives),
                             legendTexts(Legend::Allergens)))
        editor_.addProduct(category, fields);
}

void TProductsTab::editProduct() {
    const int category = selectedCategory();
    const int product = selectedProduct();
    TProductFields fields;
    // Without a valid category and product, productFields fails and no dialog opens.
    if (!editor_.productFields(category, product, fields))
        return;
    if (prompts_.EditProduct(this, fields, legendTexts(Legend::Additives),
                             legendTexts(Legend::Allergens)))
        editor_.editProduct(category, product, fields);
}

void TProductsTab::deleteProduct() {
    // A missing selection is passed to the editor as -1 unchanged.
    editor_.deleteProduct(selectedCategory(), selectedProduct());
}

void TProductsTab::moveProductUp() {
    const int product = selectedProduct();
    // moveProduct returns the product's new row, which is selected again.
    if (product >= 0)
        selectProduct(editor_.moveProduct(selectedCategory(), product, -1));
}

void TProductsTab::moveProductDown() {
    const int product = selectedProduct();
    if (product >= 0)
        selectProduct(editor_.moveProduct(selectedCategory(), product, +1));
}

void TProductsTab::copyProductToDatabase() {
    // Like deleteProduct, this passes -1 unchanged for a missing selection.
    editor_.copyProductToDatabase(selectedCategory(), selectedProduct());
}
