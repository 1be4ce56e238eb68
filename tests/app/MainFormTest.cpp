/*
 * Tests the main window's handling of its document and the command line that runs without a
 * window. MainFormTest builds on ShownWindowTest, which supplies a shown form, a FakePrompts that
 * answers its questions and dialogs and counts them, and a temporary dir. makeChanges puts the
 * document into a changed state, and requestClose closes the window as its title bar would. Window
 * tests drive the form through its actions and methods, then read the result back from the title,
 * the change mark, the document and the prompt counters. CommandLine tests pass arguments through
 * ParseCommandLine and RunHeadless and check exit codes and error or report text; one starts the
 * built program as its own process to read its standard error.
 */
#include <functional>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "common/AddProduct.h"
#include "common/QtPrinters.h"

#include "app/CommandLine.h"
#include "app/FakePrompts.h"
#include "app/FileDialogSetup.h"
#include "app/MainUnit.h"
#include "app/MenuFixtures.h"
#include "app/WindowFixture.h"
#include "editing/MenuEditor.h"
#include "files/MenuFile.h"
#include "foundation/NamedSettings.h"

namespace {

// The title has the form "program - [file name]"; later tests compare it with real file names in
// the same form.
const QString kUntitled = QStringLiteral("Quenderl Menolux 1.0 - [unbenannt.mnx]");
// The asterisk inside the brackets is the unsaved-changes mark, so this title tells a changed
// document from an unchanged one.
const QString kUntitledChanged = QStringLiteral("Quenderl Menolux 1.0 - [unbenannt.mnx*]");

class MainFormTest : public ShownWindowTest {
protected:
    // A document with one category and an additive, marked changed.
    void makeChanges() {
        // Three kinds of edit: a category and an additive legend, which New empties, and a page
        // margin, which New keeps (NewAskedWithEachAnswer checks both).
        form->document().addCategory(QStringLiteral("Suppen"));
        form->document().setLegend(Legend::Additives, {{"1", "Farbstoff"}});
        form->document().setNumber(NumberSetting::LeftMargin, 30);
        // An ASSERT in a void helper only returns from the helper; the calling test goes on, so a
        // failure here shows up as later failures too.
        ASSERT_TRUE(form->isChanged());
    }
    // Closes the window as its title bar would; true when it was allowed.
    bool requestClose() {
        // A newly built QCloseEvent counts as accepted, so the form must ignore it to refuse the
        // close. sendEvent delivers it at once, and isAccepted then holds the form's answer.
        QCloseEvent event;
        QCoreApplication::sendEvent(form.get(), &event);
        return event.isAccepted();
    }
};

TEST_F(MainFormTest, StartsUntitledAndUnchanged) {
    EXPECT_EQ(form->windowTitle(), kUntitled);
    EXPECT_FALSE(form->isChanged());
    // A menu made from scratch in a German window writes prices with a
    // comma, and every typesetting improvement is on.
    EXPECT_EQ(form->document().namedValue(u"price.decimal"), ",");
    // Every switch from 0 up to TypesetSwitchCount is checked, and the index goes into the failure
    // message.
    for (int i = 0; i < TypesetSwitchCount; ++i)
        EXPECT_TRUE(SwitchOn(form->document(), TypesetSwitch(i))) << i;
    // The program dir ends in exactly one slash, so file names can be added to it directly without
    // a doubled separator.
    EXPECT_TRUE(form->programDir().endsWith('/'));
    EXPECT_FALSE(form->programDir().endsWith("//"));
    EXPECT_EQ(form->document().text(TextSetting::TextureFile), "paper.jpg");
    EXPECT_EQ(QCoreApplication::applicationName().isEmpty(), false);
}

TEST_F(MainFormTest, WindowHasTheGermanMenusTabsAndToolbar) {
    QStringList menus;
    // Mnemonic ampersands are removed, so "&Datei" compares as "Datei".
    for (QAction* a : form->menuBar()->actions())
        menus << a->text().remove('&');
    EXPECT_EQ(menus, (QStringList{"Datei", "Bearbeiten", "Optionen", "Sprache", "Hilfe"}));

    // Widgets are found by object name. ASSERT_NE stops the test before a null pointer could be
    // dereferenced.
    auto* tabs = form->findChild<QTabWidget*>("PageControl1");
    ASSERT_NE(tabs, nullptr);
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions, (QStringList{"Produkte anlegen", "Speisekarte erzeugen", "Layout",
                                     "Hintergrund", "Zusatzstoffe", "Allergene", "Datenbank"}));
    EXPECT_EQ(tabs->currentIndex(), 0);

