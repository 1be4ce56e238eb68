/*
 * Builds and runs the main window. The constructor sets up the translation table, then the menus,
 * the toolbar, the seven tabs, the status bar and the file dialog settings, and wires the
 * document, the undo stack and the tabs together. Showing the window restores the stored
 * placement; the first showing also activates the previous language and opens any start file.
 * Closing asks to save, then writes the options and the placement. Undo and redo go through the
 * window so that category steps can reselect a category, and wheel events are caught at the native
 * window so that the preview tabs scroll by a fixed step.
 */
#include "app/MainUnit.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include "app/DPIEinstellenFUnit.h"
#include "app/FileDialogSetup.h"
#include "app/MenuCheckDialog.h"
#include "app/OptionsFile.h"
#include "app/RepriceDialog.h"
#include "app/TranslateFUnit.h"
#include "app/WindowTranslation.h"
#include "app/tabs/BackgroundTab.h"
#include "app/tabs/DatabaseTab.h"
#include "app/tabs/LayoutTab.h"
#include "app/tabs/LegendTab.h"
#include "app/tabs/PreviewTab.h"
#include "app/tabs/ProductsTab.h"
#include "editing/CategoryCommands.h"
#include "files/CsvFile.h"
#include "files/FileAccess.h"
#include "files/OutputFile.h"
#include "foundation/NamedSettings.h"
#include "layout/Preview.h"
#include "layout/TextFitting.h"
#include "texture/Dib.h"
#include "translation/TranslateUnit.h"

namespace {

// The language menu's items, by column.
const char* const LanguageItems[] = {"Deutsch1", "English1", "Franais1", "Nederlands1", "Swedish1"};

// An icon from the desktop's theme, or one of the style's own.
QIcon themeIcon(const char* name, QStyle::StandardPixmap fallback, const QWidget* w) {
    // fromTheme returns the style's icon when the theme has no icon of that name.
    return QIcon::fromTheme(QString::fromLatin1(name), w->style()->standardIcon(fallback));
}

} // namespace

// The size is shrunk to fit first, and then the corner is clamped so that the right and bottom
// edges stay inside. right() is inclusive, hence the +1. Example: available 0,0 1920×1080 and
// placement x=1800, width 960: the width stays 960 and x is clamped to at most 1919+1−960 = 960.
QRect FitPlacementOnScreen(const QRect& placement, const QRect& available) {
    const QSize size = placement.size().boundedTo(available.size());
    const int x = std::clamp(placement.x(), available.left(), available.right() + 1 - size.width());
    const int y =
        std::clamp(placement.y(), available.top(), available.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

TMainForm::TMainForm(std::unique_ptr<TPrompts> prompts, const TStartup& startup, QWidget* parent)
    : QMainWindow(parent),
      prompts_(prompts ? std::move(prompts) : std::make_unique<TDialogPrompts>()),
      startFile_(startup.startFile) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Quenderl Menolux 1.0"));
    // The translation table comes first: the controls may fetch texts.
    programDir_ =
        startup.programDir.isEmpty() ? QCoreApplication::applicationDirPath() : startup.programDir;
    // Later code appends file names to programDir_ directly.
    if (!programDir_.endsWith(QLatin1Char('/')))
        programDir_ += QLatin1Char('/');
    // A data folder given at startup is used as it is, with no starting or shipped translations.
    dataFiles_ = startup.dataFolder.isEmpty() ? LocateDataFiles(programDir_)
                                              : DataFilesIn(startup.dataFolder);
    TTranslationTable& table =
        InitTranslation(dataFiles_.translations(), dataFiles_.translationsToLoad(),
                        dataFiles_.shippedTranslations, dataFiles_.shippedRecord());
    // A failed save keeps the file as it was; the user hears of it once, after
    // the event that caused it (one at start as soon as the window is up).
    table.setSaveFailureReporter([self = QPointer<TMainForm>(this)](const QString& message) {
        // The report is deferred to the event loop, and the QPointer lets the reporter outlive the
        // window without reaching a deleted one.
        QTimer::singleShot(0, self, [self, message] {
            if (self)
                self->prompts_->Error(self,
                                      TranslateText(QStringLiteral("Die Übersetzungen können nicht "
                                                                   "gespeichert werden.")) +
                                          QStringLiteral("\n\n") + message);
        });
    });
    resize(960, 640); // room for all seven tabs with their icons
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());

    // Order matters: the toolbar copies the menu actions' texts and states through action(), and
    // buildTabs adds to the column layout that buildToolbar creates.
    buildMenus();
    buildToolbar();
    buildTabs();
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    // 19 pixels high, or as high as a line of its messages in a larger type.
    status->setFixedHeight(std::max(19, status->fontMetrics().height() + 2));
    setStatusBar(status);
    buildFileDialogs();

    // Whatever the menu file stores marks the document changed when edited.
    // A step's own changes reach the document just before the stack moves;
    // once it has moved, the stack's clean state alone decides.
    connect(&doc_, &MenuDocument::modified, this, &TMainForm::SetChanged);
    connect(&undoStack_, &QUndoStack::indexChanged, this, [this] {
        unrecordedChange_ = false;
        updateChangeMark();
    });
    connect(&undoStack_, &QUndoStack::cleanChanged, this, &TMainForm::updateChangeMark);
    // Changes to the category list mark the document without going through the undo stack.
    connect(productsTab_, &TProductsTab::categoryListChanged, this, &TMainForm::SetChanged);
    for (TLegendTab* tab : {additivesTab_, allergensTab_})
        connect(tab, &TLegendTab::message, statusBar(),
                [this](const QString& text) { statusBar()->showMessage(text); });
    connect(backgroundTab_, &TBackgroundTab::textureChanged, previewTab_,
            &TPreviewTab::repaintPreview);
    connect(databaseTab_, &TDatabaseTab::editProductRequested, productsTab_,
            &TProductsTab::editProduct);
    productsTab_->fitColumnsOnResizeOf(databaseTab_->databaseList());

    // mainCaption_ is taken again in firstShow, after the title may have been translated.
    mainCaption_ = windowTitle();
    productsTab_->ListProds();
    // The texture file; setting it prepares the texture. A document that has
    // the name already gets no change reaction, so it is prepared here.
    if (doc_.text(TextSetting::TextureFile) != GetMessageText(4))
        doc_.setText(TextSetting::TextureFile, GetMessageText(4));
    else
        backgroundTab_->prepareTexture();
    // Options are read after the texture is set. The stored language is only recorded here and
    // becomes active on the first showing.
    LoadOptions();
    databaseTab_->ListDatabase();
    previewTab_->repaintPreview();
    // The translator editor and the print-resolution dialog live as long as
    // the window, each a window of its own.
    translateForm_ = std::make_unique<TTranslateForm>(*prompts_);
    printResolutionDialog_ = std::make_unique<TDPIEinstellenForm>();
}

