// The main window's controls, command map, keyboard, mouse and preview.
#include <cmath>
#include <functional>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include "common/AddProduct.h"
#include "common/Child.h"
#include "common/GermanLocale.h"
#include "common/QtPrinters.h"

#include "app/FileDialogSetup.h"

#include "app/FakePrompts.h"
#include "app/MainUnit.h"
#include "app/MenuFixtures.h"
#include "app/WindowFixture.h"
#include "app/tabs/BackgroundTab.h"
#include "app/tabs/DatabaseTab.h"
#include "app/tabs/LegendTab.h"
#include "app/tabs/ProductsTab.h"
#include "foundation/NamedSettings.h"
#include "layout/Preview.h"
#include "texture/Dib.h"

namespace {

// Counts the events of one type that reach the objects it watches.
class TEventCounter : public QObject {
public:
    TEventCounter(QEvent::Type type, int& count) : type_(type), count_(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_)
            ++count_;
        return false;
    }

private:
    QEvent::Type type_;
    int& count_;
};

// The fixture's helpers are public: the tables of cases below reach them
// through a reference to the fixture.
class WindowTest : public ShownWindowTest {
public:
    // The tabs are looked up by object name on every call. In these tests index 0 holds the
    // products, 1 the preview, 3 the texture, 4 and 5 the two legends and 6 the database.
    QTabWidget* tabs() { return child<QTabWidget>("PageControl1"); }
    void showTab(int index) {
        // Switching tabs only queues the page's show and layout work.
        tabs()->setCurrentIndex(index);
        // Running the event loop here lets the page be laid out, and lets a scroll box learn its
        // range on first showing, before the caller measures or clicks anything.
        QApplication::processEvents();
    }
    // A category with one product, selected.
    void addSelectedCategory() {
        // The returned index is used three times: as the product's category, as the top-level row
        // of ListView2, and as the category that becomes selected.
        const int kat = form->document().addCategory(QStringLiteral("Suppen"));
        AddProduct(form->document(), kat, u"Gulasch", 4.5);
        QTreeWidget* list = child<QTreeWidget>("ListView2");
        // Making the row current is what selects the category for the window. A test that needs
        // products or the product buttons calls this first.
        list->setCurrentItem(list->topLevelItem(kat));
    }
    // An image file for the texture.
    QString writeImage(QSize size) {
        // One flat colour, (200, 120, 40), lets the texture tests compare a single pixel with the
        // file. Every call overwrites the same textur.png in the test's folder.
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(200, 120, 40));
        const QString path = dir.filePath(QStringLiteral("textur.png"));
        // A failed save is reported, but the path is still returned, so the caller goes on with a
        // missing file.
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // One wheel notch over the window: positive turns up, away from the user.
    void wheel(int notches) {
        // A failed ASSERT inside this void helper returns only from the helper; the calling test
        // goes on and its own checks then fail.
        QWindow* window = form->windowHandle();
        ASSERT_NE(window, nullptr);
        const QPointF pos(form->width() / 2.0, form->height() / 2.0);
        // Qt counts 120 units of angle delta as one notch, so wheel(2) sends 240 and wheel(-1)
        // sends -120. The pixel delta stays empty, as from a plain mouse wheel. The position is
        // the window's centre, with its global counterpart.
        QWheelEvent event(pos, window->mapToGlobal(pos), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // The event goes to the QWindow rather than to a widget, so Qt chooses the receiver under
        // the centre point as it would for a real wheel. This is what lets the tab in front decide
        // which scroll box moves.
        QApplication::sendEvent(window, &event);
    }
    void mouse(QWidget* w, QEvent::Type type, QPoint pos) {
        // The left button is held for a press and a move but not for a release, so a move after a
        // press is a drag and a move after a release is not. The event goes straight to w, so pos
        // is in w's coordinates.
        QMouseEvent event(type, pos, w->mapToGlobal(pos), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
};

// --- command map -------------------------------------------------------------

// The command map: each trigger is bound to the receiver that carries its
// operation, also where the operation comes with later work. Breaking the
// connection only succeeds when it was there.
TEST_F(WindowTest, CommandsAreBoundToTheirReceivers) {
    TMainForm* f = form.get();
    TProductsTab* products = f->productsTab();
    TLegendTab* additives = f->additivesTab();
    TLegendTab* allergens = f->allergensTab();
    TDatabaseTab* database = f->databaseTab();
    auto menuItem = [f](const char* name) { return f->action(QString::fromLatin1(name)); };
    auto button = [this](const char* name) { return child<QPushButton>(name); };
    using Unbind = std::function<bool()>;
    // Each entry pairs a name, shown only when its check fails, with a check that removes the
    // expected connection. QObject::disconnect with member-function pointers returns true only
    // when that exact sender, signal, receiver and slot were connected. Each check can therefore
    // pass once per window.
    const std::pair<const char*, Unbind> bindings[] = {
        {"ExportierenalsCSVDatei1",
         [&] {
             return QObject::disconnect(menuItem("ExportierenalsCSVDatei1"), &QAction::triggered, f,
                                        &TMainForm::exportCsv);
         }},
        {"ImportierenausCSVDatei1",
         [&] {
             return QObject::disconnect(menuItem("ImportierenausCSVDatei1"), &QAction::triggered, f,
                                        &TMainForm::importCsv);
         }},
        {"Drucken1",
         [&] {
             return QObject::disconnect(menuItem("Drucken1"), &QAction::triggered, f,
                                        &TMainForm::printAllPages);
         }},
        {"AktuelleSeitedrucken1",
         [&] {
             return QObject::disconnect(menuItem("AktuelleSeitedrucken1"), &QAction::triggered, f,
                                        &TMainForm::printCurrentPage);
         }},
        {"Druckereinrichten1",
         [&] {
             return QObject::disconnect(menuItem("Druckereinrichten1"), &QAction::triggered, f,
                                        &TMainForm::setUpPrinter);
         }},
        {"DPIWertbeimDruckenselbereinstellen1",
         [&] {
             // A check mark that toggles itself: no command behind it.
             QAction* item = menuItem("DPIWertbeimDruckenselbereinstellen1");
             // A checkable action flips its own state on trigger. The item is triggered twice so
             // that it ends as it began. The check passes only if the first trigger flipped the
             // mark and the second brought the original back.
             const bool before = item->isChecked();
             item->trigger();
             const bool toggled = item->isChecked() != before;
             item->trigger();
             return toggled && item->isChecked() == before;
         }},
        {"bersetzen1",
         [&] {
             return QObject::disconnect(menuItem("bersetzen1"), &QAction::triggered, f,
                                        &TMainForm::openTranslator);
         }},
        {"Sprache1 items",
         [&] {
             // All language items must share one QActionGroup, and only the group's triggered
             // signal is expected to reach chooseLanguage. A null group, or any item outside the
             // group, fails before anything is disconnected.
             QActionGroup* group = menuItem("Deutsch1")->actionGroup();
             for (const char* name : {"English1", "Franais1", "Nederlands1", "Swedish1"})
                 if (!group || menuItem(name)->actionGroup() != group)
                     return false;
             return group && QObject::disconnect(group, &QActionGroup::triggered, f,
                                                 &TMainForm::chooseLanguage);
         }},
        {"BitBtn1",
         [&] {
             return QObject::disconnect(button("BitBtn1"), &QPushButton::clicked, products,
                                        &TProductsTab::addCategory);
         }},
        {"BitBtnXP2",
         [&] {
             return QObject::disconnect(button("BitBtnXP2"), &QPushButton::clicked, products,
                                        &TProductsTab::renameCategory);
         }},
        {"BitBtn2",
         [&] {
             return QObject::disconnect(button("BitBtn2"), &QPushButton::clicked, products,
                                        &TProductsTab::deleteCategory);
         }},
        {"BitBtn3",
         [&] {
             return QObject::disconnect(button("BitBtn3"), &QPushButton::clicked, products,
                                        &TProductsTab::moveCategoryUp);
         }},
        {"BitBtn4",
         [&] {
             return QObject::disconnect(button("BitBtn4"), &QPushButton::clicked, products,
                                        &TProductsTab::moveCategoryDown);
         }},
        {"NeuesProduktBtn",
         [&] {
             return QObject::disconnect(button("NeuesProduktBtn"), &QPushButton::clicked, products,
                                        &TProductsTab::addProduct);
         }},
        {"ProduktBearbeitenBtn",
         [&] {
             return QObject::disconnect(button("ProduktBearbeitenBtn"), &QPushButton::clicked,
                                        products, &TProductsTab::editProduct);
         }},
        {"ListView1 double click",
         [&] {
             return QObject::disconnect(child<QTreeWidget>("ListView1"),
                                        &QTreeWidget::itemDoubleClicked, products,
                                        &TProductsTab::editProduct);
         }},
        {"ListView5 double click",
         [&] {
             // A double click in the database list takes two hops: the list emits to
             // TDatabaseTab::editProductRequested, and that signal reaches the products tab's
             // editProduct. Both connections must exist, and && stops at the first one that is
             // missing.
             return QObject::disconnect(child<QTreeWidget>("ListView5"),
                                        &QTreeWidget::itemDoubleClicked, database,
                                        &TDatabaseTab::editProductRequested) &&
                    QObject::disconnect(database, &TDatabaseTab::editProductRequested, products,
                                        &TProductsTab::editProduct);
         }},
        {"ProduktLoeschenBtn",
         [&] {
             return QObject::disconnect(button("ProduktLoeschenBtn"), &QPushButton::clicked,
                                        products, &TProductsTab::deleteProduct);
         }},
        {"ProduktNachObenBtn",
         [&] {
             return QObject::disconnect(button("ProduktNachObenBtn"), &QPushButton::clicked,
                                        products, &TProductsTab::moveProductUp);
         }},
        {"ProduktNachUntenBtn",
         [&] {
             return QObject::disconnect(button("ProduktNachUntenBtn"), &QPushButton::clicked,
                                        products, &TProductsTab::moveProductDown);
         }},
        {"AddToDataBaseBtn",
         [&] {
             return QObject::disconnect(button("AddToDataBaseBtn"), &QPushButton::clicked, products,
                                        &TProductsTab::copyProductToDatabase);
         }},
        {"AddProdukt",
         [&] {
             return QObject::disconnect(button("AddProdukt"), &QPushButton::clicked, database,
                                        &TDatabaseTab::copyProductToCategory);
         }},
        {"DelProdDataBtn",
         [&] {
             return QObject::disconnect(button("DelProdDataBtn"), &QPushButton::clicked, database,
                                        &TDatabaseTab::deleteProduct);
         }},
        {"BitBtn5",
         [&] {
             return QObject::disconnect(button("BitBtn5"), &QPushButton::clicked, additives,
                                        &TLegendTab::addEntry);
         }},
        {"BitBtn6",
         [&] {
             return QObject::disconnect(button("BitBtn6"), &QPushButton::clicked, additives,
                                        &TLegendTab::deleteEntry);
         }},
        {"BitBtnXP12",
         [&] {
             return QObject::disconnect(button("BitBtnXP12"), &QPushButton::clicked, additives,
                                        &TLegendTab::moveEntryUp);
         }},
        {"BitBtnXP13",
         [&] {
             return QObject::disconnect(button("BitBtnXP13"), &QPushButton::clicked, additives,
                                        &TLegendTab::moveEntryDown);
         }},
        {"BitBtn7",
         [&] {
             return QObject::disconnect(button("BitBtn7"), &QPushButton::clicked, allergens,
                                        &TLegendTab::addEntry);
         }},
        {"BitBtn8",
         [&] {
             return QObject::disconnect(button("BitBtn8"), &QPushButton::clicked, allergens,
                                        &TLegendTab::deleteEntry);
         }},
        {"BitBtnXP14",
         [&] {
             return QObject::disconnect(button("BitBtnXP14"), &QPushButton::clicked, allergens,
                                        &TLegendTab::moveEntryUp);
         }},
        {"BitBtnXP15",
         [&] {
             return QObject::disconnect(button("BitBtnXP15"), &QPushButton::clicked, allergens,
                                        &TLegendTab::moveEntryDown);
         }},
        {"BitBtnXP16",
         [&] {
             return QObject::disconnect(button("BitBtnXP16"), &QPushButton::clicked, allergens,
                                        &TLegendTab::loadAllergenPreset);
         }},
    };
    // The checks run in table order, each exactly once. They all run even after a failure, so one
    // report names every trigger whose binding is missing.
    for (const auto& [trigger, unbind] : bindings)
        EXPECT_TRUE(unbind()) << trigger;
    // Each binding is the trigger's own: the additive buttons do not reach the
    // allergen list, nor the other way round.
    EXPECT_FALSE(QObject::disconnect(button("BitBtn7"), &QPushButton::clicked, additives,
                                     &TLegendTab::addEntry));
}

// Each toolbar button runs the menu item of the same command.
TEST_F(WindowTest, ToolbarButtonsRunTheirMenuItems) {
    // Each toolbar button is paired with the menu item whose triggered signal one click must emit
    // exactly once. A button wired to the command directly, bypassing the item, leaves the spy at
    // zero.
    const std::pair<const char*, const char*> buttons[] = {{"OpenBtn", "ffnen1"},
                                                           {"SaveBtn", "Speichern1"},
                                                           {"BitBtnXP1", "Speichernunter1"},
                                                           {"DruckenBtn", "Drucken1"},
                                                           {"EndeBtn", "Beenden1"}};
    for (const auto& [name, item] : buttons) {
        SCOPED_TRACE(name);
        form->show();
        // A new spy for each pair means the count belongs to this click alone. A button that
        // reached the item by two routes would count 2 and fail.
        QSignalSpy spy(form->action(QString::fromLatin1(item)), &QAction::triggered);
        child<QToolButton>(name)->click();
        EXPECT_EQ(spy.count(), 1);
    }
}

// The document commands that work already, from their menu items.
TEST_F(WindowTest, DocumentCommandsRunFromTheMenu) {
    using Step = std::function<void(WindowTest&)>;
    struct Case {
        const char* item;
        Step before;
        Step check;
    };
    const Step nothing = [](WindowTest&) {};
    // Each case names a menu item by object name, may prepare the window first, and then checks a
    // prompts counter or the window itself.
    const Case cases[] = {
        {"ffnen1", nothing, [](WindowTest& t) { EXPECT_EQ(t.prompts->openDialogs, 1); }},
        {"Speichern1", nothing, [](WindowTest& t) { EXPECT_EQ(t.prompts->saveDialogs, 1); }},
        {"Speichernunter1", nothing, [](WindowTest& t) { EXPECT_EQ(t.prompts->saveDialogs, 1); }},
        {"Neu1", [](WindowTest& t) { t.addSelectedCategory(); },
         [](WindowTest& t) {
             EXPECT_EQ(t.prompts->questions, 1);
             EXPECT_EQ(t.form->document().categoryCount(), 0);
         }},
        {"Beenden1", nothing, [](WindowTest& t) { EXPECT_FALSE(t.form->isVisible()); }},
        {"ber1", nothing, [](WindowTest& t) { EXPECT_EQ(t.prompts->abouts, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Calling SetUp again builds a new main window with new prompts, because startWith resets
        // the old form before making one. Counters such as openDialogs and questions therefore
        // start from zero in every case.
        SetUp();
        // No answers every question a case raises. For Neu1 the category added beforehand makes
        // the document changed, so exactly one question is asked, and answering No still lets New
        // empty the document.
        prompts->answer = TPrompts::Answer::No;
        c.before(*this);
        form->action(QString::fromLatin1(c.item))->trigger();
        c.check(*this);
    }
}

// The page texts, the frame and the view settings of the preview tab repaint
// the page at once.
TEST_F(WindowTest, PreviewSettingsRepaintThePage) {
    addSelectedCategory();
    // A second category gives the page more than the selected one, so the OnlySelected switch has
    // something to leave out of the picture.
    form->document().addCategory(QStringLiteral("Getränke"));
    showTab(1);
    auto* page = child<QWidget>("PaintBox1");
    int paints = 0;
    TEventCounter counter(QEvent::Paint, paints);
    // The filter sits on PaintBox1 itself, so only paints of the page widget are counted, not
    // those of the scroll area around it.
    page->installEventFilter(&counter);
    using Edit = std::function<void(WindowTest&)>;
    const std::pair<const char*, Edit> edits[] = {
        {"CaptionEd", [](WindowTest& t) { t.child<QLineEdit>("CaptionEd")->setText("Karte"); }},
        {"FussEd", [](WindowTest& t) { t.child<QLineEdit>("FussEd")->setText("Fuß"); }},
        {"KopfEd", [](WindowTest& t) { t.child<QLineEdit>("KopfEd")->setText("Kopf"); }},
        {"RahmenCheck", [](WindowTest& t) { t.child<QCheckBox>("RahmenCheck")->click(); }},
        {"OnlySelected", [](WindowTest& t) { t.child<QCheckBox>("OnlySelected")->click(); }},
        {"SeiteEd", [](WindowTest& t) { t.child<QSpinBox>("SeiteEd")->setValue(2); }},
        {"ZoomEd", [](WindowTest& t) { t.child<QSpinBox>("ZoomEd")->setValue(90); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        // Pending paints from the previous step are flushed first, so the grab shows the settled
        // page.
        QApplication::processEvents();
        const QImage before = page->grab().toImage();
        // The count is reset after the grab, so only repaints caused by this edit are counted.
        paints = 0;
        edit(*this);
        // Repaints are queued, so the loop must run before counting. A step passes only with at
        // least one paint and a changed picture: a repaint of the same image fails, and so does a
        // changed state that is never drawn.
        QApplication::processEvents();
        EXPECT_GT(paints, 0);
        EXPECT_NE(page->grab().toImage(), before);
    }
}

// A click in the category list shows that category's products; any change
// of the list marks the document changed.
TEST_F(WindowTest, CategoryListShowsProductsAndMarksChanges) {
    addSelectedCategory();
    form->document().addCategory(QStringLiteral("Getränke"));
    showTab(0);
    auto* categories = child<QTreeWidget>("ListView2");
    auto* products = child<QTreeWidget>("ListView1");
    ASSERT_EQ(products->topLevelItemCount(), 1);

    // Each step clears the changed mark first, so every isChanged check answers for that step
    // alone.
    form->SetUnChanged();
    // Item views take clicks on their viewport, in viewport coordinates. The centre of row 1's
    // rectangle hits the second category.
    QTest::mouseClick(categories->viewport(), Qt::LeftButton, {},
                      categories->visualItemRect(categories->topLevelItem(1)).center());
    EXPECT_EQ(form->viewState().selectedCategory(), 1);
    EXPECT_EQ(products->topLevelItemCount(), 0);
    EXPECT_TRUE(form->isChanged());

    form->SetUnChanged();
    // Editing the item's text in place must reach the document's category name; the list is not
    // only a display.
    categories->topLevelItem(0)->setText(0, "Vorspeisen");
    EXPECT_EQ(form->document().categoryName(0), "Vorspeisen");
    EXPECT_TRUE(form->isChanged());

    form->SetUnChanged();
    // With no row selected the window's selection becomes -1. This still counts as a change, and
    // it disables the product buttons.
    categories->clearSelection();
    EXPECT_EQ(form->viewState().selectedCategory(), -1);
    EXPECT_TRUE(form->isChanged());
    EXPECT_FALSE(child<QPushButton>("NeuesProduktBtn")->isEnabled());
}

// --- controls ----------------------------------------------------------------

TEST_F(WindowTest, ControlsHaveTheirDefaultsAndRanges) {
    struct Number {
        const char* name;
        double value, minimum, maximum, step;
    };
    // Each row gives the name, default, minimum, maximum and step. Only BreitEd2 and HochEd2 step
    // by 0.1.
    const Number numbers[] = {
        {"ZoomEd", 100, 10, 1000, 10},   {"SeiteEd", 1, 1, 10000, 1},
        {"LinksEd", 25, 0, 1000, 1},     {"ObenEd", 25, 0, 1000, 1},
        {"RechtsEd", 25, 0, 1000, 1},    {"UntenEd", 25, 0, 1000, 1},
        {"BreitEd2", 23, 1, 10000, 0.1}, {"HochEd2", 10, 1, 10000, 0.1},
        {"HellEd", 50, 1, 100, 1},       {"SatEd", 0, -100, 200, 1},
    };
    for (const Number& n : numbers) {
        SCOPED_TRACE(n.name);
        // findChild returns null when no QDoubleSpinBox has that name, and the name then goes to
        // the QSpinBox branch. The table therefore does not need to say which kind each control
        // is.
        if (auto* d = form->findChild<QDoubleSpinBox*>(n.name)) {
            EXPECT_EQ(d->value(), n.value);
            EXPECT_EQ(d->minimum(), n.minimum);
            EXPECT_EQ(d->maximum(), n.maximum);
            // The step is compared with EXPECT_DOUBLE_EQ because 0.1 has no exact binary form. The
            // other values are whole numbers and compare exactly.
            EXPECT_DOUBLE_EQ(d->singleStep(), n.step);
        } else {
            auto* i = child<QSpinBox>(n.name);
            EXPECT_EQ(i->value(), n.value);
            EXPECT_EQ(i->minimum(), n.minimum);
            EXPECT_EQ(i->maximum(), n.maximum);
            EXPECT_EQ(i->singleStep(), n.step);
        }
    }

    const std::pair<const char*, const char*> texts[] = {
        {"CaptionEd", "Speisekarte"},
        {"FussEd", "Unsere Preise beinhalten Bedienungsgeld und die ges. Mehrwertsteuer"},
        {"KopfEd", ""},
        {"WaehrEd", "€"},
        {"FilenameEdit2", "paper.jpg"},
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ(child<QLineEdit>(name)->text(), QString::fromUtf8(text)) << name;

    struct Check {
        const char* name;
        const char* caption;
        bool on;
    };
    const Check checks[] = {
        {"RahmenCheck", "Rahmen", true},
        {"OnlySelected", "Nur die markierte Kategorie ausgeben", false},
        {"CapsCheck", "Kategorienamen in Großbuchstaben", true},
        {"ZentrCheck", "Überschrift zentriert", true},
        {"NoKommaCheck", "Kommastellen bei Preisen weglassen", false},
        {"NewPageForKatCheck", "Neue Seite für jede Kategorie", false},
        {"NoPointsCheck", "Keine Punkte nach den Produktnamen", false},
        {"CenterKatCheck", "Kategorieüberschrift zentriert", false},
        {"OnlyContainedCheck", "Zeige nur benutzte Zusatzstoffe", true},
        {"SVerh2Check", "Seitenverhältnis beibehalten", true},
        {"GrayScaleCheck", "Textur in Graustufen umwandeln", false},
        {"LightenCheck", "Textur aufhellen und Sättigung neu berechnen", true},
    };
    for (const Check& c : checks) {
        auto* box = child<QCheckBox>(c.name);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(box->isChecked(), c.on) << c.name;
    }

    const std::pair<const char*, const char*> buttons[] = {
        {"BitBtn1", "Neue Kategorie"},
        {"BitBtnXP2", "Kategorie bearbeiten"},
        {"BitBtn2", "Kategorie löschen"},
        {"BitBtn3", "Kategorie nach oben"},
        {"BitBtn4", "Kategorie nach unten"},
        {"NeuesProduktBtn", "Neues Produkt"},
        {"ProduktBearbeitenBtn", "Produkt bearbeiten"},
        {"ProduktLoeschenBtn", "Produkt löschen"},
        {"ProduktNachObenBtn", "Produkt nach oben"},
        {"ProduktNachUntenBtn", "Produkt nach unten"},
        {"AddToDataBaseBtn", "Zur Datenbank hinzufügen"},
        {"BitBtnXP3", "Schriftart für Überschrift..."},
        {"BitBtnXP4", "Schriftart für Kategoriename..."},
        {"BitBtnXP5", "Schriftart für Nummerierung..."},
        {"BitBtnXP6", "Schriftart für Beschreibung..."},
        {"BitBtnXP7", "Schriftart für Preise..."},
        {"BitBtnXP8", "Schriftart für Punkte..."},
        {"BitBtnXP9", "Schriftart für freien Text..."},
        {"BitBtnXP10", "Schriftart für Fußzeile..."},
        {"BitBtnXP11", "Schriftart für Kopfzeile..."},
        {"BitBtnXP17", "Schriftart für Legenden..."},
        {"BitBtn5", "Hinzufügen"},
        {"BitBtn6", "Löschen"},
        {"BitBtnXP12", "Nach oben"},
        {"BitBtnXP13", "Nach unten"},
        {"BitBtn7", "Hinzufügen"},
        {"BitBtn8", "Löschen"},
        {"BitBtnXP14", "Nach oben"},
        {"BitBtnXP15", "Nach unten"},
        {"BitBtnXP16", "Voreingestellte Allergene für Österreich laden"},
        {"DelProdDataBtn", "Produkt löschen"},
        {"AddProdukt", "Zu Produkten hinzufügen"},
    };
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(child<QPushButton>(name)->text(), QString::fromUtf8(caption)) << name;
    // Without a selected category the product buttons wait for one.
    for (const char* name : {"NeuesProduktBtn", "ProduktBearbeitenBtn", "ProduktLoeschenBtn",
                             "ProduktNachObenBtn", "ProduktNachUntenBtn"})
        EXPECT_FALSE(child<QPushButton>(name)->isEnabled()) << name;

    struct List {
        const char* name;
        QStringList columns;
        QList<int> widths; // -1: not fixed
    };
    const List lists[] = {
        {"ListView2", {"Kategorie"}, {-1}},
        {"ListView1", {"Bezeichnung", "Beschreibung", "Preis"}, {150, -1, 75}},
        {"ListView3", {"Nr", "Bezeichnung"}, {-1, 700}},
        {"ListView4", {"Nr", "Bezeichnung"}, {-1, 700}},
        {"ListView5", {"Bezeichnung", "Beschreibung", "Preis"}, {150, 250, 75}},
    };
    for (const List& l : lists) {
        auto* view = child<QTreeWidget>(l.name);
        QStringList columns;
        for (int i = 0; i < view->columnCount(); ++i)
            columns << view->headerItem()->text(i);
        EXPECT_EQ(columns, l.columns) << l.name;
        // Entries of -1 are skipped because those columns follow the list's width, as
        // ColumnWidthsFollowTheListWidths shows: ListView2's only column and ListView1's middle
        // one.
        for (int i = 0; i < l.widths.size(); ++i) {
            if (l.widths[i] >= 0) {
                EXPECT_EQ(view->columnWidth(i), l.widths[i]) << l.name << i;
            }
        }
    }

    // Menus: every item in place and enabled, but undo and redo wait for a
    // step to take back, and the recent files for a menu opened or saved.
    const QStringList waiting{"Rueckgaengig1", "Wiederholen1", "UndoBtn", "RedoBtn",
                              "ZuletztGeoeffnet1"};
    QStringList items;
    // Separators are listed as "-", so the expected list also fixes where they sit in the file
    // menu.
    for (QAction* a : form->findChild<QMenu*>("Datei1")->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, (QStringList{"Neu", "Öffnen...", "Zuletzt geöffnet", "Speichern",
                                  "Speichern unter...", "Exportieren als CSV Datei...",
                                  "Importieren aus CSV Datei...", "-", "Speisekarte prüfen...", "-",
                                  "Drucken", "Aktuelle Seite drucken", "Drucker einrichten...",
                                  "Als PDF exportieren...", "Preisaushang exportieren...", "-",
                                  "Beenden"}));
    // findChildren searches recursively, so this covers every action below the menu bar, submenu
    // items included. Only the names in waiting must be disabled.
    for (QAction* a : form->menuBar()->findChildren<QAction*>())
        EXPECT_EQ(a->isEnabled(), !waiting.contains(a->objectName())) << a->objectName();
    // Every toolbar button in Panel1 must carry an icon, and only the undo and redo buttons may be
    // disabled.
    for (QToolButton* b : child<QWidget>("Panel1")->findChildren<QToolButton*>()) {
        EXPECT_EQ(b->isEnabled(), !waiting.contains(b->objectName())) << b->objectName();
        EXPECT_FALSE(b->icon().isNull()) << b->objectName();
    }
    for (int i = 0; i < tabs()->count(); ++i)
        EXPECT_FALSE(tabs()->tabIcon(i).isNull()) << i;
    EXPECT_TRUE(form->action("DPIWertbeimDruckenselbereinstellen1")->isCheckable());
    EXPECT_TRUE(form->action("Deutsch1")->isChecked());

    // The timer delays texture brightness: 300 ms, single-shot and idle until an edit starts it
    // (see TextureFollowsItsControls).
    auto* timer = child<QTimer>("Timer1");
    EXPECT_EQ(timer->interval(), 300);
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_FALSE(timer->isActive());

    // Both image pickers must offer the same filters, taken from GetDIBOpenFilter and converted by
    // DibFilterToNameFilters.
    const QStringList images = DibFilterToNameFilters(GetDIBOpenFilter());
    EXPECT_EQ(form->fileDialog("OpenDialog2")->nameFilters(), images);
    EXPECT_EQ(form->fileDialog("FilenameEdit2")->nameFilters(), images);
    EXPECT_EQ(form->fileDialog("SaveDialog1")->defaultSuffix(), "mnx");
    // The menu's save dialog asks before overwriting; SaveDialog3 does not.
    EXPECT_TRUE(form->fileDialog("SaveDialog1")->confirmOverwrite());
    EXPECT_FALSE(form->fileDialog("SaveDialog3")->confirmOverwrite());
    EXPECT_EQ(form->fileDialog("OpenDialog3")->nameFilters(), QStringList{"CSV-Dateien (*.csv)"});
    EXPECT_EQ(form->fileDialog("SaveDialog2")->defaultSuffix(), "xls");

    EXPECT_EQ(child<QScrollArea>("ScrollBox1")->backgroundRole(), QPalette::Dark);
    EXPECT_EQ(child<QScrollArea>("ScrollBox2")->backgroundRole(), QPalette::Dark);
    EXPECT_EQ(child<QWidget>("PaintBox1")->pos(), QPoint(8, 8));
    EXPECT_EQ(child<QWidget>("PaintBox1")->cursor().shape(), Qt::PointingHandCursor);
}

// A focused control that has no use for Enter passes it on to the default
// button of the tab in front; a focused button takes it itself.
TEST_F(WindowTest, EnterPressesTheDefaultButtonOfTheTab) {
    addSelectedCategory();
    struct Case {
        int tab;
        const char* focus;
        const char* pressed; // "" for none
    };
    // Each case gives the tab in front, the focused widget and the watched button that must emit
    // clicked, with "" for none. The last case focuses a button, which takes Enter itself.
    const Case cases[] = {
        {0, "ListView1", "AddToDataBaseBtn"},
        {0, "ListView2", "AddToDataBaseBtn"},
        {4, "BezEd", "BitBtn5"},
        {5, "AllEd", "BitBtn7"},
        {6, "ListView5", "AddProdukt"},
        {1, "CaptionEd", ""},
        {2, "LinksEd", ""},
        {3, "FilenameEdit2", ""},
        {4, "BitBtn6", "BitBtn6"},
    };
    const char* const buttons[] = {"AddToDataBaseBtn", "BitBtn5", "BitBtn6", "BitBtn7",
                                   "AddProdukt"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        showTab(c.tab);
        // A QSignalSpy is a QObject and can be neither copied nor moved, so the spies are kept
        // through unique_ptr. New spies are made after the tab switch for every case.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const char* name : buttons)
            spies.push_back(
                std::make_unique<QSignalSpy>(child<QPushButton>(name), &QPushButton::clicked));
        // The key goes straight to the focused widget by name. Any button that reacts must do so
        // through that widget's handling of Enter.
        QTest::keyClick(child<QWidget>(c.focus), Qt::Key_Return);
        QStringList pressed;
        for (std::size_t i = 0; i < spies.size(); ++i)
            if (spies[i]->count() > 0)
                pressed << QString::fromLatin1(buttons[i]);
        // The list of buttons that emitted must equal the expected one exactly, so a second button
        // reacting also fails. Testing *c.pressed tells "" from a name.
        EXPECT_EQ(pressed,
                  *c.pressed ? QStringList{QString::fromLatin1(c.pressed)} : QStringList());
    }
}

TEST_F(WindowTest, ColumnWidthsFollowTheListWidths) {
    auto* categoryList = child<QTreeWidget>("ListView2");
    auto* prods = child<QTreeWidget>("ListView1");
    auto* data = child<QTreeWidget>("ListView5");
    // The same rules are checked at two widths so that a width which only happens to fit one size
    // is caught.
    for (int width : {300, 612}) {
        categoryList->resize(width, 150);
        prods->resize(width, 200);
        // Category column = list width - 10. For example, 300 gives 290 and 612 gives 602.
        EXPECT_EQ(categoryList->columnWidth(0), width - 10);
        EXPECT_EQ(prods->columnWidth(0), 150);
        // The middle column takes what the fixed 150 and 75 leave, less 10: 300 - 150 - 75 - 10 =
        // 65, and 612 gives 377.
        EXPECT_EQ(prods->columnWidth(1), width - 235);
        EXPECT_EQ(prods->columnWidth(2), 75);
    }
    showTab(6);
    data->resize(900, 300);
    EXPECT_EQ(data->columnWidth(0), 150);
    EXPECT_EQ(data->columnWidth(1), 250);
    EXPECT_EQ(data->columnWidth(2), 75);
    // Resizing the database list leaves the products' rule in force: their middle column still
    // follows the products list's own width.
    EXPECT_EQ(prods->columnWidth(1), prods->width() - 235);
}

TEST_F(WindowTest, FontButtonsOpenTheirDialogs) {
    // Font role i belongs to button BitBtnXP(i+3) and dialog FontDialog(i+1). For example, role 0
    // opens FontDialog1 from BitBtnXP3. The legends' BitBtnXP17 is tested apart.
    for (int i = 0; i < FontCount; ++i) {
        const FontRole role = FontRole(i);
        const QString button = QStringLiteral("BitBtnXP%1").arg(i + 3);
        SCOPED_TRACE(button.toStdString());
        const TFontSetting before = form->document().font(role);

        // Each role is tried three ways: cancelled, confirmed as offered, and changed. Only the
        // last may alter the document or mark it changed.
        prompts->font.reset(); // cancelled: the font stays
        form->SetUnChanged();
        child<QPushButton>(button.toLatin1().constData())->click();
        EXPECT_EQ(prompts->fontDialogs.constLast(), QStringLiteral("FontDialog%1").arg(i + 1));
        EXPECT_EQ(form->document().font(role), before);
        EXPECT_FALSE(form->isChanged());

        // The dialog opens on the current font, in a family that is
        // installed; confirming it untouched keeps the font as it was.
        prompts->confirmFontAsOffered = true;
        child<QPushButton>(button.toLatin1().constData())->click();
        prompts->confirmFontAsOffered = false;
        // QFontInfo reports the font actually matched. An equal family therefore means the offered
        // family is installed and was not replaced by a substitute.
        const QFont offered = prompts->offeredFonts.constLast();
        EXPECT_EQ(QFontInfo(offered).family(), offered.family());
        // The offered size and bold or italic come from the stored setting: size becomes
        // pointSize, and the style bits map to bold() and italic().
        EXPECT_EQ(offered.pointSize(), before.size);
        EXPECT_EQ(offered.bold(), bool(before.style & TFontSetting::Bold));
        EXPECT_EQ(offered.italic(), bool(before.style & TFontSetting::Italic));
        EXPECT_EQ(form->document().font(role), before);
        EXPECT_FALSE(form->isChanged());

        prompts->font = QFont(QStringLiteral("Courier New"), 17);
        child<QPushButton>(button.toLatin1().constData())->click();
        EXPECT_EQ(form->document().font(role).name, "Courier New");
        EXPECT_EQ(form->document().font(role).size, 17);
        // A QFont carries no charset, so the stored charset must survive from before the change.
        EXPECT_EQ(form->document().font(role).charset, before.charset);
        EXPECT_TRUE(form->isChanged());
    }
}

// The legends' own font opens its dialog on the stored font (legible in a
// menu made from scratch) and is stored as one step that undo takes back.
TEST_F(WindowTest, LegendFontButtonStoresTheLegendsFont) {
    MenuDocument& doc = form->document();
    // A menu made from scratch already holds the legend font as a named value. Its stored size, 9,
    // is what the dialog is expected to offer.
    const std::optional<QString> before = doc.namedValue(LegendFontKey);
    ASSERT_TRUE(before.has_value());
    const TFontSetting footer = doc.font(FontRole::Legend);
    form->SetUnChanged();
    prompts->font = QFont(QStringLiteral("Courier New"), 11);
    child<QPushButton>("BitBtnXP17")->click();
    EXPECT_EQ(prompts->fontDialogs.constLast(), "FontDialog10");
    EXPECT_EQ(prompts->offeredFonts.constLast().pointSize(), 9);
    EXPECT_EQ(LegendFont(doc).name, "Courier New");
    EXPECT_EQ(LegendFont(doc).size, 11);
    // The legend font is stored under LegendFontKey, apart from the document's FontRole::Legend
    // font, which must not move.
    EXPECT_EQ(doc.font(FontRole::Legend), footer); // the footer's stays
    EXPECT_TRUE(form->isChanged());
    // A single undo restores the named value as it was, which shows the change was stored as one
    // step.
    form->action("Rueckgaengig1")->trigger();
    EXPECT_EQ(doc.namedValue(LegendFontKey), before);
}

// --- binding -----------------------------------------------------------------

TEST_F(WindowTest, ControlEditsReachTheDocumentAndMarkItChanged) {
    using Edit = std::function<void(WindowTest&)>;
    using Check = std::function<bool(const MenuDocument&)>;
    struct Case {
        const char* name;
        Edit edit;
        Check stored;
        bool marks;
    };
    const Case cases[] = {
        {"CaptionEd", [](WindowTest& t) { t.child<QLineEdit>("CaptionEd")->setText("Karte"); },
         [](const MenuDocument& d) { return d.text(TextSetting::Heading) == "Karte"; }, true},
        {"WaehrEd", [](WindowTest& t) { t.child<QLineEdit>("WaehrEd")->setText("EUR"); },
         [](const MenuDocument& d) { return d.text(TextSetting::Currency) == "EUR"; }, true},
        {"LinksEd", [](WindowTest& t) { t.child<QDoubleSpinBox>("LinksEd")->setValue(12.5); },
         [](const MenuDocument& d) { return d.number(NumberSetting::LeftMargin) == 12.5; }, true},
        {"BreitEd2", [](WindowTest& t) { t.child<QDoubleSpinBox>("BreitEd2")->setValue(7.3); },
         [](const MenuDocument& d) { return d.number(NumberSetting::TileWidth) == 7.3; }, true},
        {"SatEd", [](WindowTest& t) { t.child<QSpinBox>("SatEd")->setValue(-40); },
         [](const MenuDocument& d) { return d.number(NumberSetting::TextureSaturation) == -40; },
         true},
        {"CapsCheck", [](WindowTest& t) { t.child<QCheckBox>("CapsCheck")->click(); },
         [](const MenuDocument& d) { return !d.flag(FlagSetting::CategoryCapitals); }, true},
        {"SVerh2Check", [](WindowTest& t) { t.child<QCheckBox>("SVerh2Check")->click(); },
         [](const MenuDocument& d) { return !d.flag(FlagSetting::TextureKeepsAspect); }, true},
        // A typesetting switch, on in a menu made from scratch.
        {"SpaltenCheck", [](WindowTest& t) { t.child<QCheckBox>("SpaltenCheck")->click(); },
         [](const MenuDocument& d) { return d.namedValue(u"layout.alignedColumns") == "0"; }, true},
        {"PunktRadio", [](WindowTest& t) { t.child<QRadioButton>("PunktRadio")->click(); },
         [](const MenuDocument& d) { return d.namedValue(u"price.decimal") == "."; }, true},
        // View state: not stored, not a change of the document.
        {"ZoomEd", [](WindowTest& t) { t.child<QSpinBox>("ZoomEd")->setValue(150); },
         [](const MenuDocument&) { return true; }, false},
        {"SeiteEd", [](WindowTest& t) { t.child<QSpinBox>("SeiteEd")->setValue(3); },
         [](const MenuDocument&) { return true; }, false},
        {"OnlySelected", [](WindowTest& t) { t.child<QCheckBox>("OnlySelected")->click(); },
         [](const MenuDocument&) { return true; }, false},
    };
    // Every case clears the changed mark, edits one control, and then checks both the stored value
    // and whether the document counts as changed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->SetUnChanged();
        c.edit(*this);
        // The checks for check boxes expect false because their defaults are on and one click
        // turns them off. The view-state checks return true and only test the changed mark.
        EXPECT_TRUE(c.stored(form->document()));
        EXPECT_EQ(form->isChanged(), c.marks);
    }
}

TEST_F(WindowTest, OpeningAFileShowsItInTheControls) {
    {
        // The open runs while a GermanLocale object is alive. The comma price and the checked
        // KommaRadio below rest on the menu being opened under German.
        GermanLocale german;
        // The prompts hand this file name to the open dialog, so openDocument reads the older menu
        // file written into the test's folder.
        prompts->openName = writeFile(dir, "karte.mnx", olderMenuFile());
        form->openDocument();
    }

    // Filling the controls from the opened file must not count as an edit.
    EXPECT_FALSE(form->isChanged());
    EXPECT_EQ(child<QLineEdit>("CaptionEd")->text(), "Mittagskarte");
    EXPECT_EQ(child<QLineEdit>("FussEd")->text(), "Fuß");
    EXPECT_EQ(child<QLineEdit>("WaehrEd")->text(), "EUR");
    EXPECT_EQ(child<QDoubleSpinBox>("LinksEd")->value(), 20);

    auto* categoryList = child<QTreeWidget>("ListView2");
    ASSERT_EQ(categoryList->topLevelItemCount(), 1);
    EXPECT_EQ(categoryList->topLevelItem(0)->text(0), "Suppen");
    // Opening selects the first category, which fills ListView1 with its products and enables the
    // product buttons.
    EXPECT_TRUE(categoryList->topLevelItem(0)->isSelected());
    EXPECT_EQ(form->viewState().selectedCategory(), 0);
    auto* prods = child<QTreeWidget>("ListView1");
    ASSERT_EQ(prods->topLevelItemCount(), 1);
    EXPECT_EQ(prods->topLevelItem(0)->text(0), "Gulasch");
    EXPECT_EQ(prods->topLevelItem(0)->text(1), "scharf");
    // The price 4.5 is shown with a comma and two decimals.
    EXPECT_EQ(prods->topLevelItem(0)->text(2), "4,50");
    EXPECT_TRUE(child<QPushButton>("NeuesProduktBtn")->isEnabled());

    // Changes made in the document show at once, without marking anything
    // twice or echoing back.
    form->document().setNumber(NumberSetting::TextureBrightness, 80);
    // Changes made through the document API, not the controls, must show in the controls at once.
    form->document().setLegend(Legend::Additives,
                               {{"1", "Farbstoff"}, {"2", "Konservierungsstoff"}});
    form->document().setCategoryName(0, "Vorspeisen");
    EXPECT_EQ(child<QSpinBox>("HellEd")->value(), 80);
    EXPECT_EQ(child<QTreeWidget>("ListView3")->topLevelItemCount(), 2);
    EXPECT_EQ(child<QTreeWidget>("ListView3")->topLevelItem(1)->text(1), "Konservierungsstoff");
    EXPECT_EQ(categoryList->topLevelItem(0)->text(0), "Vorspeisen");

    // The older file has no decimal separator of its own, so the locale's
    // stands checked (the prices' list showed it above). Choosing one is one step, shown in the
    // product list.
    EXPECT_TRUE(form->document().namedValues().isEmpty());
    EXPECT_TRUE(child<QRadioButton>("KommaRadio")->isChecked()); // opened under German
    // Choosing the point writes "price.decimal" as a named value and reformats the product list:
    // the same price then reads "4.50".
    child<QRadioButton>("PunktRadio")->click();
    EXPECT_EQ(form->document().namedValue(u"price.decimal"), ".");
    EXPECT_EQ(prods->topLevelItem(0)->text(2), "4.50");
    // Undo removes the named value again, leaving the document with none, as the older file had
    // it.
    form->action("Rueckgaengig1")->trigger();
    EXPECT_TRUE(form->document().namedValues().isEmpty());

    // New empties the lists; the product buttons wait for a category again.
    prompts->answer = TPrompts::Answer::No;
    // No answers the question New asks about the changed document. The lists are then emptied, and
    // the product buttons wait for a category.
    form->newDocument();
    EXPECT_EQ(categoryList->topLevelItemCount(), 0);
    EXPECT_EQ(prods->topLevelItemCount(), 0);
    EXPECT_FALSE(child<QPushButton>("NeuesProduktBtn")->isEnabled());
}

// --- preview -----------------------------------------------------------------

TEST(PreviewGeometry, BitmapFollowsPaperScreenAndZoom) {
    // A page given at 600 pixels per inch, 4760 by 6814 pixels. Its width is 4760 / 600 × 25.4 =
    // 201.5 mm, and its height 6814 / 600 × 25.4 ≈ 288.46 mm, within 0.05 of 288.5.
    const TPageSetup printer{600, 4760, 6814};
    EXPECT_NEAR(printer.WidthMM(), 201.5, 0.05);
    EXPECT_NEAR(printer.HeightMM(), 288.5, 0.05);
    struct Case {
        TPageSetup paper;
        int sdpi;
        double zoom;
        QSize bitmap;
    };
    // The expected sizes equal page pixels × screen dpi / paper dpi × zoom / 100, with the
    // fraction dropped. For example, 4760 × 96 / 600 = 761.6 gives 761, and at zoom 200 the 1523.2
    // gives 1523.
    const Case cases[] = {
        {printer, 96, 100, {761, 1090}},       {printer, 96, 200, {1523, 2180}},
        {printer, 96, 10, {76, 109}},          {printer, 120, 100, {952, 1362}},
        {A4PageSetup(), 96, 100, {793, 1122}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreviewBitmapSize(c.paper, c.sdpi, c.zoom), c.bitmap) << c.zoom;
        // The box is always 8 pixels wider and taller than the bitmap.
        EXPECT_EQ(PreviewBoxSize(c.bitmap), c.bitmap + QSize(8, 8));
    }
}

TEST(PreviewGeometry, DragAndWheelArithmetic) {
    struct Drag {
        int position, anchor, mouse, maximum, expected;
    };
    // Each row gives position, anchor, mouse, maximum and result. The result is position + anchor
    // - mouse, clamped to 0..maximum. Examples: 100 + 50 - 30 = 120; 10 + 50 - 500 goes below 0
    // and gives 0; 490 + 50 - 50 = 490 is not in the table, but 490 + 500 - 50 = 940 is clamped to
    // 500.
    const Drag drags[] = {
        {100, 50, 30, 500, 120},  {100, 50, 70, 500, 80}, {10, 50, 500, 500, 0},
        {490, 500, 50, 500, 500}, {0, 0, 100, 0, 0},
    };
    for (const Drag& d : drags)
        EXPECT_EQ(DragScrollPosition(d.position, d.anchor, d.mouse, d.maximum), d.expected);

    // A partial delta is carried in pending until it makes a whole notch of 120. Here -120 gives
    // -1 at once, 60 gives 0 and keeps 60, the next 60 completes one notch, and 360 gives 3,
    // leaving nothing over.
    int pending = 0;
    EXPECT_EQ(TakeWheelNotches(pending, -120), -1);
    EXPECT_EQ(TakeWheelNotches(pending, 60), 0);
    EXPECT_EQ(TakeWheelNotches(pending, 60), 1);
    EXPECT_EQ(TakeWheelNotches(pending, 360), 3);
    EXPECT_EQ(pending, 0);
}

TEST_F(WindowTest, PreviewBoxFollowsZoomAndDrawsThePage) {
    // Without a texture the page is plain white, so the pixel checks below see only the outline
    // and the page.
    form->document().setText(TextSetting::TextureFile, QString()); // a plain white page
    showTab(1);
    auto* box = child<QWidget>("PaintBox1");
    const int sdpi = form->screenDpi();
    // Two zooms make sure the box resizes when the zoom changes, not just once at the first
    // showing.
    for (int zoom : {100, 200}) {
        SCOPED_TRACE(zoom);
        child<QSpinBox>("ZoomEd")->setValue(zoom);
        const QSize bitmap = PreviewBitmapSize(form->paper(), sdpi, zoom);
        EXPECT_EQ(box->size(), bitmap + QSize(8, 8));
        const QImage shown = box->grab().toImage();
        // The corner pixel belongs to the black outline; (3, 3) already lies inside the white
        // page.
        EXPECT_EQ(QColor(shown.pixel(0, 0)), QColor(Qt::black)); // the page's outline
        EXPECT_EQ(QColor(shown.pixel(3, 3)), QColor(Qt::white)); // inside the page
    }
    // Without a printer the page is A4 at 600 pixels per inch.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // Only without any printer is the paper known for certain, so the A4 width is checked only
        // then.
        EXPECT_EQ(form->paper().pw, A4PageSetup().pw);
    }
}

TEST_F(WindowTest, DraggingThePageStopsAtTheEndsOfTheScrollRange) {
    showTab(1);
    // At zoom 200 the page is larger than the scroll area, and the ASSERTs below make sure both
    // bars have a range. Otherwise every clamp would read 0 and prove nothing.
    child<QSpinBox>("ZoomEd")->setValue(200);
    auto* box = child<QWidget>("PaintBox1");
    auto* scroll = child<QScrollArea>("ScrollBox1");
    QScrollBar* h = scroll->horizontalScrollBar();
    QScrollBar* v = scroll->verticalScrollBar();
    ASSERT_GT(h->maximum(), 0);
    ASSERT_GT(v->maximum(), 0);

    mouse(box, QEvent::MouseButtonPress, {300, 300});
    // The bars move by the distance from the press point: 300 - 280 = 20 across and 300 - 250 = 50
    // down. Pulling the page left and up scrolls right and down.
    mouse(box, QEvent::MouseMove, {280, 250}); // pulled left and up: scrolls on
    EXPECT_EQ(h->value(), 20);
    EXPECT_EQ(v->value(), 50);
    // Far past each end, the drag stops at the bar's maximum or at 0 and never runs beyond the
    // range.
    mouse(box, QEvent::MouseMove, {-100000, -100000});
    EXPECT_EQ(h->value(), h->maximum());
    EXPECT_EQ(v->value(), v->maximum());
    mouse(box, QEvent::MouseMove, {100000, 100000});
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(v->value(), 0);
    // Each axis is clamped on its own: x = 300 means no horizontal pull, so the bar stays at 0
    // while the vertical bar runs to its end.
    mouse(box, QEvent::MouseMove, {300, -100000}); // straight down past the end
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(v->value(), v->maximum());
    mouse(box, QEvent::MouseButtonRelease, {300, 300});
    // After the release a move no longer drags, so the bars keep their values.
    mouse(box, QEvent::MouseMove, {100000, 100000}); // no drag any more
    EXPECT_EQ(v->value(), v->maximum());
}

TEST_F(WindowTest, WheelScrollsThePreviewOfTheTabInFront) {
    // Zoom 300 and a 1500-pixel texture give both scroll boxes a range, so both could move, and a
    // scroll in the wrong box would be seen.
    child<QSpinBox>("ZoomEd")->setValue(300);
    form->document().setText(TextSetting::TextureFile, writeImage(QSize(1500, 1500)));
    ASSERT_FALSE(form->texture().isEmpty());
    EXPECT_EQ(child<QWidget>("PaintBox2")->size(), QSize(1500, 1500));

    showTab(1); // each box learns its scroll range when it is first shown
    showTab(3);
    QScrollBar* preview = child<QScrollArea>("ScrollBox1")->verticalScrollBar();
    QScrollBar* texture = child<QScrollArea>("ScrollBox2")->verticalScrollBar();
    struct Case {
        int tab;
        int previewMoves, textureMoves;
    };
    // Each case gives the tab in front and how far one notch down moves each bar. Only the preview
    // tab moves the preview and only the texture tab moves the texture; tab 5 is not tried.
    const Case cases[] = {{0, 0, 0}, {1, 20, 0}, {2, 0, 0}, {3, 0, 20}, {4, 0, 0}, {6, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        showTab(c.tab);
        preview->setValue(100);
        texture->setValue(100);
        // One notch toward the user adds 20. The two notches away from the user that follow
        // subtract 40, so the bar ends at 100 - 20.
        wheel(-1);
        EXPECT_EQ(preview->value(), 100 + c.previewMoves);
        EXPECT_EQ(texture->value(), 100 + c.textureMoves);
        wheel(2);
        EXPECT_EQ(preview->value(), 100 - c.previewMoves);
        EXPECT_EQ(texture->value(), 100 - c.textureMoves);
    }
}

TEST_F(WindowTest, TextureFollowsItsControls) {
    const QString image = writeImage(QSize(40, 30));
    prompts->browseName = image;
    // The browse action takes its file from prompts->browseName. The test also records which
    // filters the dialog offered.
    form->findChild<QAction*>("FilenameEdit2Browse")->trigger();
    EXPECT_EQ(prompts->browseFilters, DibFilterToNameFilters(GetDIBOpenFilter()));
    EXPECT_EQ(form->document().text(TextSetting::TextureFile), image);
    ASSERT_FALSE(form->texture().isEmpty());
    EXPECT_EQ(child<QWidget>("PaintBox2")->size(), QSize(40, 30));
    // Lightened by default: the orange is paler than in the file.
    EXPECT_GT(QColor(form->texture().image().pixel(0, 0)).blue(), 40);

    // Unchecking the lighten switch prepares the texture again at once: the pixel is the file's
    // exact orange.
    child<QCheckBox>("LightenCheck")->click(); // prepared again at once
    EXPECT_EQ(QColor(form->texture().image().pixel(0, 0)), QColor(200, 120, 40));

    child<QCheckBox>("LightenCheck")->click();
    // The lightened pixel is kept so the brightness step can show that nothing changes until the
    // timer fires.
    const QRgb lightened = form->texture().image().pixel(0, 0);
    EXPECT_NE(QColor(lightened), QColor(200, 120, 40));

    // Brightness is prepared shortly after the last edit, not at once.
    auto* timer = child<QTimer>("Timer1");
    // A brightness edit only starts the timer; the texture keeps the earlier pixel until it fires.
    child<QSpinBox>("HellEd")->setValue(90);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(form->texture().image().pixel(0, 0), lightened);
    // Restarting with 0 ms makes the timer due at once. The interval is set back to 300 afterwards
    // so the timer stays as the window set it up, and as a single-shot timer it is idle after
    // firing.
    timer->start(0); // due now: fires on the next pass of the event loop
    QApplication::processEvents();
    timer->setInterval(300);
    EXPECT_FALSE(timer->isActive());
    EXPECT_NE(form->texture().image().pixel(0, 0), lightened);
}

// A texture that cannot be used leaves the page without one and says why
// beside the file field.
TEST_F(WindowTest, MissingTextureIsNamedBesideTheFileField) {
    // A file that exists but holds no image makes the unreadable case, as opposed to the missing
    // file.
    QFile damaged(dir.filePath(QStringLiteral("kaputt.png")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("kein Bild");
    damaged.close();
    const QString noFile = dir.filePath(QStringLiteral("fehlt.png"));
    // Each case gives the file name typed into the field and the note expected beside it, with ""
    // for no note.
    const std::pair<QString, const char*> cases[] = {
        {writeImage(QSize(20, 20)), ""},
        {noFile, "Datei nicht gefunden"},
        {damaged.fileName(), "Bild nicht lesbar"},
        {QString(), ""}, // no texture asked for
    };
    auto* note = child<QLabel>("TextureProblem");
    for (const auto& [file, problem] : cases) {
        SCOPED_TRACE(file.toStdString());
        // Typing the name into the field is enough: the texture is loaded or refused, and the note
        // set, without further action.
        child<QLineEdit>("FilenameEdit2")->setText(file);
        EXPECT_EQ(note->text(), QString::fromUtf8(problem));
        // The texture is empty either when the file could not be used or when none was asked for;
        // only a readable image fills it.
        EXPECT_EQ(form->texture().isEmpty(), *problem || file.isEmpty());
        if (form->texture().isEmpty()) {
            // An empty texture also shrinks its paint box to nothing, so no stale picture is left
            // showing.
            EXPECT_EQ(child<QWidget>("PaintBox2")->size(), QSize(0, 0));
        }
    }
}

// However small the user makes the window, every tab shows all its controls
// and texts whole; the window still fits its design width of 764 pixels.
TEST_F(WindowTest, EveryTabShowsItsControlsWholeAtTheSmallestSize) {
    // Asking for a size smaller than the minimum leaves the window at its minimum size. That size
    // must be no wider than 764 pixels.
    form->resize(600, 400);
    QApplication::processEvents();
    EXPECT_EQ(form->size(), form->minimumSize());
    EXPECT_LE(form->width(), 764);
    for (int tab = 0; tab < tabs()->count(); ++tab) {
        showTab(tab);
        const QWidget* page = tabs()->widget(tab);
        for (QWidget* w : page->findChildren<QWidget*>()) {
            // Only widgets that show text or a value are checked: labels, buttons, spin boxes and
            // group boxes.
            const bool text = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                              qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QGroupBox*>(w);
            // The parts of a field (its buttons) are the field's own business.
            const bool partOfField = qobject_cast<QLineEdit*>(w->parentWidget()) ||
                                     qobject_cast<QAbstractSpinBox*>(w->parentWidget());
            // Hidden widgets are skipped, and so are those inside a line edit or spin box, which
            // the field lays out itself.
            if (!text || partOfField || !w->isVisible())
                continue;
            const auto* label = qobject_cast<QLabel*>(w);
            SCOPED_TRACE(testing::Message()
                         << "tab " << tab << ": " << w->metaObject()->className() << " "
                         << w->objectName().toStdString() << " "
                         << (label ? label->text().toStdString() : std::string()));
            // A group box's sizeHint includes its preferred room, so only its minimumSizeHint must
            // fit. Every other widget must get its full sizeHint.
            const QSize wanted = qobject_cast<QGroupBox*>(w) ? w->minimumSizeHint() : w->sizeHint();
            EXPECT_GE(w->width(), wanted.width());
            EXPECT_GE(w->height(), wanted.height());
            // Nothing of it is cut off by the page or the controls around it.
            EXPECT_EQ(w->visibleRegion().boundingRect(), w->rect());
        }
    }
}

} // namespace