    // Object names paired with the captions they must show. fromUtf8 is needed because "Öffnen..."
    // holds a non-ASCII letter in a narrow literal.
    const std::pair<const char*, const char*> buttons[] = {{"OpenBtn", "Öffnen..."},
                                                           {"SaveBtn", "Speichern"},
                                                           {"BitBtnXP1", "Speichern unter..."},
                                                           {"DruckenBtn", "Drucken"},
                                                           {"EndeBtn", "Beenden"}};
    for (const auto& [name, caption] : buttons) {
        auto* b = form->findChild<QToolButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(), QString::fromUtf8(caption));
    }

    // Most commands use the platform's standard key; quitting is bound to Ctrl+Q directly, since
    // it has no standard key used here.
    const std::pair<const char*, QKeySequence> shortcuts[] = {
        {"Neu1", QKeySequence::New},
        {"ffnen1", QKeySequence::Open},
        {"Speichern1", QKeySequence::Save},
        {"Beenden1", QKeySequence(Qt::CTRL | Qt::Key_Q)}};
    for (const auto& [name, keys] : shortcuts) {
        QAction* a = form->action(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->shortcut(), keys) << name;
    }
    EXPECT_EQ(form->action("Rueckgaengig1")->shortcut(), QKeySequence::Undo);
    // Redo has two shortcuts, compared as an ordered list: Ctrl+Y first, then Ctrl+Shift+Z.
    EXPECT_EQ(form->action("Wiederholen1")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
}

// Whatever the menu file stores marks the document changed when edited.
TEST_F(MainFormTest, EveryStoredEditMarksChanged) {
    // Each entry pairs a label for the failure message with one edit that goes through the
    // document's own setters.
    const std::pair<const char*, std::function<void(MenuDocument&)>> edits[] = {
        {"page text", [](MenuDocument& d) { d.setText(TextSetting::Heading, "Karte"); }},
        {"margin", [](MenuDocument& d) { d.setNumber(NumberSetting::LeftMargin, 10); }},
        {"switch", [](MenuDocument& d) { d.setFlag(FlagSetting::PricesWithoutDecimals, true); }},
        {"texture", [](MenuDocument& d) { d.setNumber(NumberSetting::TextureBrightness, 70); }},
        {"font",
         [](MenuDocument& d) {
             // font() hands back a value, so the setting is copied, changed and then written back
             // through setFont.
             TFontSetting f = d.font(FontRole::CategoryName);
             f.style = 0;
             d.setFont(FontRole::CategoryName, f);
         }},
        {"legend",
         [](MenuDocument& d) {
             d.setLegend(Legend::Allergens, {{"A", "Gluten"}});
         }},
        {"category", [](MenuDocument& d) { d.addCategory("Suppen"); }},
    };
    for (const auto& [name, edit] : edits) {
        // Clearing the mark before each edit makes every edit prove on its own that it sets the
        // mark. Without this, the first edit's mark would carry over and the later checks would
        // pass even if those edits set nothing.
        form->SetUnChanged();
        edit(form->document());
        EXPECT_TRUE(form->isChanged()) << name;
        EXPECT_EQ(form->windowTitle(), kUntitledChanged) << name;
    }
}

TEST_F(MainFormTest, NewAskedWithEachAnswer) {
    struct Case {
        TPrompts::Answer answer;
        bool saveDialogCancelled;
        bool emptied;
    };
    // Cancel keeps everything. No throws the changes away. Yes saves first and only empties the
    // document once the save has gone through; if its dialog is cancelled, nothing is emptied.
    const Case cases[] = {
        {TPrompts::Answer::Cancel, false, false},
        {TPrompts::Answer::No, false, true},
        {TPrompts::Answer::Yes, true, false}, // Yes, then the save dialog is cancelled
        {TPrompts::Answer::Yes, false, true},
    };
    // n only advances when a file name is handed out, so the saved files are neu0.mnx, neu1.mnx
    // and neu2.mnx. An empty saveName makes the save dialog come back cancelled.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // SetUp is called again for each case. The checks below expect a fresh window and prompt
        // counters that start again from zero, for example exactly one question per case.
        SetUp();
        makeChanges();
        prompts->answer = c.answer;
        prompts->saveName =
            c.saveDialogCancelled ? QString() : dir.filePath(QStringLiteral("neu%1.mnx").arg(n++));
        form->newDocument();
        // A changed document asks exactly once, with the text and caption checked below, whatever
        // the answer turns out to be.
        EXPECT_EQ(prompts->questions, 1);
        EXPECT_EQ(prompts->lastText,
                  "Die Datei wurde noch nicht gespeichert. Wollen Sie jetzt speichern?");
        EXPECT_EQ(prompts->lastCaption, "Speichern");
        EXPECT_EQ(form->document().categoryCount(), c.emptied ? 0 : 1);
        EXPECT_EQ(form->document().legend(Legend::Additives).size(), c.emptied ? 0 : 1);
        EXPECT_EQ(form->document().number(NumberSetting::LeftMargin), 30); // settings stay
        EXPECT_EQ(form->isChanged(), !c.emptied);
        if (c.emptied) {
            EXPECT_EQ(form->windowTitle(), kUntitled);
            EXPECT_TRUE(form->fileName().isEmpty());
        }
        // Only a Yes whose dialog returned a name leaves a file on disk.
        if (c.answer == TPrompts::Answer::Yes && !c.saveDialogCancelled) {
            EXPECT_TRUE(QFile::exists(prompts->saveName));
        }
    }
}