TMainForm::~TMainForm() {
    // A window that is destroyed without a close event still stores its placement, but only when
    // that placement was restored and closeEvent has not already stored it.
    if (formStorageRestored_ && !formStorageSaved_)
        saveFormStorage();
    tearDown();
}

void TMainForm::tearDown() {
    // The native window's filter is removed first, so wheel events no longer reach a window that
    // is being torn down.
    if (wheelWindow_)
        wheelWindow_->removeEventFilter(this);
    // Controls being torn down must not reach the document any more.
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
    // The document's signals are cut and blocked before anything is deleted, so no slot runs
    // against a half-destroyed window.
    disconnect(&doc_, nullptr, nullptr, nullptr);
    doc_.blockSignals(true);
    undoStack_.blockSignals(true);
    // The stack's commands are dropped while its signals are blocked, so clearing it does not
    // update the menu items.
    undoStack_.clear();
    // The tabs hold on to the document and the view state: they go first.
    delete tabs_;
    tabs_ = nullptr;
    // The categories and the database are emptied only after the tabs that show them are gone.
    doc_.clearCategories();
    doc_.clearDatabase();
}

const TTexture& TMainForm::texture() const {
    return backgroundTab_->texture();
}

const TPageSetup& TMainForm::paper() const {
    return previewTab_->paper();
}

int TMainForm::screenDpi() const {
    return previewTab_->screenDpi();
}

QAction* TMainForm::action(const QString& objectName) const {
    // The action is looked up by object name under the menu bar, and returns null for an unknown
    // name. The callers here use the result without a check, so every name they pass is one that
    // buildMenus creates.
    return menuBar()->findChild<QAction*>(objectName);
}

const TFileDialogSetup* TMainForm::fileDialog(const QString& name) const {
    // Looks up by the object name given to the TFileDialogSetup constructor; buildFileDialogs must
    // run before any command asks.
    return findChild<const TFileDialogSetup*>(name);
}

