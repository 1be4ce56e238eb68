// Building a menu in the window: categories, products and the product
// dialog, legends, the product database, and taking steps back.
#include <functional>
#include <limits>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "common/Child.h"
#include "common/GermanLocale.h"
#include "common/QtPrinters.h"

#include "app/FakePrompts.h"
#include "app/MainUnit.h"
#include "app/WindowFixture.h"
#include "app/tabs/EditProduktFUnit.h"
#include "files/MenuFile.h"
#include "foundation/ProduktRec.h"
#include "foundation/Texts.h"

namespace {

// Fixture whose helpers drive the shown window by object name. Lists are QTreeWidgets read column
// by column, buttons are clicked, and categories and products are added through the same controls
// a user works. Each test can then compare what the lists show with what form->document() holds.
class EditingWindowTest : public ShownWindowTest {
public:
    void SetUp() override {
        ShownWindowTest::SetUp();
        // Lets the freshly shown window run its queued events before a test clicks anything.
        QApplication::processEvents();
    }
    void click(const char* button) { child<QPushButton>(button)->click(); }
    QTreeWidget* list(const char* name) { return child<QTreeWidget>(name); }
    // Texts of column `c` of every top-level row, in list order. Comparing these with katNames()
    // shows whether list and document are in step.
    QStringList column(const char* name, int c) {
        QStringList texts;
        QTreeWidget* l = list(name);
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            texts << l->topLevelItem(i)->text(c);
        return texts;
    }
    // Row of the first selected item, or -1 when nothing is selected; several tests expect -1
    // after a command that clears the selection.
    int selectedRow(const char* name) {
        const QList<QTreeWidgetItem*> s = list(name)->selectedItems();
        return s.isEmpty() ? -1 : list(name)->indexOfTopLevelItem(s.first());
    }
    // Selects by making the row current, as a click on it would.
    void selectRow(const char* name, int row) {
        list(name)->setCurrentItem(list(name)->topLevelItem(row));
    }
    // Category names as the document holds them, read apart from the list so the two can be
    // compared.
    QStringList katNames() {
        QStringList names;
        for (int i = 0; i < form->document().categoryCount(); ++i)
            names << form->document().categoryName(i);
        return names;
    }
    // The in-place editor open on a list (closed ones may linger until deleted).
    QLineEdit* openEditor(const char* listName) {
        // Only a visible editor counts, because an editor that was closed stays a child of the
        // viewport until it is deleted.
        for (QLineEdit* e : list(listName)->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
    // "Neue Kategorie", typing the name into the editor that opens on the row.
    void newCategory(const QString& name) {
        // BitBtn1 adds a category and opens an editor on its row. Return commits the typed name,
        // and processEvents lets that commit happen before the caller reads the document.
        click("BitBtn1");
        QLineEdit* editor = openEditor("ListView2");
        ASSERT_NE(editor, nullptr);
        editor->setText(name);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    // "Neues Produkt", answering the dialog with `fields`.
    void newProduct(const TProductFields& fields) {
        // The fake dialog fills in `fields` and reports OK. It is reset to null afterwards, and
        // the test at NeuesProduktBtn below shows that a null callback means the dialog is
        // cancelled.
        prompts->productDialog = [fields](TProductFields& f) {
            f = fields;
            return true;
        };
        click("NeuesProduktBtn");
        prompts->productDialog = nullptr;
    }
    // The j-th product record of a category, taken from the document's collection by a uint32_t
    // index and cast to TProduktRec.
    TProduktRec& product(int category, int j) {
        return *static_cast<TProduktRec*>(
            form->document().products(category)->GetObject(uint32_t(j)));
    }

    // Held for the fixture's lifetime; the tests expect German number forms such as "2,68" and
    // "1,50".
    GermanLocale german;
};

// The product buttons stay disabled until some category exists. Each new category ends up
// selected, so after A, B and C row 2 is selected.
TEST_F(EditingWindowTest, CategoryCommandsKeepListAndDocumentInStep) {
    EXPECT_FALSE(child<QPushButton>("NeuesProduktBtn")->isEnabled());
    for (const char* name : {"A", "B", "C"})
        newCategory(QString::fromLatin1(name));
    EXPECT_EQ(katNames(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(column("ListView2", 0), katNames());
    EXPECT_EQ(selectedRow("ListView2"), 2);
    EXPECT_TRUE(child<QPushButton>("NeuesProduktBtn")->isEnabled());

    // One move: the row selected first, the button pressed (BitBtn3 up, BitBtn4 down), the row
    // selected afterwards and the order that follows.
    struct Move {
        int selected;
        const char* button;
        int expectedRow;
        QStringList order;
    };
    // Traced from A,B,C: row 1 up gives B,A,C with row 0 selected. Row 0 up changes nothing. Row 0
    // down returns to A,B,C with row 1 selected. Row 2 down changes nothing. Row 1 down gives
    // A,C,B, and row 2 up restores A,B,C.
    const Move moves[] = {
        {1, "BitBtn3", 0, {"B", "A", "C"}}, {0, "BitBtn3", 0, {"B", "A", "C"}},
        {0, "BitBtn4", 1, {"A", "B", "C"}}, {2, "BitBtn4", 2, {"A", "B", "C"}},
        {1, "BitBtn4", 2, {"A", "C", "B"}}, {2, "BitBtn3", 1, {"A", "B", "C"}},
    };
    for (const Move& m : moves) {
        selectRow("ListView2", m.selected);
        const QStringList before = katNames();
        // Cleared before each press, so isChanged reports only this move.
        form->SetUnChanged();
        click(m.button);
        // Only a move that happens marks the document changed.
        EXPECT_EQ(form->isChanged(), m.order != before) << m.selected << m.button;
        EXPECT_EQ(katNames(), m.order) << m.selected << m.button;
        EXPECT_EQ(column("ListView2", 0), m.order);
        EXPECT_EQ(selectedRow("ListView2"), m.expectedRow);
        // The window's own record of the selected category follows the list.
        EXPECT_EQ(form->viewState().selectedCategory(), m.expectedRow);
    }

    // Rename in place.
    selectRow("ListView2", 1);
    // BitBtnXP2 opens the in-place editor on the selected row.
    click("BitBtnXP2");
    QLineEdit* editor = openEditor("ListView2");
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Beilagen"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the editor commits on the next turn of the loop
    EXPECT_EQ(katNames(), (QStringList{"A", "Beilagen", "C"}));

    // Deleting leaves no category selected and the product buttons disabled.
    newProduct({"Reis", "", "", 2, 0});
    // The deleted category holds a product, so the undo below must bring back the product as well
    // as the name.
    form->SetUnChanged();
    // BitBtn2 deletes the selected category; the product list then shows no category's products.
    click("BitBtn2");
    EXPECT_TRUE(form->isChanged());
    EXPECT_EQ(katNames(), (QStringList{"A", "C"}));
    EXPECT_EQ(column("ListView2", 0), katNames());
    EXPECT_EQ(list("ListView1")->topLevelItemCount(), 0);
    EXPECT_FALSE(child<QPushButton>("ProduktLoeschenBtn")->isEnabled());
    click("BitBtn2"); // nothing selected: nothing happens
    EXPECT_EQ(katNames().size(), 2);

    // Undo names its step, brings back the category with its product and
    // marks the document changed.
    QAction* undo = form->action("Rueckgaengig1");
    // The undo action's text carries the name of the step it would take back.
    EXPECT_EQ(undo->text(), QString::fromUtf8("Rückgängig: Kategorie löschen"));
    form->SetUnChanged();
    undo->trigger();
    EXPECT_TRUE(form->isChanged());
    EXPECT_EQ(column("ListView2", 0), (QStringList{"A", "Beilagen", "C"}));
    EXPECT_EQ(TextOf(product(1, 0).name), "Reis");
    EXPECT_EQ(form->action("Wiederholen1")->text(),
              QString::fromUtf8("Wiederholen: Kategorie löschen"));
    form->action("Wiederholen1")->trigger();
    EXPECT_EQ(katNames(), (QStringList{"A", "C"}));
}

// An additive with empty text is still offered to the dialog, as the empty string in
// offeredAdditives shows.
TEST_F(EditingWindowTest, ProductCommandsThroughTheDialog) {
    newCategory(QStringLiteral("Suppen"));
    form->document().setLegend(Legend::Additives, {{"1", "Farbstoff"}, {"2", ""}});

    // A product with empty texts stores three empty owned texts.
    form->SetUnChanged();
    // The dialog returns default fields; the product still gets non-null texts for name,
    // description and quantity.
    newProduct({});
    EXPECT_TRUE(form->isChanged());
    EXPECT_EQ(prompts->offeredProducts.last(), TProductFields{});
    EXPECT_EQ(prompts->offeredAdditives, (QStringList{"Farbstoff", ""}));
    EXPECT_TRUE(prompts->offeredAllergens.isEmpty());
    // Checks the raw stored pointers: each must exist and start with the terminating zero.
    for (const char16_t* text :
         {product(0, 0).name, product(0, 0).description, product(0, 0).quantity}) {
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text[0], u'\0');
    }
    // The price 2.675 is kept as typed, and the list shows it with two decimals as "2,68".
    newProduct({"Gulasch", "scharf", "", 2.675, 0});
    newProduct({"Suppe", "", "", 0, 0});
    EXPECT_EQ(column("ListView1", 0), (QStringList{"", "Gulasch", "Suppe"}));
    EXPECT_EQ(column("ListView1", 2), (QStringList{"0,00", "2,68", "0,00"}));

    // Cancelled dialogs change nothing.
    const QByteArray before = MenuFileBytes(form->document());
    click("NeuesProduktBtn");
    selectRow("ListView1", 1);
    click("ProduktBearbeitenBtn");
    // The edit dialog was still offered the stored fields, price 2.675 unrounded.
    EXPECT_EQ(prompts->offeredProducts.last(), (TProductFields{"Gulasch", "scharf", "", 2.675, 0}));
    EXPECT_EQ(MenuFileBytes(form->document()), before);

    // Edit by double click; the list loses its selection.
    prompts->productDialog = [](TProductFields& f) {
        f.name += QStringLiteral(" (1)");
        f.price = -1;
        return true;
    };
    QTreeWidget* products = list("ListView1");
    form->SetUnChanged();
    emit products->itemDoubleClicked(products->topLevelItem(1), 0);
    EXPECT_TRUE(form->isChanged());
    EXPECT_EQ(FieldsOf(product(0, 1)), (TProductFields{"Gulasch (1)", "scharf", "", -1, 0}));
    // After editing, no product row stays selected.
    EXPECT_EQ(selectedRow("ListView1"), -1);
    prompts->productDialog = nullptr;

    // Moves keep the moved product selected; the ends change nothing.
    const std::tuple<int, const char*, int, QStringList> moves[] = {
        {2, "ProduktNachObenBtn", 1, {"", "Suppe", "Gulasch (1)"}},
        {0, "ProduktNachObenBtn", 0, {"", "Suppe", "Gulasch (1)"}},
        {2, "ProduktNachUntenBtn", 2, {"", "Suppe", "Gulasch (1)"}},
        {0, "ProduktNachUntenBtn", 1, {"Suppe", "", "Gulasch (1)"}},
    };
    // Traced from "", Gulasch (1), Suppe: row 2 up gives "", Suppe, Gulasch (1) with row 1
    // selected. Row 0 up and row 2 down change nothing. Row 0 down swaps the first two and leaves
    // row 1 selected.
    for (const auto& [row, button, expectedRow, order] : moves) {
        selectRow("ListView1", row);
        const QStringList shown = column("ListView1", 0);
        form->SetUnChanged();
        click(button);
        // isChanged is true only when the order really changed.
        EXPECT_EQ(form->isChanged(), order != shown) << button << row;
        EXPECT_EQ(column("ListView1", 0), order) << button << row;
        EXPECT_EQ(selectedRow("ListView1"), expectedRow) << button << row;
    }

    // Deleting also clears the selection, so the second press below finds no row and deletes
    // nothing.
    selectRow("ListView1", 0);
    form->SetUnChanged();
    click("ProduktLoeschenBtn");
    EXPECT_TRUE(form->isChanged());
    EXPECT_EQ(column("ListView1", 0), (QStringList{"", "Gulasch (1)"}));
    click("ProduktLoeschenBtn"); // no row selected any more
    EXPECT_EQ(form->document().products(0)->count(), 2u);
}

// Drives the dialog directly. Additive codes are the 1-based row numbers and allergen codes are
// letters counted from A, so checked rows 1 and 4 give "(2; 5)".
TEST_F(EditingWindowTest, ProductDialogFieldsAndMarkers) {
    TEditProduktForm dialog;
    EXPECT_EQ(dialog.windowTitle(), "Produkt bearbeiten");
    // The dialog opens at a fixed size.
    EXPECT_EQ(dialog.size(), QSize(793, 493));
    QStringList allergens;
    for (int i = 0; i < 30; ++i)
        allergens << QStringLiteral("Allergen %1").arg(i);
    // Thirty allergens, so that a row past Z exists to be checked.
    dialog.setFields({"Schnitzel", "Zeile 1\r\nZeile 2", "200 g", 12.345, 7},
                     {"a", "b", "c", "d", "e"}, allergens);
    EXPECT_EQ(dialog.fields(),
              (TProductFields{"Schnitzel", "Zeile 1\r\nZeile 2", "200 g", 12.345, 7}));

    // Unchecks every row of the named check list, then checks only the rows in `on`.
    auto checks = [&](const char* name, std::initializer_list<int> on) {
        auto* l = dialog.findChild<QListWidget*>(QString::fromLatin1(name));
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setCheckState(Qt::Unchecked);
        for (int i : on)
            l->item(i)->setCheckState(Qt::Checked);
    };
    // Presses a button and returns the name field as the press left it.
    auto press = [&](const char* name) {
        dialog.findChild<QPushButton*>(QString::fromLatin1(name))->click();
        return dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text();
    };
    struct Case {
        const char* list;
        std::initializer_list<int> on;
        const char* button;
        const char* name;
    };
    // Pressing with nothing checked leaves the name as it was, whether or not it has a marker. For
    // allergen rows 2 and 26 the letters are C and "[", the character after Z.
    const Case cases[] = {
        {"CheckListBox1", {}, "BitBtn3", "Schnitzel"},
        {"CheckListBox1", {1, 4}, "BitBtn3", "Schnitzel (2; 5)"},
        {"CheckListBox2", {0}, "BitBtn4", "Schnitzel (2; 5) (A)"},
        {"CheckListBox2", {}, "BitBtn4", "Schnitzel (2; 5) (A)"},
        // A second press writes the allergen marker anew instead of adding one.
        {"CheckListBox2", {2, 26}, "BitBtn4", "Schnitzel (2; 5) (C; [)"},
    };
    for (const Case& c : cases) {
        checks(c.list, c.on);
        EXPECT_EQ(press(c.button), QString::fromUtf8(c.name));
    }
    // The edited price replaces the stored one.
    dialog.findChild<QLineEdit*>(QStringLiteral("PreisEd"))->setText(QStringLiteral("3,50"));
    EXPECT_EQ(dialog.fields().price, 3.5);
}

// The check lists show the markers at the end of the name, and OK writes
// what is checked: each kind once, in code order, the text before them kept.
TEST_F(EditingWindowTest, ProductDialogShowsAndWritesTheNamesMarkers) {
    TEditProduktForm dialog;
    const QStringList additives{"mit Farbstoff", "koffeinhaltig", "mit Phosphat"};
    QStringList allergens{"Gluten", "", "Ei"};
    for (int i = 3; i < 20; ++i)
        allergens << QStringLiteral("Allergen %1").arg(i);
    auto list = [&](const char* name) {
        return dialog.findChild<QListWidget*>(QString::fromLatin1(name));
    };
    auto checked = [&](const char* name) {
        QList<int> rows;
        for (int i = 0; i < list(name)->count(); ++i)
            if (list(name)->item(i)->checkState() == Qt::Checked)
                rows.append(i);
        return rows;
    };
    auto toggle = [&](const char* name, int row) {
        QListWidgetItem* item = list(name)->item(row);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    };
    // Reopens the dialog on a new name each time. Price and number are fixed, so only the name
    // changes.
    auto open = [&](const char* name) {
        dialog.setFields({QString::fromUtf8(name), "", "", 1, 0}, additives, allergens);
    };
    auto nameEdit = [&] { return dialog.findChild<QLineEdit*>(QStringLiteral("Edit1")); };

    // Opening shows the codes; OK without edits gives the name back exactly,
    // also in a spelling of its own.
    open("Tomatensuppe (3;1) (C)");
    // "(3;1)" checks additive rows 0 and 2, and "(C)" checks allergen row 2. Codes are read even
    // without a space after the semicolon.
    EXPECT_EQ(checked("CheckListBox1"), QList<int>({0, 2}));
    EXPECT_EQ(checked("CheckListBox2"), QList<int>({2}));
    // Without a toggle the name comes back exactly as it was stored, with no spacing added.
    EXPECT_EQ(dialog.fields().name, "Tomatensuppe (3;1) (C)");

    struct Case {
        const char* name;
        const char* list;
        int row; // toggled
        const char* after;
    };
    // Traced example: for "Tee (A; B; Z)", unchecking row 0 drops A. B stays because its entry has
    // no text and so no box can be used for it. Z stays because the list ends before it. The other
    // rows show markers rewritten as "(x; y)", additives before allergens.
    const Case cases[] = {
        {"Tomatensuppe (1) (C)", "CheckListBox1", 1, "Tomatensuppe (1; 2) (C)"},
        {"Tomatensuppe (1) (C)", "CheckListBox1", 0, "Tomatensuppe (C)"},
        {"Tomatensuppe", "CheckListBox2", 0, "Tomatensuppe (A)"},
        {"Tomatensuppe (A)", "CheckListBox1", 2, "Tomatensuppe (3) (A)"},
        // Doubled groups from earlier versions become one.
        {"Tomatensuppe (C) (A; C)", "CheckListBox2", 3, "Tomatensuppe (A; C; D)"},
        // A code no box shows (beyond the list, an empty entry) stays.
        {"Tee (A; B; Z)", "CheckListBox2", 0, "Tee (B; Z)"},
        // Markers inside the text stay where they are.
        {"Brot (1) mit Butter (A)", "CheckListBox2", 2, "Brot (1) mit Butter (A; C)"},
        // Numbers in parentheses that name no entry are text: a year, a
        // weight; spaces at the end go.
        {"Riesling (2019)", "CheckListBox1", 0, "Riesling (2019) (1)"},
        {"Steak (20) ", "CheckListBox1", 0, "Steak (20) (1)"},
        // An entry without text that the name cites can be unchecked.
        {"Suppe (B; C)", "CheckListBox2", 1, "Suppe (C)"},
    };
    // Each toggle alone rewrites the name that fields() returns; no button press is needed.
    for (const Case& c : cases) {
        open(c.name);
        toggle(c.list, c.row);
        EXPECT_EQ(dialog.fields().name, QString::fromUtf8(c.after)) << c.name;
    }

    // Pressing a button twice leaves one marker of its kind, between the text
    // and the allergens for additives.
    open("Tomatensuppe (A)");
    // Checks additive 2. The two presses below must leave a single "(2)" between the text and the
    // allergen marker.
    toggle("CheckListBox1", 1);
    dialog.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
    dialog.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
    EXPECT_EQ(nameEdit()->text(), "Tomatensuppe (2) (A)");
    EXPECT_EQ(dialog.fields().name, "Tomatensuppe (2) (A)");

    // An entry without text cannot be checked; each opening starts at the top.
    EXPECT_FALSE(list("CheckListBox2")->item(1)->flags() & Qt::ItemIsEnabled);
    // Allergen rows with text stay enabled and can be checked.
    EXPECT_TRUE(list("CheckListBox2")->item(2)->flags() & Qt::ItemIsEnabled);
    // Shown so that the list has a real scroll range.
    dialog.show();
    list("CheckListBox2")->scrollToBottom();
    // Makes sure the list really scrolled; otherwise the reset checked below would hold trivially.
    ASSERT_GT(list("CheckListBox2")->verticalScrollBar()->value(), 0);
    // Reopening on another product puts the allergen list back at the top.
    open("Salat");
    EXPECT_EQ(list("CheckListBox2")->verticalScrollBar()->value(), 0);
}

// The menu check's window lists the findings; a double click on one shows
// its product on the tab "Produkte anlegen".
TEST_F(EditingWindowTest, MenuCheckShowsTheProductOfAFinding) {
    // Only additive 1 exists, so "Cola (2)" cites a missing entry and gives the single finding.
    form->editor().addLegendEntry(Legend::Additives, QStringLiteral("mit Farbstoff"));
    for (const char* name : {"Suppen", "Getränke"})
        newCategory(QString::fromUtf8(name));
    newProduct({"Limo (1)", "", "0,3 l", 3, 0});
    newProduct({"Cola (2)", "", "0,3 l", 3, 0});
    // Starts on tab 2 with category 0 selected, so that the jump below visibly changes both.
    child<QTabWidget>("PageControl1")->setCurrentIndex(2);
    selectRow("ListView2", 0);

    form->action(QStringLiteral("SpeisekartePruefen1"))->trigger();
    auto* dialog = form->findChild<QDialog*>(QStringLiteral("MenuCheckForm"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    auto* findings = dialog->findChild<QListWidget*>(QStringLiteral("FindingList"));
    ASSERT_EQ(findings->count(), 1);
    // The finding counts products from 1: product 2 is row 1 of the category.
    EXPECT_EQ(findings->item(0)->text(), "Kategorie „Getränke“, Produkt 2 „Cola (2)“: "
                                         "Kennzeichnung 2: kein Zusatzstoff hat diese Nummer");
    // Activating the finding moves to tab 0 and selects its category and product.
    emit findings->itemActivated(findings->item(0));
    EXPECT_EQ(child<QTabWidget>("PageControl1")->currentIndex(), 0);
    EXPECT_EQ(selectedRow("ListView2"), 1);
    EXPECT_EQ(selectedRow("ListView1"), 1);

    // Mended and checked again: nothing left.
    form->editor().addLegendEntry(Legend::Additives, QStringLiteral("koffeinhaltig"));
    // Additive 2 now exists, and checking again leaves the list empty.
    dialog->findChild<QPushButton*>(QStringLiteral("CheckAgainBtn"))->click();
    EXPECT_EQ(findings->count(), 0);
}

// Deleting a legend entry rewrites the markers without asking and says in
// the status bar how many names changed.
TEST_F(EditingWindowTest, DeletingALegendEntryReportsTheRewrittenNames) {
    // Two additives, codes 1 and 2.
    for (const char* text : {"mit Farbstoff", "koffeinhaltig"})
        form->editor().addLegendEntry(Legend::Additives, QString::fromUtf8(text));
    newCategory(QStringLiteral("Getränke"));
    newProduct({"Limo (1)", "", "0,3 l", 3, 0});
    newProduct({"Cola (1; 2)", "", "0,3 l", 3, 0});
    newProduct({"Wasser", "", "0,3 l", 3, 0});
    // Selects additive 1 and deletes it with BitBtn6.
    selectRow("ListView3", 0);
    click("BitBtn6");
    // No question is asked before the names are rewritten.
    EXPECT_EQ(prompts->questions, 0);
    // Traced: "Limo (1)" loses its marker. In "Cola (1; 2)" the 1 goes and the 2 becomes 1,
    // because the remaining entry moved up. That makes two names changed and two markers removed,
    // as the status bar says.
    EXPECT_EQ(column("ListView1", 0), (QStringList{"Limo", "Cola (1)", "Wasser"}));
    EXPECT_EQ(form->statusBar()->currentMessage(),
              "Kennzeichnungen in 2 Produktnamen angepasst; 2 Kennzeichnungen entfernt, deren "
              "Eintrag fehlt");
    // One undo restores both the names and the deleted legend entry.
    form->action(QStringLiteral("Rueckgaengig1"))->trigger();
    EXPECT_EQ(column("ListView1", 0), (QStringList{"Limo (1)", "Cola (1; 2)", "Wasser"}));
    EXPECT_EQ(form->document().legend(Legend::Additives).size(), 2);
}

// "Preise ändern..." shows the old and new prices of the chosen products
// before it changes them in one step.
TEST_F(EditingWindowTest, PriceChangeShowsTheNewPricesFirst) {
    // Both categories are made first, so the products go into the last one made, "Getränke" (index
    // 1).
    for (const char* name : {"Suppen", "Getränke"})
        newCategory(QString::fromUtf8(name));
    newProduct({"Cola", "", "0,3 l", 3.2, 0});
    newProduct({"Wein", "", "0,2 l", 6.9, 0});
    newProduct({"Auf Anfrage", "", "", 0, 0});
    selectRow("ListView2", 1);
    selectRow("ListView1", 1);
    QStringList shown;
    // Answers the price dialog: value 10, rounding choice 3, then reads each row's name, old price
    // and new price. It switches to the whole category and records the row count before accepting.
    prompts->modal = [&](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("WertEd"))->setText(QStringLiteral("10"));
        dialog.findChild<QComboBox*>(QStringLiteral("RundenBox"))->setCurrentIndex(3); // ,90
        auto* table = dialog.findChild<QTreeWidget*>(QStringLiteral("PreisListe"));
        for (int i = 0; i < table->topLevelItemCount(); ++i)
            shown << table->topLevelItem(i)->text(1) + ' ' + table->topLevelItem(i)->text(2) + ' ' +
                         table->topLevelItem(i)->text(3);
        // The selected product alone is chosen first; then its category.
        EXPECT_TRUE(
            dialog.findChild<QRadioButton*>(QStringLiteral("GewaehlteProdukteRadio"))->isChecked());
        dialog.findChild<QRadioButton*>(QStringLiteral("KategorieRadio"))->setChecked(true);
        // Two rows for three products: the product priced 0 is left out of the change.
        shown << QString::number(table->topLevelItemCount());
        return int(QDialog::Accepted);
    };
    form->action(QStringLiteral("Preisaendern1"))->trigger();
    prompts->modal = nullptr;
    // With these settings, 6,90 becomes 7,90 and, in the category run, 3,20 becomes 3,90.
    EXPECT_EQ(shown, (QStringList{"Wein 6,90 7,90", "2"}));
    EXPECT_DOUBLE_EQ(product(1, 0).price, 3.9);
    EXPECT_DOUBLE_EQ(product(1, 1).price, 7.9);
    EXPECT_DOUBLE_EQ(product(1, 2).price, 0);
    EXPECT_EQ(form->statusBar()->currentMessage(), "2 Preise geändert");
    // All prices changed come back with one undo.
    form->action(QStringLiteral("Rueckgaengig1"))->trigger();
    EXPECT_DOUBLE_EQ(product(1, 0).price, 3.2);
    EXPECT_DOUBLE_EQ(product(1, 1).price, 6.9);
}

// Undo and redo of a category step select the category the step concerned,
// so that the product list shows that category's products.
TEST_F(EditingWindowTest, UndoSelectsTheCategoryTheStepConcerned) {
    for (const char* name : {"A", "B", "C"}) {
        newCategory(QString::fromLatin1(name));
        newProduct({QStringLiteral("Produkt ") + QString::fromLatin1(name), "", "", 1, 0});
    }
    // The selected category, as the list and the product list show it.
    auto shown = [&] {
        const int row = selectedRow("ListView2");
        const QString products = column("ListView1", 0).join(u',');
        return row < 0 ? products : form->document().categoryName(row) + ':' + products;
    };
    auto command = [&](const char* name) { form->action(QString::fromLatin1(name))->trigger(); };
    struct Case {
        std::function<void()> step;
        const char* afterStep;
        const char* afterUndo;
        const char* afterRedo;
    };
    // `row` and `button` are captured by value, because the returned closure runs after move() has
    // returned; by reference they would dangle.
    auto move = [&](int row, const char* button) {
        return [&, row, button] {
            selectRow("ListView2", row);
            click(button);
        };
    };
    // The comments above each case give the category order before the step. After deleting,
    // nothing is selected. After undoing the delete or the rename, the category the step concerned
    // is selected again, even though row 0 was selected just before.
    const Case cases[] = {
        // A, B, C: B up.
        {move(1, "BitBtn3"), "B:Produkt B", "B:Produkt B", "B:Produkt B"},
        // B, A, C: C up.
        {move(2, "BitBtn3"), "C:Produkt C", "C:Produkt C", "C:Produkt C"},
        // B, C, A: B deleted.
        {move(0, "BitBtn2"), "", "B:Produkt B", ""},
        // C, A: A renamed.
        {[&] {
             // Setting the item's text acts as an in-place rename of A.
             list("ListView2")->topLevelItem(1)->setText(0, QStringLiteral("Neu"));
             selectRow("ListView2", 0);
         },
         "C:Produkt C", "A:Produkt A", "Neu:Produkt A"},
        // C, Neu: D added.
        {[&] {
             // Adding D through the editor; redo must select D, which has no products.
             form->editor().addCategory(QStringLiteral("D"));
             selectRow("ListView2", 1);
         },
         "Neu:Produkt A", "C:Produkt C", "D:"},
    };
    for (const Case& c : cases) {
        c.step();
        EXPECT_EQ(shown(), c.afterStep);
        // Somewhere else before taking the step back, as the user may be.
        selectRow("ListView2", 0);
        command("Rueckgaengig1");
        EXPECT_EQ(shown(), c.afterUndo);
        // After each undo the list matches the document's categories.
        EXPECT_EQ(column("ListView2", 0), katNames());
        selectRow("ListView2", 0);
        command("Wiederholen1");
        EXPECT_EQ(shown(), c.afterRedo);
    }
}

// Opening the dialog on a product and pressing OK changes nothing: texts as
// stored (any length, any line breaks), no undo step.
TEST_F(EditingWindowTest, ProductDialogLeavesAStoredProductAsItWas) {
    // Texts of 40000 characters, every kind of line break, a negative number and a NaN price must
    // all come through the dialog untouched.
    const QString longText(40000, QChar(u'x'));
    const TProductFields stored[] = {
        {longText, "", "", 1, 0},
        {"Suppe", "", longText, 1, 0},
        {"Suppe", "eins\nzwei", "", 1, 0},
        {"Suppe", "eins\rzwei\r\ndrei\n", "", 1, 0},
        {"Suppe", "eins\r\nzwei", "0,5 l", 12.345, -3},
        {"Suppe", "", "", std::numeric_limits<double>::quiet_NaN(), 0},
    };
    // Round trip through one dialog: setFields and fields() give back the same fields.
    TEditProduktForm dialog;
    for (const TProductFields& f : stored) {
        dialog.setFields(f, {}, {});
        EXPECT_EQ(dialog.fields(), f) << f.description.toStdString();
    }
    // A field that is edited does not disturb the others.
    dialog.setFields(stored[3], {}, {});
    // Changing the name field alone leaves the mixed line breaks of the description as stored.
    dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("Brühe"));
    EXPECT_EQ(dialog.fields().name, QStringLiteral("Brühe"));
    EXPECT_EQ(dialog.fields().description, stored[3].description);

    // Through the window: edit each product and press OK.
    newCategory(QStringLiteral("Suppen"));
    for (const TProductFields& f : stored)
        newProduct(f);
    const QByteArray before = MenuFileBytes(form->document());
    const int steps = form->undoStack().count();
    form->SetUnChanged();
    // Passes each edited product through the real dialog and accepts it without any edit.
    prompts->productDialog = [&dialog](TProductFields& f) {
        dialog.setFields(f, {}, {});
        f = dialog.fields();
        return true;
    };
    for (int row = 0; row < int(std::size(stored)); ++row) {
        selectRow("ListView1", row);
        click("ProduktBearbeitenBtn");
    }
    // Two offers per product: one when it was made and one when it was edited.
    EXPECT_EQ(prompts->offeredProducts.size(), qsizetype(2 * std::size(stored)));
    // Unchanged bytes, no new undo step and no change mark together show that OK on an unedited
    // product changes nothing.
    EXPECT_EQ(MenuFileBytes(form->document()), before);
    EXPECT_EQ(form->undoStack().count(), steps);
    EXPECT_FALSE(form->isChanged());
}

// Price and order number read as people type them, in the German and in the
// C locale. An entry that could be read two ways, or is no number of the
// kind, is refused: OK leaves the dialog open, the field is marked, a hint
// says why, and nothing is stored.
TEST_F(EditingWindowTest, ProductDialogReadsTypedNumbersAndRefusesAmbiguousOnes) {
    newCategory(QStringLiteral("Suppen"));
    const TProductFields stored{"Suppe", "", "", 12.345, 4};
    newProduct(stored);
    // `saved` holds the price and number expected to be stored. When it is empty the entry is
    // refused, and `refusedField` names the edit that should be marked.
    struct Case {
        const char* price;
        const char* number;
        std::optional<std::pair<double, int32_t>> saved; // none: refused
        const char* refusedField = "";
    };
    // Examples: "1.234,50" and "1,234.50" both read as 1234.5, with the last separator taken as
    // the decimal point. "12,555" and "1.234" could mean a decimal or thousands and are refused.
    // "1.234.567" can only be thousands and is accepted. 2147483648 is one past the int32 range
    // and is refused.
    const Case cases[] = {
        {"3.50", "7", std::pair{3.5, 7}},
        {"3,50", "7", std::pair{3.5, 7}},
        {"1.234,50", "1.234.567", std::pair{1234.5, 1234567}},
        {"1,234.50", "-1", std::pair{1234.5, -1}},
        {"6", "0", std::pair{6.0, 0}},
        {"-1", "2147483647", std::pair{-1.0, 2147483647}},
        {"12,555", "7", std::nullopt, "PreisEd"},
        {"1.234", "7", std::nullopt, "PreisEd"},
        {"6,9,0", "7", std::nullopt, "PreisEd"},
        {"sechs", "7", std::nullopt, "PreisEd"},
        {"3,50", "7,5", std::nullopt, "NumEd"},
        {"3,50", "1.234", std::nullopt, "NumEd"},
        {"3,50", "2147483648", std::nullopt, "NumEd"},
    };
    // The same cases under both default locales must give the same results.
    for (const char* localeName : {"de_DE", "C"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(localeName)));
        // Made after the locale is set, so the dialog runs under it.
        TEditProduktForm dialog;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.price) + " / " + c.number + " in " + localeName);
            // Each case edits a product of its own.
            newProduct(stored);
            // The product just added is the last row.
            const int row = int(form->document().products(0)->count()) - 1;
            const QByteArray before = MenuFileBytes(form->document());
            const int steps = form->undoStack().count();
            QString hint;
            bool marked = false;
            // Types into the real edits as keystrokes, replacing their selected text, and presses
            // OK (BitBtn1). It copies the fields out only when the dialog closed as accepted.
            prompts->productDialog = [&](TProductFields& f) {
                dialog.setFields(f, {}, {});
                dialog.show();
                for (const auto& [name, text] :
                     {std::pair{"PreisEd", c.price}, {"NumEd", c.number}}) {
                    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
                    edit->selectAll();
                    QTest::keyClicks(edit, QString::fromUtf8(text));
                }
                dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
                // A refused OK leaves the dialog visible, so visibility and result together tell
                // acceptance apart.
                const bool accepted = !dialog.isVisible() && dialog.result() == QDialog::Accepted;
                // Read before hiding; a refused entry leaves its reason here.
                hint = dialog.findChild<QLabel*>(QStringLiteral("HinweisLabel"))->text();
                // Only refused cases name a field, whose "refused" property marks it.
                if (*c.refusedField)
                    marked = dialog.findChild<QLineEdit*>(QString::fromLatin1(c.refusedField))
                                 ->property("refused")
                                 .toBool();
                // Hidden so that the next case shows the dialog afresh.
                dialog.hide();
                if (accepted)
                    f = dialog.fields();
                return accepted;
            };
            selectRow("ListView1", row);
            click("ProduktBearbeitenBtn");
            // Accepted entries are stored and leave no hint.
            if (c.saved) {
                EXPECT_EQ(product(0, row).price, c.saved->first);
                EXPECT_EQ(product(0, row).number, c.saved->second);
                EXPECT_EQ(hint, QString());
            } else {
                EXPECT_EQ(MenuFileBytes(form->document()), before);
                EXPECT_EQ(form->undoStack().count(), steps);
                EXPECT_TRUE(marked);
                // The hint quotes the refused entry in German quotation marks.
                const QString entry = QString::fromUtf8(
                    QByteArrayView(c.refusedField) == "PreisEd" ? c.price : c.number);
                EXPECT_TRUE(hint.contains(QStringLiteral("„") + entry + QStringLiteral("“")))
                    << hint.toStdString();
            }
        }
    }
    prompts->productDialog = nullptr;
}

// The Delete key deletes the selected row of each list, as its button does,
// and undo brings it back.
TEST_F(EditingWindowTest, DeleteKeyDeletesTheSelectedRow) {
    newCategory(QStringLiteral("Suppen"));
    newCategory(QStringLiteral("Salate"));
    newProduct({"Gurke", "", "", 2, 0});
    newProduct({"Tomate", "", "", 2, 0});
    selectRow("ListView1", 0);
    // Copies "Gurke" into the database list (ListView5) so that it has a row to delete.
    click("AddToDataBaseBtn");
    form->document().setLegend(Legend::Additives, {{"1", "Farbstoff"}, {"2", "Süßstoff"}});
    form->document().setLegend(Legend::Allergens, {{"A", "Ei"}, {"B", "Fisch"}});

    struct Case {
        const char* list;
        int row;
        std::function<QStringList()> contents;
        QStringList after;
    };
    // Returns a closure reading column 0 of the named list, so each case rereads the list after
    // the key press.
    auto names = [this](const char* l) { return [this, l] { return column(l, 0); }; };
    // ListView3 and ListView4 are read in column 1, the texts, because their codes are renumbered
    // after a deletion. Categories are read from the document.
    const Case cases[] = {
        {"ListView1", 1, names("ListView1"), {"Gurke"}},
        {"ListView3",
         0,
         [this] { return column("ListView3", 1); },
         {QString::fromUtf8("Süßstoff")}},
        {"ListView4", 1, [this] { return column("ListView4", 1); }, {"Ei"}},
        {"ListView5", 0, names("ListView5"), {}},
        {"ListView2", 0, [this] { return katNames(); }, {"Salate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const QStringList before = c.contents();
        selectRow(c.list, c.row);
        // Delete is sent to the list itself, not to the window.
        QTest::keyClick(list(c.list), Qt::Key_Delete);
        EXPECT_EQ(c.contents(), c.after);
        // Each deletion comes back with one undo before the next case.
        form->action("Rueckgaengig1")->trigger();
        EXPECT_EQ(c.contents(), before);
    }

    // While a name is edited in place, the key belongs to the editor.
    form->activateWindow();
    // Keys reach the in-place editor only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    selectRow("ListView2", 1);
    click("BitBtnXP2");
    QLineEdit* editor = openEditor("ListView2");
    ASSERT_NE(editor, nullptr);
    // Delete at position 0 removes the first letter, so "Salate" becomes "alate" rather than the
    // category being deleted.
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(katNames(), (QStringList{"Suppen", "alate"}));
}

TEST_F(EditingWindowTest, LegendCommands) {
    auto* tabs = child<QTabWidget>("PageControl1");
    // Tab 5: the allergen legend.
    tabs->setCurrentIndex(5);
    auto* field = child<QLineEdit>("AllEd");
    form->SetUnChanged();
    for (const char* text : {"Ei", "", "Fisch", "Soja"}) {
        // Return adds the typed text as an entry and clears the field, even when the text is
        // empty.
        field->setText(QString::fromLatin1(text));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(field->text().isEmpty());
    }
    EXPECT_TRUE(form->isChanged());
    EXPECT_EQ(column("ListView4", 0), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(column("ListView4", 1), (QStringList{"Ei", "", "Fisch", "Soja"}));

    // Deleting row 1 letters the entries anew as A, B, C; the letters belong to positions.
    selectRow("ListView4", 1);
    click("BitBtn8");
    EXPECT_EQ(column("ListView4", 0), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(column("ListView4", 1), (QStringList{"Ei", "Fisch", "Soja"}));
    selectRow("ListView4", 2);
    // Moving "Soja" up swaps the texts while the letters stay in place, and the moved entry stays
    // selected.
    click("BitBtnXP14");
    EXPECT_EQ(column("ListView4", 1), (QStringList{"Ei", "Soja", "Fisch"}));
    EXPECT_EQ(column("ListView4", 0), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(selectedRow("ListView4"), 1);

    // After two presses the list holds 18 entries lettered A to R, with "Sellerie" at row 11.
    click("BitBtnXP16");
    click("BitBtnXP16");
    EXPECT_EQ(column("ListView4", 0).join(QString()), "ABCDEFGHIJKLMNOPQR");
    EXPECT_EQ(column("ListView4", 1)[11], "Sellerie");

    // A caption edited in place is stored and taken back as one step.
    list("ListView4")->topLevelItem(0)->setText(0, QStringLiteral("X"));
    // The edited caption is stored as the entry's key.
    EXPECT_EQ(form->document().legend(Legend::Allergens)[0].key, "X");
    form->action("Rueckgaengig1")->trigger();
    EXPECT_EQ(column("ListView4", 0)[0], "A");

    // Tab 4: the additive legend. The first entry added there gets code "1".
    tabs->setCurrentIndex(4);
    child<QLineEdit>("BezEd")->setText(QStringLiteral("Farbstoff"));
    click("BitBtn5");
    EXPECT_EQ(column("ListView3", 0), QStringList{"1"});
}

TEST_F(EditingWindowTest, DatabaseCommands) {
    newCategory(QStringLiteral("Getränke"));
    // "\xc3\x84" is Ä written as UTF-8.
    for (const char* name : {"apfel", "Tee mit Rum", "Zander", "\xc3\x84pfel", "Tee"})
        newProduct({QString::fromUtf8(name), "d", "", 1.5, 0});
    for (int row = 0; row < 5; ++row) {
        selectRow("ListView1", row);
        form->SetUnChanged();
        // Each product copied to the database marks the document changed.
        click("AddToDataBaseBtn");
        EXPECT_TRUE(form->isChanged());
    }
    // The expected order compares UTF-16 code values: uppercase before lowercase, and Ä after
    // both.
    EXPECT_EQ(column("ListView5", 0),
              (QStringList{"Tee", "Tee mit Rum", "Zander", "apfel", QString::fromUtf8("Äpfel")}));
    EXPECT_EQ(column("ListView5", 2)[0], "1,50");

    // A double click on the database edits the product selected in the
    // product list.
    selectRow("ListView1", 2);
    selectRow("ListView5", 0);
    const int dialogs = int(prompts->offeredProducts.size());
    // A double click on a database row opens the dialog on the product selected in the product
    // list, "Zander", not on the database row.
    emit list("ListView5")->itemDoubleClicked(list("ListView5")->topLevelItem(0), 0);
    ASSERT_EQ(prompts->offeredProducts.size(), dialogs + 1);
    EXPECT_EQ(prompts->offeredProducts.last().name, "Zander");

    selectRow("ListView5", 3);
    // Copies database row 3, "apfel", to the end of the category and clears the product selection.
    click("AddProdukt");
    EXPECT_EQ(column("ListView1", 0).last(), "apfel");
    EXPECT_EQ(selectedRow("ListView1"), -1);
    // The copy owns its own text and does not share the database record's pointer.
    EXPECT_NE(product(0, 5).name,
              static_cast<TProduktRec*>(form->document().database().GetObject(3))->name);

    selectRow("ListView5", 4);
    form->SetUnChanged();
    // Deleting from the database marks the change, and undo puts "Äpfel" back at the end.
    click("DelProdDataBtn");
    EXPECT_TRUE(form->isChanged());
    EXPECT_EQ(column("ListView5", 0).size(), 4);
    form->action("Rueckgaengig1")->trigger();
    EXPECT_EQ(column("ListView5", 0).last(), QString::fromUtf8("Äpfel"));

    // Without a selected category nothing is copied.
    list("ListView2")->clearSelection();
    // With no category selected, copying from the database leaves the count at six.
    selectRow("ListView5", 0);
    click("AddProdukt");
    EXPECT_EQ(form->document().products(0)->count(), 6u);
}

TEST_F(EditingWindowTest, UndoAllRestoresTheFileAndNewForgetsTheSteps) {
    // The empty document as file bytes, compared again after everything is undone.
    const QByteArray empty = MenuFileBytes(form->document());
    newCategory(QStringLiteral("Suppen"));
    newProduct({"Gulasch", "", "", 4.5, 0});
    click("AddToDataBaseBtn"); // no product selected: nothing
    selectRow("ListView1", 0);
    click("AddToDataBaseBtn");
    child<QLineEdit>("CaptionEd")->setText(QStringLiteral("Mittag"));
    child<QLineEdit>("CaptionEd")->setText(QStringLiteral("Mittagskarte"));
    const QByteArray after = MenuFileBytes(form->document());
    // Five steps in all; the first database press had no product to add.
    EXPECT_EQ(form->undoStack().count(), 5);

    // Undo until the button disables itself; the document must then equal the empty one byte for
    // byte.
    auto* undoButton = child<QToolButton>("UndoBtn");
    while (undoButton->isEnabled())
        undoButton->click();
    EXPECT_EQ(MenuFileBytes(form->document()), empty);
    EXPECT_EQ(column("ListView2", 0), QStringList{});
    auto* redoButton = child<QToolButton>("RedoBtn");
    // Redo until the button disables itself; the result must equal the bytes recorded before
    // undoing.
    while (redoButton->isEnabled())
        redoButton->click();
    EXPECT_EQ(MenuFileBytes(form->document()), after);

    // The keys: Ctrl+Z takes the last step back, Ctrl+Y and Ctrl+Shift+Z do
    // it again.
    form->activateWindow();
    // Shortcuts need the window active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTreeWidget* categories = list("ListView2");
    categories->setFocus();
    // One Ctrl+Z takes the heading from "Mittagskarte" back to "Speisekarte".
    QTest::keyClick(categories, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->document().text(TextSetting::Heading), "Speisekarte");
    QTest::keyClick(categories, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(form->document().text(TextSetting::Heading), "Mittagskarte");
    QTest::keyClick(categories, Qt::Key_Z, Qt::ControlModifier);
    // Redo by Ctrl+Shift+Z, after a Ctrl+Z, gives the same heading as Ctrl+Y.
    QTest::keyClick(categories, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->document().text(TextSetting::Heading), "Mittagskarte");

    // The fake answers No to the question Neu1 asks, and the new document starts with an empty
    // undo stack. The action shows its plain text again, without a step name.
    prompts->answer = TPrompts::Answer::No;
    form->action("Neu1")->trigger();
    EXPECT_FALSE(form->undoStack().canUndo());
    EXPECT_FALSE(form->action("Rueckgaengig1")->isEnabled());
    EXPECT_EQ(form->action("Rueckgaengig1")->text(), QString::fromUtf8("Rückgängig"));
}

TEST_F(EditingWindowTest, CsvExportAndImportAsOneStep) {
    ASSERT_TRUE(dir.isValid());
    newCategory(QStringLiteral("Suppen"));
    newProduct({QStringLiteral("Brühe"), QStringLiteral("heiß"), QStringLiteral("0,3 l"), 4.5, 2});

    // Cancelled: nothing is written or shown.
    form->action(QStringLiteral("ExportierenalsCSVDatei1"))->trigger();
    // Without a save name the fake cancels the dialog: one dialog opened, no error.
    EXPECT_EQ(prompts->csvDialogs, 1);
    EXPECT_TRUE(prompts->errors.isEmpty());

    prompts->csvSaveName = dir.filePath(QStringLiteral("menu.csv"));
    form->action(QStringLiteral("ExportierenalsCSVDatei1"))->trigger();
    QFile out(prompts->csvSaveName);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // Every field is quoted and every line ends in CRLF, with the quantity last and the price in
    // German form. The bytes of Brühe and heiß use one byte each for ü and ß.
    EXPECT_EQ(out.readAll(),
              QByteArray("\"Kategorie\",\"Bezeichnung\",\"Beschreibung\",\"Preis\","
                         "\"Bestellnummer\",\"Menge\"\r\n"
                         "\"Suppen\",\"Br\xfche\",\"hei\xdf\",\"4,50\",\"2\",\"0,3 l\"\r\n"));

    // A folder cannot be written: message 19 and the name.
    prompts->csvSaveName = dir.path();
    // A folder as the target cannot be opened for writing, and the error is message 19 followed by
    // the path.
    form->action(QStringLiteral("ExportierenalsCSVDatei1"))->trigger();
    EXPECT_EQ(prompts->errors, QStringList{GetMessageText(19) + dir.path()});

    const QString missing = dir.filePath(QStringLiteral("fehlt.csv"));
    prompts->csvOpenName = missing;
    form->action(QStringLiteral("ImportierenausCSVDatei1"))->trigger();
    // A missing file gives message 1 followed by the path.
    EXPECT_EQ(prompts->errors.last(), GetMessageText(1) + missing);

    const int stepsBefore = form->editor().undoStack().count();
    const QString in = dir.filePath(QStringLiteral("in.csv"));
    QFile f(in);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first line is read as a header and skipped. A quoted field may hold a CRLF, a line with
    // only a category name makes an empty category, and Getränke is written with a single byte for
    // ä.
    f.write("x\r\nSuppen,Tee,\"zwei\r\nZeilen\"\r\nGetr\xe4nke,Saft,,\"2,00\"\r\nDesserts\r\n");
    f.close();
    prompts->csvOpenName = in;
    const QStringList before = katNames();
    form->SetUnChanged();
    form->action(QStringLiteral("ImportierenausCSVDatei1"))->trigger();
    // "Suppen" already existed and gains "Tee", so it has 2 products. The new categories are
    // appended after it.
    EXPECT_EQ(katNames(), (QStringList{QStringLiteral("Suppen"), QStringLiteral("Getränke"),
                                       QStringLiteral("Desserts")}));
    EXPECT_EQ(form->document().products(0)->count(), 2u);
    EXPECT_EQ(TextOf(product(0, 1).description), QStringLiteral("zwei\r\nZeilen"));
    EXPECT_EQ(product(1, 0).price, 2.0);
    EXPECT_TRUE(form->isChanged());
    // The last category read ends up selected.
    EXPECT_EQ(selectedRow("ListView2"), 2);
    EXPECT_EQ(form->statusBar()->currentMessage(),
              QStringLiteral("2 Produkte in 3 Kategorien gelesen"));
    QUndoStack& stack = form->editor().undoStack();
    // The whole import is one undo step, and undoing it removes the new categories and the added
    // product.
    EXPECT_EQ(stack.count(), stepsBefore + 1);
    EXPECT_EQ(stack.undoText(), QStringLiteral("CSV importieren"));
    stack.undo();
    EXPECT_EQ(katNames(), before);
    EXPECT_EQ(form->document().products(0)->count(), 1u);
}

// The window's import ends with a note when prices could not be read; the
// products are imported all the same, with those prices 0.
TEST_F(EditingWindowTest, CsvImportTellsHowManyPricesCouldNotBeRead) {
    const QString in = dir.filePath(QStringLiteral("preise.csv"));
    QFile f(in);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "4.50" is read. "12,555" and "abc" cannot be read and become 0. An empty price is not
    // counted, which makes the 2 in the note.
    f.write("x\r\nSuppen,Tee,,4.50\r\nSuppen,Kaffee,,\"12,555\"\r\nSuppen,Saft,,abc\r\n"
            "Suppen,Wasser,,\r\n");
    f.close();
    prompts->csvOpenName = in;
    form->action(QStringLiteral("ImportierenausCSVDatei1"))->trigger();
    ASSERT_EQ(form->document().products(0)->count(), 4u);
    EXPECT_EQ(product(0, 0).price, 4.5);
    EXPECT_EQ(product(0, 1).price, 0.0);
    ASSERT_EQ(prompts->notes.size(), 1);
    EXPECT_EQ(prompts->notes[0].text,
              QStringLiteral("2 Preise konnten nicht gelesen werden und wurden auf 0 gesetzt."));
    EXPECT_EQ(prompts->notes[0].caption, QStringLiteral("CSV-Import"));

    // Every price read: no note.
    f.setFileName(in);
    // Truncated and rewritten so that every price can be read.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("x\r\nSuppen,Tee,,\"4,50\"\r\n");
    f.close();
    form->action(QStringLiteral("ImportierenausCSVDatei1"))->trigger();
    // Still one note: an import whose prices were all read adds none.
    EXPECT_EQ(prompts->notes.size(), 1);
}

} // namespace