TEST_F(MainFormTest, OpenAskedWithEachAnswer) {
    // Cancel stops before the open dialog, while No goes on to it. The dialog then comes back
    // cancelled, so in both cases the document stays changed.
    const std::pair<TPrompts::Answer, int> cases[] = {{TPrompts::Answer::Cancel, 0},
                                                      {TPrompts::Answer::No, 1}};
    for (const auto& [answer, openDialogs] : cases) {
        SetUp();
        makeChanges();
        prompts->answer = answer;
        form->openDocument(); // the open dialog is cancelled
        EXPECT_EQ(prompts->questions, 1);
        EXPECT_EQ(prompts->openDialogs, openDialogs);
        EXPECT_EQ(form->document().categoryCount(), 1);
        EXPECT_TRUE(form->isChanged());
    }
}

// With nothing to save, New, Open and closing ask nothing. Open still shows its dialog once.
TEST_F(MainFormTest, UnchangedDocumentIsNotAsked) {
    form->newDocument();
    form->openDocument();
    EXPECT_TRUE(requestClose());
    EXPECT_EQ(prompts->questions, 0);
    EXPECT_EQ(prompts->openDialogs, 1);
}

TEST_F(MainFormTest, ExitAskedWithEachAnswer) {
    struct Case {
        TPrompts::Answer answer;
        QString saveName;
        bool closes;
    };
    // The window closes only after No, or after Yes with a successful save; a cancelled save
    // dialog keeps it open.
    const Case cases[] = {
        {TPrompts::Answer::Cancel, QString(), false},
        {TPrompts::Answer::No, QString(), true},
        {TPrompts::Answer::Yes, QString(), false}, // save dialog cancelled
        {TPrompts::Answer::Yes, QStringLiteral("ende.mnx"), true},
    };
    for (const Case& c : cases) {
        SetUp();
        makeChanges();
        prompts->answer = c.answer;
        // A given name is placed in the temporary dir; an empty one stays empty and so cancels the
        // dialog.
        prompts->saveName = c.saveName.isEmpty() ? QString() : dir.filePath(c.saveName);
        EXPECT_EQ(requestClose(), c.closes);
        EXPECT_EQ(prompts->questions, 1);
        EXPECT_EQ(form->document().categoryCount(), 1); // closing never empties the document
    }
}

TEST_F(MainFormTest, SaveUntitledWithDialogCancelledKeepsChanged) {
    makeChanges();
    prompts->saveName.clear();
    // SaveFile reports the cancelled dialog as false and leaves the file name unset.
    EXPECT_FALSE(form->SaveFile());
    EXPECT_TRUE(form->isChanged());
    EXPECT_EQ(form->windowTitle(), kUntitledChanged);
    EXPECT_TRUE(form->fileName().isEmpty());
}

TEST_F(MainFormTest, SaveNamesTheDocumentAndClearsTheMark) {
    makeChanges();
    prompts->saveName = dir.filePath(QStringLiteral("karte.mnx"));
    // An untitled document asks for a name; after the save, the document takes that name and the
    // mark is cleared.
    form->saveDocument();
    EXPECT_FALSE(form->isChanged());
    EXPECT_EQ(form->fileName(), prompts->saveName);
    EXPECT_EQ(form->windowTitle(), "Quenderl Menolux 1.0 - [karte.mnx]");
    form->document().setText(TextSetting::HeaderLine, "Kopf");
    EXPECT_EQ(form->windowTitle(), "Quenderl Menolux 1.0 - [karte.mnx*]");
    // The first save chose the name, so this save writes there without opening a dialog, and
    // saveDialogs stays at 1.
    form->saveDocument(); // saves under the same name without asking
    EXPECT_EQ(prompts->saveDialogs, 1);
    EXPECT_FALSE(form->isChanged());
}

TEST_F(MainFormTest, OpenLoadsTheFileAndNamesIt) {
    makeChanges();
    // No discards the changes made by makeChanges without saving, and the file replaces them.
    prompts->answer = TPrompts::Answer::No;
    prompts->openName = writeFile(dir, "karte.mnx", olderMenuFile());
    form->openDocument();
    EXPECT_TRUE(prompts->errors.isEmpty());
    EXPECT_EQ(form->fileName(), prompts->openName);
    EXPECT_EQ(form->windowTitle(), "Quenderl Menolux 1.0 - [karte.mnx]");
    EXPECT_FALSE(form->isChanged());
    ASSERT_EQ(form->document().categoryCount(), 1);
    EXPECT_EQ(form->document().categoryName(0), "Suppen");
    EXPECT_EQ(form->document().text(TextSetting::Heading), "Mittagskarte");
    // The older file format carries no additive legend, so that legend is empty after loading.
    EXPECT_EQ(form->document().legend(Legend::Additives).size(), 0); // not in an older file
}

TEST_F(MainFormTest, DamagedFileLeavesTheDocumentAsItWas) {
    makeChanges();
    const QByteArray full = olderMenuFile();
    // Cutting the last three bytes leaves a file that ends too early. The old document, its
    // settings and its lack of a name must all survive the failed open.
    const QString damaged = writeFile(dir, "kaputt.mnx", full.left(full.size() - 3));
    EXPECT_FALSE(form->OpenFileWithName(damaged));
    ASSERT_EQ(prompts->errors.size(), 1);
    EXPECT_TRUE(prompts->errors[0].startsWith("Die Speisekarte kann nicht geöffnet werden:"));
    EXPECT_TRUE(prompts->errors[0].contains("Die Datei endet vorzeitig"));
    EXPECT_EQ(form->document().categoryName(0), "Suppen");
    EXPECT_EQ(form->document().legend(Legend::Additives).size(), 1);
    EXPECT_EQ(form->document().number(NumberSetting::LeftMargin), 30);
    EXPECT_TRUE(form->isChanged());
    EXPECT_TRUE(form->fileName().isEmpty());
    EXPECT_EQ(form->windowTitle(), kUntitledChanged);
}