void TMainForm::buildFileDialogs() {
    // Filters take the form "description|patterns", which TFileDialogSetup turns into Qt's name
    // filters.
    const QString menuFiles = QStringLiteral("Speisekarten (*.mnx)|*.mnx");
    const QString csvFiles = QStringLiteral("CSV-Dateien (*.csv)|*.csv");
    const QString mnx = QStringLiteral("mnx");
    const QString csv = QStringLiteral("csv");
    // Each setup is a child of the window, so it lives as long as the window and fileDialog can
    // find it. Only SaveDialog1 and SaveDialog4 ask before replacing a file.
    new TFileDialogSetup("OpenDialog1", menuFiles, mnx, false, this);
    new TFileDialogSetup("SaveDialog1", menuFiles, mnx, true, this);
    new TFileDialogSetup("OpenDialog2", GetDIBOpenFilter(), QString(), false, this);
    new TFileDialogSetup("SaveDialog2", QStringLiteral("Excel Dateien (*.xls)|*.xls"),
                         QStringLiteral("xls"), false, this);
    new TFileDialogSetup("OpenDialog3", csvFiles, csv, false, this);
    new TFileDialogSetup("SaveDialog3", csvFiles, csv, false, this);
    new TFileDialogSetup("SaveDialog4", QStringLiteral("PDF-Dateien (*.pdf)|*.pdf"),
                         QStringLiteral("pdf"), true, this);
}

QList<QWidget*> TMainForm::startWindows() {
    // These are the windows that the first showing translates when a previous language is active:
    // this one, the prompts' windows, the translator editor and the print-resolution dialog.
    QList<QWidget*> windows{this};
    windows += prompts_->windows();
    windows << translateForm_.get() << printResolutionDialog_.get();
    return windows;
}

