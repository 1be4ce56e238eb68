#pragma once

#include <memory>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "common/Child.h"

#include "app/AboutBox.h"
#include "app/FakePrompts.h"
#include "app/MainUnit.h"
#include "app/tabs/EditProduktFUnit.h"
#include "translation/TranslateUnit.h"

// The data folder of the window tests: one temporary folder per test program,
// so that options.dat and translate.dat never land beside the test program.
inline QString TestDataFolder() {
    static QTemporaryDir dir;
    return dir.path();
}

inline TStartup TestStartup(const QString& startFile = QString()) {
    return {startFile, TestDataFolder()};
}

// Prompts that also keep the windows that the real ones make at start.
class WindowPrompts : public FakePrompts {
public:
    QList<QWidget*> windows() const override { return {&productDialog, &aboutBox}; }
    mutable TEditProduktForm productDialog;
    mutable TAboutBox aboutBox;
};

// The German texts of a translation file, in its order.
inline QStringList germanTexts(const QString& path) {
    TTranslationTable table;
    table.InitTranslation(path);
    QStringList texts;
    for (int r = 0; r < table.rowCount(); ++r)
        texts << table.text(r, 0);
    return texts;
}

// The main window of the window tests, shown, its questions and dialogs
// answered by prompts of the test's choice, and a temporary folder for the
// files a test writes. The members are public so that tables of cases can
// reach them through a reference to the fixture.
class WindowFixture : public ::testing::Test {
public:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Makes the main window on `dataFolder` with new prompts of type P, shows
    // it and gives the prompts; a window made before goes first.
    template <class P = FakePrompts> P* startWith(const QString& dataFolder = TestDataFolder()) {
        form.reset();
        auto owned = std::make_unique<P>();
        P* made = owned.get();
        form = std::make_unique<TMainForm>(std::move(owned), TStartup{QString(), dataFolder});
        form->show();
        return made;
    }
    // Closes the main window as its title bar would; true when it was allowed.
    bool close() {
        QCloseEvent event;
        QCoreApplication::sendEvent(form.get(), &event);
        return event.isAccepted();
    }
    template <class T> T* child(const char* name) { return ::child<T>(form.get(), name); }

    QTemporaryDir dir;
    std::unique_ptr<TMainForm> form;
};

// The start of most window tests: the window shown at SetUp on the program's
// data folder, with FakePrompts.
class ShownWindowTest : public WindowFixture {
public:
    void SetUp() override {
        WindowFixture::SetUp();
        prompts = startWith();
    }

    FakePrompts* prompts = nullptr;
};

// The main window started by the test on a data folder of its own (`dir`:
// options.dat, translate.dat), with prompts that keep the windows made at
// start.
class DataFolderWindowTest : public WindowFixture {
public:
    void TearDown() override {
        form.reset();
        EndTranslation();
    }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Writes a file into the data folder and gives its path.
    QString writeFile(const char* name, const QByteArray& bytes) {
        QFile f(file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QByteArray readFile(const char* name) const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Starts the program's windows on the data folder and shows the main one.
    void start() { prompts = startWith<WindowPrompts>(dir.path()); }

    WindowPrompts* prompts = nullptr;
};