// A file that does not exist yet: the document stays, and the title names
// the file that the next Save creates without asking.
TEST_F(MainFormTest, MissingFileBecomesTheSaveTarget) {
    makeChanges();
    const QString path = dir.filePath("neu.mnx");
    // A missing file gives false but no error message. The path becomes the document's name, while
    // the mark from makeChanges stays.
    EXPECT_FALSE(form->OpenFileWithName(path));
    EXPECT_TRUE(prompts->errors.isEmpty());
    EXPECT_EQ(form->document().categoryCount(), 1);
    EXPECT_EQ(form->windowTitle(), "Quenderl Menolux 1.0 - [neu.mnx*]");
    form->saveDocument();
    EXPECT_EQ(prompts->saveDialogs, 0);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(form->windowTitle(), "Quenderl Menolux 1.0 - [neu.mnx]");
}

TEST_F(MainFormTest, FailedSaveIsReportedAndKeepsTheMark) {
    makeChanges();
    // The directory does not exist, so the write fails and one error is reported.
    prompts->saveName = dir.filePath("fehlt/karte.mnx"); // no such directory
    EXPECT_FALSE(form->SaveFile());
    ASSERT_EQ(prompts->errors.size(), 1);
    EXPECT_TRUE(prompts->errors[0].startsWith("Die Speisekarte konnte nicht gespeichert werden."));
    EXPECT_TRUE(form->isChanged());
    // The chosen name is in the title even though the save failed, and the asterisk shows the
    // document is still unsaved.
    EXPECT_EQ(form->windowTitle(), "Quenderl Menolux 1.0 - [karte.mnx*]");
}

TEST_F(MainFormTest, FileGivenAtStartIsOpenedWhenShown) {
    const QString path = writeFile(dir, "start.mnx", olderMenuFile());
    // The start-up file is not loaded by the constructor; it is opened only when the window is
    // first shown.
    TMainForm started(std::make_unique<FakePrompts>(), TestStartup(path));
    EXPECT_EQ(started.document().categoryCount(), 0);
    started.show();
    EXPECT_EQ(started.document().categoryCount(), 1);
    EXPECT_EQ(started.windowTitle(), "Quenderl Menolux 1.0 - [start.mnx]");
    EXPECT_FALSE(started.isChanged());
}

// The change mark follows the undo stack: taking every step back returns
// to the saved state, doing one again leaves it. A change that no step
// records still marks the document.
TEST_F(MainFormTest, UndoBackToTheSavedStateClearsTheMark) {
    // The file's heading "Mittagskarte" shows in this line edit, which is why it reads
    // "Mittagskarte" again once every step is undone.
    auto* heading = form->findChild<QLineEdit*>(QStringLiteral("CaptionEd"));
    prompts->openName = writeFile(dir, "karte.mnx", olderMenuFile());
    form->openDocument();
    ASSERT_FALSE(form->isChanged());
    // Selecting a category is recorded by no step and marks the document.
    form->findChild<QTreeWidget*>(QStringLiteral("ListView2"))->clearSelection();
    EXPECT_TRUE(form->isChanged());
    heading->setText(QStringLiteral("Abend"));

    struct Step {
        const char* command;
        bool changed;
    };
    // The first undo removes the heading step and clears the mark, although the selection change
    // before it is not undone: once a step is undone or redone, the mark follows the stack's saved
    // state.
    const Step steps[] = {
        {"Rueckgaengig1", false}, {"Wiederholen1", true}, {"Rueckgaengig1", false}};
    for (const Step& s : steps) {
        form->action(QString::fromLatin1(s.command))->trigger();
        EXPECT_EQ(form->isChanged(), s.changed) << s.command;
        EXPECT_EQ(form->windowTitle(), s.changed ? "Quenderl Menolux 1.0 - [karte.mnx*]"
                                                 : "Quenderl Menolux 1.0 - [karte.mnx]");
    }
    EXPECT_EQ(heading->text(), "Mittagskarte");
    // The document is back in its saved state, so the window closes without a question.
    EXPECT_TRUE(requestClose()); // nothing to save: no question
    EXPECT_EQ(prompts->questions, 0);

    // Saving makes the present state the one that undo returns to.
    heading->setText(QStringLiteral("Abend"));
    // Saving here makes the state after "Abend" the saved one. Undo now leaves that state and sets
    // the mark, and redo clears it again.
    form->saveDocument();
    form->action(QStringLiteral("Rueckgaengig1"))->trigger();
    EXPECT_TRUE(form->isChanged());
    form->action(QStringLiteral("Wiederholen1"))->trigger();
    EXPECT_FALSE(form->isChanged());
}