void TMainForm::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    auto addMenu = [&](const char* name, const QString& caption) {
        QMenu* menu = bar->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    struct Item {
        const char* name;
        const char* caption;
        void (TMainForm::*command)();
        QKeySequence keys;
    };
    auto addItems = [&](QMenu* menu, std::initializer_list<Item> items) {
        for (const Item& item : items) {
            // An entry with no name becomes a separator.
            if (!item.name) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(QString::fromUtf8(item.caption));
            a->setObjectName(QString::fromLatin1(item.name));
            a->setShortcut(item.keys);
            // Items without a command (the print-resolution option and the language items) are
            // wired elsewhere.
            if (item.command)
                connect(a, &QAction::triggered, this, item.command);
        }
    };
    const Item separator{nullptr, nullptr, nullptr, {}};

    QMenu* file = addMenu("Datei1", QStringLiteral("&Datei"));
    addItems(
        file,
        {
            {"Neu1", "Neu", &TMainForm::newDocument, QKeySequence::New},
            {"ffnen1", "Öffnen...", &TMainForm::openDocument, QKeySequence::Open},
            {"Speichern1", "Speichern", &TMainForm::saveDocument, QKeySequence::Save},
            {"Speichernunter1", "Speichern unter...", &TMainForm::saveDocumentAs,
             QKeySequence::SaveAs},
            {"ExportierenalsCSVDatei1", "Exportieren als CSV Datei...", &TMainForm::exportCsv, {}},
            {"ImportierenausCSVDatei1", "Importieren aus CSV Datei...", &TMainForm::importCsv, {}},
            separator,
            {"SpeisekartePruefen1", "Speisekarte prüfen...", &TMainForm::checkMenu, {}},
            separator,
            {"Drucken1", "Drucken", &TMainForm::printAllPages, QKeySequence::Print},
            {"AktuelleSeitedrucken1", "Aktuelle Seite drucken", &TMainForm::printCurrentPage, {}},
            {"Druckereinrichten1", "Drucker einrichten...", &TMainForm::setUpPrinter, {}},
            {"AlsPDFexportieren1", "Als PDF exportieren...", &TMainForm::exportPdf, {}},
            {"Preisaushangexportieren1",
             "Preisaushang exportieren...",
             &TMainForm::exportPriceList,
             {}},
            {"AlsWebseiteexportieren1",
             "Als Webseite exportieren...",
             &TMainForm::exportWebPage,
             {}},
            {"QRCodeexportieren1", "QR-Code exportieren...", &TMainForm::exportQrCode, {}},
            separator,
            {"Beenden1", "Beenden", &TMainForm::quit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        });
    // Qt moves items with this role into the platform's application menu where one exists.
    action(QStringLiteral("Beenden1"))->setMenuRole(QAction::QuitRole);
    recentMenu_ = new QMenu(QStringLiteral("Zuletzt geöffnet"), file);
    recentMenu_->setObjectName(QStringLiteral("ZuletztGeoeffnet1"));
    recentMenu_->menuAction()->setObjectName(recentMenu_->objectName());
    // The recent-files submenu is placed just before "Speichern", which puts it after "Öffnen...".
    file->insertMenu(action(QStringLiteral("Speichern1")), recentMenu_);
    fillRecentMenu();

    QMenu* edit = addMenu("Bearbeiten1", QStringLiteral("&Bearbeiten"));
    addItems(edit, {
                       {"Rueckgaengig1", "Rückgängig", &TMainForm::undo, QKeySequence::Undo},
                       {"Wiederholen1", "Wiederholen", &TMainForm::redo, {}},
                       separator,
                       {"Preisaendern1", "Preise ändern...", &TMainForm::changePrices, {}},
                   });
    QAction* undoItem = action(QStringLiteral("Rueckgaengig1"));
    QAction* redoItem = action(QStringLiteral("Wiederholen1"));
    // Redo gets two shortcuts here in place of the empty one set by addItems.
    redoItem->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    undoItem->setIcon(themeIcon("edit-undo", QStyle::SP_ArrowBack, this));
    redoItem->setIcon(themeIcon("edit-redo", QStyle::SP_ArrowForward, this));
    // The items name the step they take back or do again.
    auto follow = [](QAction* item, const QString& caption, const QString& step) {
        // An empty step leaves the plain caption; otherwise, for example, "Rückgängig: Preise
        // ändern".
        item->setText(step.isEmpty() ? caption : caption + QStringLiteral(": ") + step);
    };
    connect(&undoStack_, &QUndoStack::undoTextChanged, undoItem, [=](const QString& step) {
        follow(undoItem, TranslateText(QStringLiteral("Rückgängig")), step);
    });
    connect(&undoStack_, &QUndoStack::redoTextChanged, redoItem, [=](const QString& step) {
        follow(redoItem, TranslateText(QStringLiteral("Wiederholen")), step);
    });
    connect(&undoStack_, &QUndoStack::canUndoChanged, undoItem, &QAction::setEnabled);
    connect(&undoStack_, &QUndoStack::canRedoChanged, redoItem, &QAction::setEnabled);
    // Both items start disabled because the stack starts empty, and after that they follow canUndo
    // and canRedo.
    undoItem->setEnabled(false);
    redoItem->setEnabled(false);

    QMenu* options = addMenu("Optionen1", QStringLiteral("&Optionen"));
    addItems(options, {{"DPIWertbeimDruckenselbereinstellen1",
                        "DPI Wert beim Drucken selber einstellen",
                        nullptr,
                        {}}});
    printResolutionItem_ = action(QStringLiteral("DPIWertbeimDruckenselbereinstellen1"));
    // The option has no command. Its checked state is stored and restored with the window's
    // placement.
    printResolutionItem_->setCheckable(true);

    QMenu* language = addMenu("Sprache1", QStringLiteral("&Sprache"));
    addItems(language, {
                           {"Deutsch1", "Deutsch", nullptr, {}},
                           {"English1", "English", nullptr, {}},
                           {"Franais1", "Français", nullptr, {}},
                           {"Nederlands1", "Nederlands", nullptr, {}},
                           {"Swedish1", "Swedish", nullptr, {}},
                           separator,
                           {"bersetzen1", "Übersetzen...", &TMainForm::openTranslator, {}},
                       });
    // A QActionGroup is exclusive by default, so only one language item is checked at a time.
    languages_ = new QActionGroup(this);
    for (const char* name : LanguageItems) {
        QAction* a = action(QString::fromLatin1(name));
        a->setCheckable(true);
        languages_->addAction(a);
    }
    connect(languages_, &QActionGroup::triggered, this, &TMainForm::chooseLanguage);

    QMenu* help = addMenu("Hilfe1", QStringLiteral("&Hilfe"));
    addItems(help, {{"ber1", "Über...", &TMainForm::showAbout, {}}});
    action(QStringLiteral("ber1"))->setMenuRole(QAction::AboutRole);
}

void TMainForm::buildToolbar() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(49);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);

    // Each button copies its action's text and enabled state once and triggers the action when
    // clicked. Only the undo and redo buttons, wired below, follow the action's later changes.
    auto addButton = [&](const char* name, QAction* command, const QIcon& icon) {
        auto* button = new QToolButton(panel);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        button->setText(command->text());
        button->setIcon(icon);
        button->setEnabled(command->isEnabled());
        connect(button, &QToolButton::clicked, command, &QAction::trigger);
        row->addWidget(button);
        return button;
    };
    addButton("OpenBtn", action(QStringLiteral("ffnen1")),
              themeIcon("document-open", QStyle::SP_DialogOpenButton, this));
    addButton("SaveBtn", action(QStringLiteral("Speichern1")),
              themeIcon("document-save", QStyle::SP_DialogSaveButton, this));
    addButton("BitBtnXP1", action(QStringLiteral("Speichernunter1")),
              themeIcon("document-save-as", QStyle::SP_DriveFDIcon, this));
    addButton("DruckenBtn", action(QStringLiteral("Drucken1")),
              themeIcon("document-print", QStyle::SP_FileDialogDetailedView, this));
    addButton("EndeBtn", action(QStringLiteral("Beenden1")),
              themeIcon("application-exit", QStyle::SP_DialogCloseButton, this));
    // Undo and redo show their icon only; the tip names the step.
    for (const auto& step : {std::pair{"UndoBtn", action(QStringLiteral("Rueckgaengig1"))},
                             std::pair{"RedoBtn", action(QStringLiteral("Wiederholen1"))}}) {
        QAction* item = step.second;
        QToolButton* button = addButton(step.first, item, item->icon());
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setToolTip(item->text());
        // Keeps the button's state and tip in step with the stack's changes to the action's state
        // and text.
        connect(item, &QAction::changed, button, [button, item] {
            button->setEnabled(item->isEnabled());
            button->setToolTip(item->text());
        });
    }
    row->addStretch(1);

    auto* central = new QWidget(this);
    // The panel sits at the top of this column, and buildTabs adds the tabs below it with stretch
    // 1.
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(panel);
    setCentralWidget(central);
}

