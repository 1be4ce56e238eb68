#pragma once

#include <functional>
#include <memory>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/AboutBox.h"
#include "app/FakePrompts.h"
#include "app/MainUnit.h"
#include "app/tabs/EditProduktFUnit.h"
#include "translation/TranslateUnit.h"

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

// The main window started on a data folder of its own (options.dat,
// translate.dat), with prompts that answer as the test says.
class DataFolderWindowTest : public ::testing::Test {
public:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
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
    void start() {
        form.reset();
        auto owned = std::make_unique<WindowPrompts>();
        prompts = owned.get();
        form = std::make_unique<TMainForm>(std::move(owned), TStartup{QString(), dir.path()});
        form->show();
    }
    // Closes the main window as its title bar would.
    bool close() {
        QCloseEvent event;
        QCoreApplication::sendEvent(form.get(), &event);
        return event.isAccepted();
    }

    QTemporaryDir dir;
    WindowPrompts* prompts = nullptr;
    std::unique_ptr<TMainForm> form;
};