// "Datei" > "Zuletzt geöffnet": the last eight menus opened or saved, the
// latest first, kept for the next start.
TEST_F(MainFormTest, RecentFilesListTheLastMenusOpenedOrSaved) {
    // Reads the item texts of the recent-files submenu.
    auto items = [](TMainForm& f) {
        QStringList texts;
        for (QAction* a : f.findChild<QMenu*>(QStringLiteral("ZuletztGeoeffnet1"))->actions())
            texts << a->text();
        return texts;
    };
    auto* recent = form->findChild<QMenu*>(QStringLiteral("ZuletztGeoeffnet1"));
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->title(), QString::fromUtf8("Zuletzt geöffnet"));
    // The submenu is disabled while the list is empty.
    EXPECT_FALSE(recent->isEnabled());

    QStringList paths;
    // Nine files for a list of eight. Opening them in order gives 8,7,6,5,4,3,2,1 (paths indexes),
    // and paths[0] drops off. Reopening paths[3] moves it to the top: 3,8,7,6,5,4,2,1. The save
    // below then adds its name first and pushes paths[1] out.
    for (int i = 1; i <= 9; ++i)
        paths << writeFile(dir, QStringLiteral("karte%1.mnx").arg(i), olderMenuFile());
    for (const QString& path : paths) {
        prompts->openName = path;
        form->openDocument();
    }
    prompts->openName = paths[3];
    form->openDocument(); // opened again: moves to the top, not listed twice
    // A name with an ampersand checks that the item text doubles it, so it is not read as a
    // mnemonic.
    prompts->saveName = dir.filePath(QStringLiteral("neu&alt.mnx"));
    form->saveDocumentAs();

    const QStringList expected{prompts->saveName, paths[3], paths[8], paths[7],
                               paths[6],          paths[5], paths[4], paths[2]};
    EXPECT_EQ(form->recentFiles(), expected);
    EXPECT_TRUE(recent->isEnabled());
    ASSERT_EQ(items(*form).size(), 8);
    // Each item text starts with "&" and its number, so the number works as its mnemonic.
    EXPECT_EQ(items(*form)[0], "&1 " + dir.filePath(QStringLiteral("neu&&alt.mnx")));
    EXPECT_EQ(items(*form)[7], "&8 " + paths[2]);

    // The next start lists them; an item opens its menu.
    form.reset();
    SetUp();
    EXPECT_EQ(form->recentFiles(), expected);
    // Item 3 is expected[2], which is paths[8]. Opening it moves paths[8] to the top of the list.
    auto* third = form->findChild<QAction*>(QStringLiteral("ZuletztGeoeffnetDatei3"));
    ASSERT_NE(third, nullptr);
    third->trigger();
    EXPECT_EQ(form->fileName(), paths[8]);
    EXPECT_EQ(form->document().categoryCount(), 1);
    EXPECT_EQ(form->recentFiles().constFirst(), paths[8]);

    // A menu that is gone is reported as any file that cannot be opened;
    // the document and its name stay.
    ASSERT_TRUE(QFile::remove(paths[5]));
    // After that move the list is paths[8], the saved file, paths[3], paths[7], paths[6],
    // paths[5], and so on, so item 6 is the removed paths[5].
    form->findChild<QAction*>(QStringLiteral("ZuletztGeoeffnetDatei6"))->trigger();
    ASSERT_EQ(prompts->errors.size(), 1);
    EXPECT_TRUE(prompts->errors[0].startsWith(
        QString::fromUtf8("Die Speisekarte kann nicht geöffnet werden:\n") +
        QDir::toNativeSeparators(paths[5])));
    EXPECT_EQ(form->fileName(), paths[8]);
    EXPECT_FALSE(form->isChanged());

    // With unsaved changes the question comes first; Cancel opens nothing.
    form->document().setText(TextSetting::HeaderLine, QStringLiteral("Kopf"));
    prompts->answer = TPrompts::Answer::Cancel;
    // Item 2 is now the saved file. Cancel at the question leaves both the document and paths[8]
    // as its name.
    form->findChild<QAction*>(QStringLiteral("ZuletztGeoeffnetDatei2"))->trigger();
    EXPECT_EQ(prompts->questions, 1);
    EXPECT_EQ(form->fileName(), paths[8]);
}