void TMainForm::buildTabs() {
    tabs_ = new QTabWidget(centralWidget());
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    tabs_->setIconSize(QSize(24, 24));
    // All tabs share editor_, and some share view_. The preview holds a reference to the
    // background tab's texture, so the background tab must already exist.
    productsTab_ = new TProductsTab(editor_, view_, *prompts_);
    // The page is drawn with the texture that the background tab prepares.
    backgroundTab_ = new TBackgroundTab(editor_, *prompts_);
    previewTab_ = new TPreviewTab(editor_, view_, backgroundTab_->texture());
    layoutTab_ = new TLayoutTab(editor_, *prompts_);
    additivesTab_ = new TLegendTab(editor_, Legend::Additives);
    allergensTab_ = new TLegendTab(editor_, Legend::Allergens);
    databaseTab_ = new TDatabaseTab(editor_, view_);
    struct Tab {
        const char* name;
        const char* caption;
        const char* icon;
        QStyle::StandardPixmap fallback;
        QWidget* page;
    };
    const Tab tabs[] = {
        {"TabSheet1", "Produkte anlegen", "document-new", QStyle::SP_FileIcon, productsTab_},
        {"TabSheet2", "Speisekarte erzeugen", "document-print-preview",
         QStyle::SP_FileDialogContentsView, previewTab_},
        {"TabSheet3", "Layout", "format-justify-left", QStyle::SP_FileDialogListView, layoutTab_},
        {"TabSheet4", "Hintergrund", "image-x-generic", QStyle::SP_DesktopIcon, backgroundTab_},
        {"TabSheet5", "Zusatzstoffe", "view-list-text", QStyle::SP_FileDialogInfoView,
         additivesTab_},
        {"TabSheet6", "Allergene", "dialog-warning", QStyle::SP_MessageBoxWarning, allergensTab_},
        {"TabSheet7", "Datenbank", "drive-harddisk", QStyle::SP_DriveHDIcon, databaseTab_},
    };
    for (const Tab& t : tabs) {
        t.page->setObjectName(QString::fromLatin1(t.name));
        // Each tab's index follows the order of this table, starting with the products tab.
        tabs_->addTab(t.page, themeIcon(t.icon, t.fallback, this), QString::fromUtf8(t.caption));
    }
    tabs_->setCurrentIndex(0);
    // The cast relies on buildToolbar having given the central widget a QVBoxLayout.
    static_cast<QVBoxLayout*>(centralWidget()->layout())->addWidget(tabs_, 1);
}

// --- showing and closing -----------------------------------------------------

void TMainForm::setVisible(bool visible) {
    // The placement is restored only on the change from hidden to shown, so repeated show calls do
    // not read the store again.
    if (visible && !isVisible())
        restoreFormStorage();
    QMainWindow::setVisible(visible);
}

namespace {

// The form storage: one section named after the window's class.
const QString FormStorage = QStringLiteral("TMainForm");
const QString GeometryKey = QStringLiteral("Geometry");
const QString PrintResolutionKey = QStringLiteral("DPIWertbeimDruckenselbereinstellen1.Checked");

} // namespace

void TMainForm::restoreFormStorage() {
    QSettings settings;
    settings.beginGroup(FormStorage);
    // Position, size and window state (maximised and the like).
    const QByteArray geometry = settings.value(GeometryKey).toByteArray();
    // A stored placement is fitted now and again in showEvent, once the frame is known. With no
    // stored value, the centred default is kept.
    fitAfterShowing_ = !geometry.isEmpty() && restoreGeometry(geometry);
    if (fitAfterShowing_)
        fitToScreen();
    // The option's state is changed only when the store has a value for it.
    if (settings.contains(PrintResolutionKey))
        printResolutionItem_->setChecked(settings.value(PrintResolutionKey).toBool());
    formStorageRestored_ = true;
    formStorageSaved_ = false;
}

