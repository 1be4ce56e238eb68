// What the program reads: menu files, CSV files, translate.dat and
// options.dat are read only when they are regular files, and nothing waits
// on a named pipe or reads a device without end; a CSV file whose quoted
// field stays open is refused as a whole, in the window and on the command
// line.
//
// A pipe that the code still waited on would hang the test: a PipeWatch
// releases it after a while and the test fails instead. Reading /dev/zero
// without end has no such guard; the size limits of the readers bound it,
// and the test's time limit in CTest ends it otherwise.
#include <memory>
#include <optional>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/FakePrompts.h"
#include "app/MainUnit.h"
#include "app/MenuFixtures.h"
#include "app/OptionsFile.h"
#include "app/WindowFixture.h"
#include "common/PipeWatch.h"
#include "files/MenuFile.h"
#include "foundation/MenuDocument.h"
#include "translation/TranslateUnit.h"

namespace {

QString refused(const QString& name) {
    return QStringLiteral("\"%1\" ist keine gewöhnliche Datei").arg(name);
}

TEST(FileInput, OnlyRegularFilesAreReadAndNothingWaits) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath("pipe");
    ASSERT_TRUE(MakePipe(fifo));
    const PipeWatch watch({fifo});
    const QString out = dir.filePath("out.mnx");
    for (const QString& name : {fifo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(name.toStdString());
        MenuDocument doc;
        QString error;
        EXPECT_FALSE(OpenMenuFile(name, doc, &error));
        EXPECT_EQ(error, refused(name));

        EXPECT_EQ(RunHeadless(ParseCommandLine({"--save", out, name}), &error), 1);
        EXPECT_TRUE(error.contains(refused(name))) << error.toStdString();
        EXPECT_EQ(RunHeadless(ParseCommandLine({"--import-csv", name, "--save", out}), &error), 1);
        EXPECT_TRUE(error.contains(refused(name))) << error.toStdString();
        EXPECT_FALSE(QFile::exists(out));

        TTranslationTable table(dir.filePath("translate.dat"));
        EXPECT_TRUE(table.InitTranslation(name));
        EXPECT_EQ(table.rowCount(), 0);
        EXPECT_EQ(ReadOptionsFile(name), std::nullopt);
    }
    EXPECT_FALSE(watch.released());
}

// Both data files are named pipes: the window starts (registering texts,
// which writes translate.dat) and closes (writing options.dat) without
// waiting for a reader, and the pipes stay pipes.
TEST(FileInput, PipesInThePlaceOfTheDataFilesHoldNothingUp) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString options = data.filePath("options.dat");
    const QString translations = data.filePath("translate.dat");
    ASSERT_TRUE(MakePipe(options));
    ASSERT_TRUE(MakePipe(translations));
    const PipeWatch watch({options, translations});
    {
        TMainForm form(std::make_unique<FakePrompts>(), TStartup{QString(), data.path()});
        form.show();
        EXPECT_GT(Translations()->rowCount(), 0);
        EXPECT_TRUE(form.close());
    }
    EndTranslation();
    EXPECT_FALSE(watch.released());
    EXPECT_TRUE(IsPipe(options));
    EXPECT_TRUE(IsPipe(translations));
    EXPECT_FALSE(QFile::exists(translations + QStringLiteral(".bak")));
}

class FileInputWindowTest : public ShownWindowTest {};

TEST_F(FileInputWindowTest, OpenAndImportRefuseAPipeOrADevice) {
    const QString fifo = dir.filePath("pipe");
    ASSERT_TRUE(MakePipe(fifo));
    const PipeWatch watch({fifo});
    for (const QString& name : {fifo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(name.toStdString());
        prompts->errors.clear();
        EXPECT_FALSE(form->OpenFileWithName(name));
        ASSERT_EQ(prompts->errors.size(), 1);
        EXPECT_TRUE(prompts->errors[0].endsWith(refused(name))) << prompts->errors[0].toStdString();

        prompts->csvOpenName = name;
        form->action(QStringLiteral("ImportierenausCSVDatei1"))->trigger();
        ASSERT_EQ(prompts->errors.size(), 2);
        EXPECT_EQ(prompts->errors[1],
                  GetMessageText(1) + name + QStringLiteral("\n\n") + refused(name));
    }
    EXPECT_EQ(form->document().categoryCount(), 0);
    EXPECT_FALSE(form->isChanged());
    EXPECT_FALSE(watch.released());
}

// The closing quote after Margherita is missing: the field would have taken
// every later line into itself.
const QByteArray OpenQuoteCsv = "\"Kategorie\",\"Bezeichnung\"\r\n"
                                "\"Pizza\",\"Funghi\"\r\n"
                                "\"Pizza\",\"Margherita\r\n"
                                "\"Pizza\",\"Calzone\"\r\n";

TEST_F(FileInputWindowTest, ACsvFileWithAQuotedFieldLeftOpenImportsNothing) {
    const QString name = writeFile(dir, "karte.csv", OpenQuoteCsv);
    prompts->csvOpenName = name;
    form->action(QStringLiteral("ImportierenausCSVDatei1"))->trigger();
    ASSERT_EQ(prompts->errors.size(), 1);
    EXPECT_EQ(prompts->errors[0],
              QStringLiteral("Die CSV-Datei wurde nicht importiert:\n%1\n\nDas Feld in "
                             "Anführungszeichen, das in Zeile 3 beginnt, wird nicht geschlossen")
                  .arg(QDir::toNativeSeparators(name)));
    EXPECT_EQ(form->document().categoryCount(), 0);
    EXPECT_FALSE(form->isChanged());
    EXPECT_EQ(form->undoStack().count(), 0);
}

TEST(FileInput, TheCommandLineRefusesACsvFileWithAQuotedFieldLeftOpen) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = writeFile(dir, "karte.csv", OpenQuoteCsv);
    const QString out = dir.filePath("out.mnx");
    QString error;
    EXPECT_EQ(RunHeadless(ParseCommandLine({"--import-csv", name, "--save", out}), &error), 1);
    EXPECT_EQ(error, QStringLiteral("cannot import the CSV file \"%1\": Das Feld in "
                                    "Anführungszeichen, das in Zeile 3 beginnt, wird nicht "
                                    "geschlossen")
                         .arg(name));
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