// The save dialogs offer the menu's name: its file's, else its heading's.
TEST_F(MainFormTest, SaveDialogsSuggestTheMenusName) {
    struct Case {
        const char* heading;
        const char* suggested;
    };
    // The cases show that slashes, colons, quotes and tabs become spaces, runs of spaces shrink to
    // one, and outer spaces and a trailing dot are cut off. A heading with nothing usable left
    // falls back to "unbenannt".
    const Case cases[] = {
        {"Speisekarte", "Speisekarte"},
        {"Mittag/Abend: \"Karte\"", "Mittag Abend Karte"},
        {"  Wein\tkarte . ", "Wein karte"},
        {"", "unbenannt"},
        {"..", "unbenannt"},
        {"*?", "unbenannt"},
    };
    for (const Case& c : cases) {
        form->document().setText(TextSetting::Heading, QString::fromUtf8(c.heading));
        EXPECT_EQ(form->suggestedFileName(QStringLiteral("mnx")),
                  QString::fromUtf8(c.suggested) + ".mnx")
            << c.heading;
    }

    // Each dialog with its own extension; a titled menu's names lie beside it.
    form->document().setText(TextSetting::Heading, QStringLiteral("Mittag"));
    // The name has a dot inside; only its last extension is replaced, so karte.v2.mnx is offered
    // as karte.v2.pdf and karte.v2.csv.
    const QString titled = dir.filePath(QStringLiteral("karte.v2.mnx"));
    struct Dialog {
        const char* command;
        const char* dialog;
        const char* untitled;
        QString titled;
    };
    // Each row holds the action, the object name of the dialog it opens, the name offered while
    // the menu is untitled and the name offered once it has been saved as titled.
    const Dialog dialogs[] = {
        {"Speichernunter1", "SaveDialog1", "Mittag.mnx", titled},
        {"AlsPDFexportieren1", "SaveDialog4", "Mittag.pdf", dir.filePath("karte.v2.pdf")},
        {"ExportierenalsCSVDatei1", "SaveDialog3", "Mittag.csv", dir.filePath("karte.v2.csv")},
    };
    for (const Dialog& d : dialogs) {
        form->action(QString::fromLatin1(d.command))->trigger(); // cancelled
        // dialogNames records which dialog each action opened, the latest last.
        EXPECT_EQ(prompts->dialogNames.constLast(), d.dialog);
        EXPECT_EQ(form->fileDialog(QString::fromLatin1(d.dialog))->suggestedName(), d.untitled);
    }
    // Saving under titled gives the menu its file name. The saveName is then cleared so the next
    // dialogs come back cancelled again.
    prompts->saveName = titled;
    form->saveDocument();
    prompts->saveName.clear();
    for (const Dialog& d : dialogs) {
        form->action(QString::fromLatin1(d.command))->trigger();
        EXPECT_EQ(form->fileDialog(QString::fromLatin1(d.dialog))->suggestedName(), d.titled);
    }
}

TEST(CommandLine, Parsing) {
    using Mode = TCommandLine::Mode;
    struct Case {
        QStringList args;
        Mode mode;
        QString file;
        QString output;
    };
    // Each row lists the arguments, the mode expected, and the file and output expected. The first
    // file is taken, --help and --version win wherever they stand, "--" ends option parsing, and
    // an empty option value counts as no value.
    const Case cases[] = {
        {{}, Mode::Window, "", ""},
        {{"a.mnx"}, Mode::Window, "a.mnx", ""},
        {{"a.mnx", "b.mnx"}, Mode::Window, "a.mnx", ""}, // further files are ignored
        {{"--save", "out.mnx", "in.mnx"}, Mode::Save, "in.mnx", "out.mnx"},
        {{"--save", "out.mnx"}, Mode::Error, "", ""},
        {{"--save", "", "in.mnx"}, Mode::Error, "", ""}, // an empty value names no file
        {{"--layout-json", "-", "--zoom", "", "in.mnx"}, Mode::Error, "", ""},
        {{"--bogus"}, Mode::Error, "", ""},
        {{"--help"}, Mode::Help, "", ""},
        {{"a.mnx", "--help"}, Mode::Help, "", ""},
        {{"--version"}, Mode::Version, "", ""},
        {{"a.mnx", "--version"}, Mode::Version, "", ""},
        // Options before, after and around the file.
        {{"a.mnx", "--export-pdf", "out.pdf"}, Mode::ExportPdf, "a.mnx", "out.pdf"},
        {{"--page", "2", "a.mnx", "--export-pdf", "out.pdf"}, Mode::ExportPdf, "a.mnx", "out.pdf"},
        {{"--export-png", "p.png", "a.mnx", "--page", "1"}, Mode::ExportPng, "a.mnx", "p.png"},
        {{"a.mnx", "--save", "-"}, Mode::Save, "a.mnx", "-"},
        // After "--" an argument that looks like an option is a file.
        {{"--export-csv", "out.csv", "--", "-karte.mnx"}, Mode::ExportCsv, "-karte.mnx", "out.csv"},
        {{"--", "--help"}, Mode::Window, "--help", ""},
        // Refused wherever they stand: unknown options, a second file, and
        // options that the window does not take.
        {{"a.mnx", "--bogus"}, Mode::Error, "", ""},
        {{"a.mnx", "--export-pdf", "out.pdf", "--bogus"}, Mode::Error, "", ""},
        {{"a.mnx", "--export-pdf", "out.pdf", "b.mnx"}, Mode::Error, "", ""},
        {{"a.mnx", "--page", "2", "b.mnx", "--export-pdf", "out.pdf"}, Mode::Error, "", ""},
        {{"a.mnx", "--export-pdf"}, Mode::Error, "", ""},
        {{"a.mnx", "--page", "2"}, Mode::Error, "", ""},
        {{"a.mnx", "--dpi", "300"}, Mode::Error, "", ""},
        {{"--check", "a.mnx"}, Mode::Check, "a.mnx", ""},
        {{"--check"}, Mode::Error, "", ""},
        {{"--check", "a.mnx", "--save", "o.mnx"}, Mode::Error, "", ""},
        {{"--check", "a.mnx", "--page", "2"}, Mode::Error, "", ""},
    };
    for (const Case& c : cases) {
        const TCommandLine cl = ParseCommandLine(c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(cl.mode, c.mode);
        EXPECT_EQ(cl.file, c.file);
        EXPECT_EQ(cl.output, c.output);
        // An error text is present exactly in Error mode; every other mode must leave it empty.
        EXPECT_EQ(cl.error.isEmpty(), c.mode != Mode::Error);
        // An error is one line that names the argument at fault or the help.
        EXPECT_FALSE(cl.error.contains(u'\n'));
    }
    // The error text names the argument at fault: the unknown option, or the extra file in quotes.
    EXPECT_TRUE(ParseCommandLine({"a.mnx", "--bogus"}).error.contains("--bogus"));
    EXPECT_TRUE(
        ParseCommandLine({"a.mnx", "--save", "o.mnx", "b.mnx"}).error.contains("\"b.mnx\""));
}

TEST(CommandLine, SaveCopiesAndReportsFailures) {
    QTemporaryDir dir;
    // A round trip: the copy written by --save opens again and still holds the category from the
    // older file.
    const QString in = writeFile(dir, "in.mnx", olderMenuFile());
    const QString out = dir.filePath("out.mnx");
    QString error;
    EXPECT_EQ(RunHeadless(ParseCommandLine({"--save", out, in}), &error), 0);
    MenuDocument copy;
    EXPECT_TRUE(OpenMenuFile(out, copy));
    EXPECT_EQ(copy.categoryName(0), "Suppen");

    // Only the first ten bytes are kept. The open fails, the exit code is nonzero, an error text
    // is given, and no output file is created.
    const QString damaged = writeFile(dir, "bad.mnx", olderMenuFile().left(10));
    const QString out2 = dir.filePath("out2.mnx");
    EXPECT_NE(RunHeadless(ParseCommandLine({"--save", out2, damaged}), &error), 0);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(out2));
    // An output dir that does not exist and an input file that does not exist must both fail.
    EXPECT_NE(RunHeadless(ParseCommandLine({"--save", dir.filePath("x/y.mnx"), in}), &error), 0);
    EXPECT_NE(RunHeadless(ParseCommandLine({"--save", out2, dir.filePath("none.mnx")}), &error), 0);
}