void TMainForm::fitToScreen() {
    // A maximised or full-screen window is left as it is.
    if (isMaximized() || isFullScreen())
        return;
    const QScreen* screen = QGuiApplication::screenAt(frameGeometry().center());
    if (!screen)
        screen = this->screen();
    if (!screen)
        return;
    const QRect fitted = FitPlacementOnScreen(frameGeometry(), screen->availableGeometry());
    if (fitted == frameGeometry())
        return;
    // resize() takes the client size while the fit works on the frame, so the frame margins are
    // taken off. Example: a frame of 1000×700 around a client of 980×670 and a fitted frame of
    // 960×640 give resize(940, 610).
    resize(fitted.size() - (frameGeometry().size() - size()));
    move(fitted.topLeft());
}

void TMainForm::saveFormStorage() {
    // A store that cannot be written is no reason to keep the window open:
    // the next start uses what it finds.
    QSettings settings;
    settings.beginGroup(FormStorage);
    settings.setValue(GeometryKey, saveGeometry());
    settings.setValue(PrintResolutionKey, printResolutionItem_->isChecked());
    settings.endGroup();
    settings.sync();
    // This flag keeps the destructor from storing the placement a second time.
    formStorageSaved_ = true;
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Shown, the window has its frame: the restored placement is fitted
    // again with it.
    if (fitAfterShowing_) {
        fitAfterShowing_ = false;
        fitToScreen();
    }
    // The wheel is seen where it enters the window, before any control.
    if (QWindow* w = windowHandle(); w && w != wheelWindow_) {
        if (wheelWindow_)
            wheelWindow_->removeEventFilter(this);
        wheelWindow_ = w;
        w->installEventFilter(this);
    }
    // Runs on every showing but does its work only the first time.
    firstShow();
}

void TMainForm::firstShow() {
    if (shownOnce_)
        return;
    TTranslationTable* table = Translations();
    {
        // What the first showing registers is written to the file once.
        const TTranslationBatch batch(table);
        // The built-in messages stand in the table; then the language of the
        // previous run becomes active, and the windows take it on.
        table->setLanguage(1);
        TranslateAllMessages();
        table->setLanguage(previousLanguage_);
        // The title is translated without the document's name.
        setWindowTitle(windowTitle().section(QStringLiteral(" - ["), 0, 0));
        if (previousLanguage_ != 0) {
            // With tracking off, the texts that translation puts into the controls are not
            // recorded as edits, and the cleared stack leaves nothing to undo.
            trackingChanges_ = false;
            TranslateComponentTree(startWindows());
            // Translated page texts are where the document starts, not edits.
            undoStack_.clear();
            trackingChanges_ = true;
        }
        const QString title = QStringLiteral("Menolux");
        if (const QString translated = TranslateText(title); translated != title)
            QGuiApplication::setApplicationDisplayName(translated);
        // The texts that the tabs fill in themselves come after the messages
        // and the windows' own texts.
        previewTab_->fitPageCount();
        backgroundTab_->showTextureProblems();
    }
    // Menus made here break long words: the dictionary loads meanwhile.
    THyphenator::PreloadGerman();
    // The empty menu of a start is a menu made from scratch; its defaults
    // are no edit.
    trackingChanges_ = false;
    // Columns outside the table's show German, as column 0 does.
    SetNewMenuDefaults(doc_, previousLanguage_ < 1 || previousLanguage_ >= LanguageCount);
    // Tracking is turned back on before the window is marked unchanged, and a start file is opened
    // only once the window counts as shown.
    trackingChanges_ = true;
    mainCaption_ = windowTitle();
    SetUnChanged();
    shownOnce_ = true;
    if (!startFile_.isEmpty())
        OpenFileWithName(startFile_);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // If the user cancels, the window stays open and nothing is stored.
    if (!askToSaveChanges()) {
        event->ignore();
        return;
    }
    SaveOptions();
    event->accept();

    // This runs after the event is accepted, and it sets the flag that keeps the destructor from
    // storing the placement again.
    saveFormStorage();
}

// --- options and languages ------------------------------------------------------

int32_t TMainForm::language() const {
    const TTranslationTable* table = Translations();
    // Without a translation table this gives column 0.
    return table ? table->language() : 0;
}

void TMainForm::checkLanguageItem(int32_t column) {
    // Columns outside the menu's five items leave the checks as they are.
    if (column < 0 || column >= int32_t(std::size(LanguageItems)))
        return;
    // While the flag is on, chooseLanguage returns at once.
    ignoreLanguageCommands_ = true;
    action(QString::fromLatin1(LanguageItems[column]))->setChecked(true);
    ignoreLanguageCommands_ = false;
}

void TMainForm::LoadOptions() {
    previousLanguage_ = 0;
    // The table is reset to column 0 before the file is read. A stored column is not activated
    // here, only remembered for firstShow.
    Translations()->setLanguage(0);
    checkLanguageItem(0);
    // A column without an item of its own leaves "Deutsch" checked and is
    // still the one the first showing makes active.
    if (const std::optional<int32_t> stored = ReadOptionsFile(dataFiles_.options())) {
        previousLanguage_ = *stored;
        checkLanguageItem(*stored);
    }
}