// --check prints one line per finding and says by its exit code whether
// there were any.
TEST(CommandLine, CheckListsFindingsAndExitsByThem) {
    QTemporaryDir dir;
    MenuDocument doc;
    // B is used twice in one bracket, and A is used by no product. Both count as findings, so the
    // exit code is 1.
    doc.setLegend(Legend::Allergens, {{"A", "Ei"}, {"B", "Fisch"}});
    // With the whole legend printed, an entry that no product uses becomes a finding.
    doc.setFlag(FlagSetting::OnlyUsedMarkers, false); // the whole legend is printed
    const int k = doc.addCategory(QStringLiteral("Suppen"));
    AddProduct(doc, k, u"Fischsuppe (B; B)", 5);
    const QString faulty = writeFile(dir, "faulty.mnx", MenuFileBytes(doc));
    QString error, report;
    EXPECT_EQ(RunHeadless(ParseCommandLine({"--check", faulty}), &error, &report), 1);
    EXPECT_EQ(report, "Kategorie „Suppen“, Produkt 1 „Fischsuppe (B; B)“: Kennzeichnung B steht "
                      "zweimal in einer Klammer\n"
                      "Allergen A „Ei“: kein Produkt nennt diesen Eintrag\n");

    // Renaming the product to "(A; B)" clears both findings: A is now used and B appears only
    // once. The check then returns 0 with an empty report.
    SetText(static_cast<TProduktRec*>(doc.products(k)->GetObject(0))->name, u"Fischsuppe (A; B)");
    const QString clean = writeFile(dir, "clean.mnx", MenuFileBytes(doc));
    report.clear();
    EXPECT_EQ(RunHeadless(ParseCommandLine({"--check", clean}), &error, &report), 0);
    EXPECT_TRUE(report.isEmpty());

    // An unreadable or missing file exits with 2, which keeps it apart from exit 1 for findings.
    const QString damaged = writeFile(dir, "bad.mnx", MenuFileBytes(doc).left(10));
    EXPECT_EQ(RunHeadless(ParseCommandLine({"--check", damaged}), &error, &report), 2);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(RunHeadless(ParseCommandLine({"--check", dir.filePath("none.mnx")}), &error, &report),
              2);
}

// --check lays the menu out on A4: a layout finding alone fails the check.
TEST(CommandLine, CheckFindsLayoutFaultsOnA4) {
    QTemporaryDir dir;
    MenuDocument doc;
    // The heading is too wide for A4. The report shortens it with an ellipsis and gives its page
    // number.
    doc.setText(TextSetting::Heading,
                QStringLiteral("Speisekarte des Gasthauses zur Linde am Marktplatz"));
    AddProduct(doc, doc.addCategory(QStringLiteral("Suppen")), u"Brühe", 3);
    const QString menu = writeFile(dir, "wide.mnx", MenuFileBytes(doc));
    QString error, report;
    EXPECT_EQ(RunHeadless(ParseCommandLine({"--check", menu}), &error, &report), 1);
    EXPECT_EQ(report.toStdString(),
              "Seite 1: „Speisekarte des Gasthauses zur Linde am…“ ragt über den druckbaren "
              "Bereich hinaus (Ränder, Kopf- und Fußzeile, Legenden)\n");
}