void TMainForm::SaveOptions() {
    // A file that cannot be written leaves the next start as this one began.
    WriteOptionsFile(dataFiles_.options(), language());
}

void TMainForm::chooseLanguage(QAction* item) {
    // The column is found by matching the item's object name; an item that is not in the list does
    // nothing.
    if (ignoreLanguageCommands_)
        return;
    for (int32_t column = 0; column < int32_t(std::size(LanguageItems)); ++column) {
        if (item->objectName() != QLatin1String(LanguageItems[column]))
            continue;
        item->setChecked(true);
        // The new column is active at once. The messages shown come from the table after that
        // column is set.
        Translations()->setLanguage(column);
        Q_EMIT languageChosen(column);
        prompts_->Information(this, GetMessageText(2), GetMessageText(3));
        return;
    }
}

void TMainForm::openTranslator() {
    // The grid is filled just before the modal run, so it shows the table as it currently is.
    translateForm_->FillStringGrid();
    prompts_->RunModal(*translateForm_);
    prompts_->Information(this, GetMessageText(2), GetMessageText(3));
}

// --- keyboard and wheel ------------------------------------------------------

void TMainForm::keyPressEvent(QKeyEvent* event) {
    // Enter reaches the window only when the focused control did not use it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && pressDefaultButton()) {
        // The window takes the key only when a default button on the current tab was pressed.
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool TMainForm::pressDefaultButton() {
    const QWidget* page = tabs_->currentWidget();
    // The first enabled default button among the current page's descendants is clicked, in
    // findChildren order.
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

QScrollArea* TMainForm::wheelScrollBox() const {
    // Only the preview and background tabs have a box that the wheel scrolls; on any other tab
    // this returns null.
    if (tabs_->currentWidget() == previewTab_)
        return previewTab_->pageScrollBox();
    if (tabs_->currentWidget() == backgroundTab_)
        return backgroundTab_->textureScrollBox();
    return nullptr;
}

void TMainForm::scrollByWheel(int pixels) {
    // With no box, the call does nothing.
    if (QScrollArea* box = wheelScrollBox())
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->value() + pixels);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && watched == wheelWindow_) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // The pending value and the vertical delta go to TakeWheelNotches, and the loops act on
        // the whole notches it returns. Two notches up give two steps of −20, which moves the box
        // up by 40 pixels.
        const int notches = TakeWheelNotches(wheelPending_, wheel->angleDelta().y());
        // Each notch moves the page 20 pixels; turning the wheel up moves it up.
        for (int i = 0; i < notches; ++i)
            scrollByWheel(-20);
        for (int i = 0; i > notches; --i)
            scrollByWheel(20);
        // On the two preview tabs the box moves 20 pixels a notch and no more:
        // passing the event on would scroll it again by the box's own step.
        return wheelScrollBox() != nullptr;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::undo() {
    if (!undoStack_.canUndo())
        return;
    // The command is taken before undo() moves the index. It stays in the stack while it is
    // undone, so the pointer is still valid afterwards.
    const QUndoCommand* step = undoStack_.command(undoStack_.index() - 1);
    // The selection before the step is what the step uses to work out the selection that follows.
    const int selected = productsTab_->selectedCategory();
    undoStack_.undo();
    followStep(step, selected, true);
}

void TMainForm::redo() {
    if (!undoStack_.canRedo())
        return;
    // The next step to redo sits at index().
    const QUndoCommand* step = undoStack_.command(undoStack_.index());
    const int selected = productsTab_->selectedCategory();
    undoStack_.redo();
    followStep(step, selected, false);
}

void TMainForm::followStep(const QUndoCommand* step, int selectedBefore, bool undone) {
    const auto* categoryStep = dynamic_cast<const TCategoryStep*>(step);
    // Only category steps move the selection; any other step leaves it alone.
    if (!categoryStep)
        return;
    // The flag is set only while selectCategory runs.
    followingStep_ = true;
    productsTab_->selectCategory(categoryStep->selectionAfter(selectedBefore, undone));
    followingStep_ = false;
}

// --- CSV exchange ----------------------------------------------------------------

void TMainForm::exportCsv() {
    const QString name =
        prompts_->SaveCsvFileName(this, saveDialogFor("SaveDialog3", QStringLiteral("csv")));
    if (name.isEmpty())
        return;
    // A write failure names the file; nothing else changes.
    if (!WriteWholeFile(name, WriteCsv(doc_, CsvHeader())))
        prompts_->Error(this, GetMessageText(19) + name);
}

void TMainForm::importCsv() {
    const QString name =
        prompts_->OpenCsvFileName(this, *fileDialog(QStringLiteral("OpenDialog3")));
    if (name.isEmpty())
        return;
    QByteArray bytes;
    // The read is capped at MaxCsvFileBytes. A file that cannot be opened gets the short message;
    // every other failure also shows the reader's reason.
    const TFileRead read = ReadRegularFile(name, MaxCsvFileBytes, &bytes);
    if (!read.ok()) {
        // A file that is there but no regular file, too large or unreadable
        // is told why.
        prompts_->Error(this, read.status == TFileRead::CannotOpen
                                  ? GetMessageText(1) + name
                                  : GetMessageText(1) + name + QStringLiteral("\n\n") + read.error);
        return;
    }
    QString error;
    int unreadablePrices = 0;
    const QList<TCsvLine> lines = ReadCsv(bytes, &error, &unreadablePrices);
    // A parse error stops the import before the document is touched.
    if (!error.isEmpty()) {
        prompts_->Error(this,
                        TranslateText(QStringLiteral("Die CSV-Datei wurde nicht importiert:")) +
                            QLatin1Char('\n') + QDir::toNativeSeparators(name) +
                            QStringLiteral("\n\n") + error);
        return;
    }
    int products = 0;
    int categories = 0;
    // The editor returns the index of the last category it filled. A negative value leaves the
    // selection and the change mark alone.
    const int last = editor_.importCsv(lines, &products, &categories);
    if (last >= 0) {
        productsTab_->selectCategory(last);
        SetChanged();
    }
    // The counts are shown even when they are zero.
    statusBar()->showMessage(TranslateText(QStringLiteral("%1 Produkte in %2 Kategorien gelesen"))
                                 .arg(products)
                                 .arg(categories));
    // Prices that could be read two ways, or are no number, were set to 0.
    if (unreadablePrices > 0)
        prompts_->Information(
            this,
            (unreadablePrices == 1
                 ? TranslateText(QStringLiteral(
                       "1 Preis konnte nicht gelesen werden und wurde auf 0 gesetzt."))
                 : TranslateText(
                       QStringLiteral(
                           "%1 Preise konnten nicht gelesen werden und wurden auf 0 gesetzt."))
                       .arg(unreadablePrices)),
            TranslateText(QStringLiteral("CSV-Import")));
}

void TMainForm::checkMenu() {
    // The dialog is made once, kept as a child of the window and reused. The paper is passed as a
    // function, so each check reads the current paper.
    if (!menuCheck_) {
        menuCheck_ = new TMenuCheckDialog(doc_, this);
        menuCheck_->setPaper([this] { return paper(); });
        connect(menuCheck_, &TMenuCheckDialog::findingChosen, this, &TMainForm::showFinding);
    }
    // Each call runs the check again before showing the dialog.
    menuCheck_->check();
    menuCheck_->show();
    menuCheck_->raise();
    menuCheck_->activateWindow();
}

void TMainForm::showFinding(const TMenuFinding& finding) {
    // A finding on the heading or the furniture of a page: that page.
    if (finding.page > 0 && finding.category < 0) {
        tabs_->setCurrentWidget(previewTab_);
        // If no spin box named "SeiteEd" is found, the tab still switches but the page stays as it
        // was.
        if (auto* field = previewTab_->findChild<QSpinBox*>(QStringLiteral("SeiteEd")))
            field->setValue(finding.page);
        return;
    }
    if (finding.category >= 0) {
        tabs_->setCurrentWidget(productsTab_);
        productsTab_->showProduct(finding.category, finding.position);
        return;
    }
    // Any legend other than Additives goes to the allergens tab.
    TLegendTab* tab = finding.legend == Legend::Additives ? additivesTab_ : allergensTab_;
    tabs_->setCurrentWidget(tab);
    tab->selectRow(finding.position);
}

void TMainForm::changePrices() {
    const int category = productsTab_->selectedCategory();
    QList<int> selected;
    // The dialog is offered the selected product only when there is one; the category is passed
    // even when it is negative.
    if (const int product = productsTab_->selectedProduct(); product >= 0)
        selected << product;
    TRepriceDialog dialog(editor_, category, selected, this);
    TPriceChange change;
    // Nothing changes when the dialog is cancelled or its change cannot be read.
    if (prompts_->RunModal(dialog) != QDialog::Accepted || !dialog.change(&change))
        return;
    const int changed = editor_.changePrices(dialog.products(), change);
    // A count of exactly 1 takes the singular text; every other count, including 0, takes the
    // plural.
    statusBar()->showMessage(
        changed == 1 ? TranslateText(QStringLiteral("1 Preis geändert"))
                     : TranslateText(QStringLiteral("%1 Preise geändert")).arg(changed));
}