// --import-csv sets prices it cannot read to 0, says how many on one line of
// standard error, and succeeds.
TEST(CommandLine, ImportTellsUnreadablePricesAndSucceeds) {
    QTemporaryDir dir;
    // The header row "h" is followed by four products. Two of the four prices count as unreadable,
    // yet all four products are imported, and the dotted "4.50" is read as 4.5.
    const QString csv = writeFile(dir, "in.csv",
                                  "h\r\nSuppen,Tee,,4.50\r\nSuppen,Kaffee,,\"12,555\"\r\n"
                                  "Suppen,Saft,,abc\r\nSuppen,Wasser,,\r\n");
    const QString out = dir.filePath("out.mnx");
    QProcess program;
    // The program runs as its own process so that its standard error can be read. waitForFinished
    // gives up, returning false, after 60 seconds.
    program.start(QStringLiteral(MENOLUX_PROGRAM), {"--import-csv", csv, "--save", out});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardError(),
              "menolux: 2 prices could not be read and were set to 0\n");
    MenuDocument doc;
    ASSERT_TRUE(OpenMenuFile(out, doc));
    ASSERT_EQ(doc.products(0)->count(), 4u);
    EXPECT_EQ(static_cast<TProduktRec*>(doc.products(0)->GetObject(0))->price, 4.5);

    // Every price read: nothing on standard error.
    const QString clean = writeFile(dir, "clean.csv", "h\r\nSuppen,Tee,,\"4,50\"\r\n");
    program.start(QStringLiteral(MENOLUX_PROGRAM), {"--import-csv", clean, "--save", out});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardError(), QByteArray());
}

// --reprice saves what the editor's repricing makes of the menu, byte for
// byte, for the whole menu or one category.
TEST(CommandLine, RepriceSavesWhatTheEditorMakes) {
    QTemporaryDir dir;
    MenuDocument doc;
    // Two categories with three products each, one of them priced 0.
    for (const char* name : {"Suppen", "Getränke"}) {
        const int k = doc.addCategory(QString::fromUtf8(name));
        AddProduct(doc, k, u"A", 4.5);
        AddProduct(doc, k, u"B", 0);
        AddProduct(doc, k, u"C", 6.95);
    }
    const QString in = writeFile(dir, "in.mnx", MenuFileBytes(doc));
    struct Case {
        QStringList options;
        int category;
        TPriceChange change;
    };
    // Case one raises every price by 10 percent, rounded to the "0.9" form, over the whole menu
    // (category -1). Case two lowers the prices of category 1 ("Getränke") by the amount -0,50,
    // written with a decimal comma.
    const Case cases[] = {
        {{"--reprice", "10%", "--round", "0.9"},
         -1,
         {TPriceChange::By::Percent, 10, TPriceChange::Rounding::Ninety}},
        {{"--reprice", "-0,50", "--category", "Getränke"},
         1,
         {TPriceChange::By::Amount, -0.5, TPriceChange::Rounding::None}},
    };
    // Each case rebuilds the expected file from a fresh load of the input, repriced by
    // TMenuEditor, and compares it with the command's output byte for byte.
    for (const Case& c : cases) {
        const QString out = dir.filePath("out.mnx");
        QString error;
        ASSERT_EQ(RunHeadless(ParseCommandLine(c.options + QStringList{"--save", out, in}), &error),
                  0)
            << error.toStdString();
        MenuDocument expected;
        ASSERT_TRUE(OpenMenuFile(in, expected));
        QUndoStack stack;
        TMenuEditor editor(expected, stack);
        // changePrices must report at least one changed product, or the comparison would only show
        // that nothing changed.
        EXPECT_GT(editor.changePrices(editor.productsOf(c.category), c.change), 0);
        QFile saved(out);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), MenuFileBytes(expected)) << c.options.join(' ').toStdString();
    }
    using Mode = TCommandLine::Mode;
    // Refused at parsing: a reprice with no save, an amount that is not a number, the rounding
    // "0.3", a rounding with no reprice, and a reprice with a PDF export.
    for (const QStringList& bad : {QStringList{"--reprice", "10%", in},
                                   {"--reprice", "zehn", "--save", "o.mnx", in},
                                   {"--reprice", "10%", "--round", "0.3", "--save", "o.mnx", in},
                                   {"--round", "1", "--save", "o.mnx", in},
                                   {"--reprice", "10%", "--export-pdf", "o.pdf", in}})
        EXPECT_EQ(ParseCommandLine(bad).mode, Mode::Error) << bad.join(' ').toStdString();
    QString error;
    // An unknown category passes the parsing but fails when run: exit code 1, and no output is
    // written.
    EXPECT_EQ(RunHeadless(ParseCommandLine({"--reprice", "1", "--category", "Nix", "--save",
                                            dir.filePath("x.mnx"), in}),
                          &error),
              1);
    EXPECT_FALSE(QFile::exists(dir.filePath("x.mnx")));
}

// The about command shows the about box once through the prompts.
TEST_F(MainFormTest, AboutIsShown) {
    form->action("ber1")->trigger();
    EXPECT_EQ(prompts->abouts, 1);
}

} // namespace
