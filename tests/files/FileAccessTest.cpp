// Reading input files whole without ever waiting, and the system's reasons
// for failed file operations in German.
#include <cerrno>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/PipeWatch.h"
#include "files/FileAccess.h"

namespace {

// Gives each test a fresh temporary directory. write() creates a file there with the given bytes
// and returns its full path.
class FileAccessTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString write(const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QTemporaryDir dir;
};

TEST_F(FileAccessTest, ReadsARegularFileUpToItsLimit) {
    const QString file = write("karte.csv", "abcdef");
    QByteArray bytes;
    EXPECT_TRUE(ReadRegularFile(file, 6, &bytes).ok());
    EXPECT_EQ(bytes, "abcdef");

    // A file larger than the limit is refused as TooLarge with its real size. The output buffer is
    // emptied even though it still held the previous read.
    const TFileRead tooLarge = ReadRegularFile(file, 5, &bytes);
    EXPECT_EQ(tooLarge.status, TFileRead::TooLarge);
    EXPECT_EQ(tooLarge.size, 6);
    EXPECT_TRUE(bytes.isEmpty());

    // With Truncate, a limit below the size reads only the first four bytes and succeeds.
    EXPECT_TRUE(ReadRegularFile(file, 4, &bytes, ReadAccess::ReadWrite, ReadExcess::Truncate).ok());
    EXPECT_EQ(bytes, "abcd");

    const QString missing = dir.filePath("fehlt.csv");
    const TFileRead notThere = ReadRegularFile(missing, 10, &bytes);
    EXPECT_EQ(notThere.status, TFileRead::CannotOpen);
    // A failed open keeps the system's error number and a German message that includes the path.
    EXPECT_EQ(notThere.errorCode, ENOENT);
    EXPECT_EQ(notThere.error, QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: Die "
                                             "Datei oder der Ordner existiert nicht")
                                  .arg(missing));
}

// Opening a named pipe without a writer would wait for one; reading /dev/zero
// would never end. Both are refused before anything is read.
TEST_F(FileAccessTest, AnythingButARegularFileIsRefusedAtOnce) {
    const QString fifo = dir.filePath("pipe");
    ASSERT_TRUE(MakePipe(fifo));
    const PipeWatch watch({fifo});
    for (const QString& name : {fifo, QStringLiteral("/dev/zero")}) {
        for (const ReadAccess access : {ReadAccess::ReadOnly, ReadAccess::ReadWrite}) {
            SCOPED_TRACE(name.toStdString());
            QByteArray bytes;
            // A 1 MiB limit would let /dev/zero fill the buffer if it were read, so the empty
            // buffer shows that the refusal came first.
            const TFileRead read = ReadRegularFile(name, 1 << 20, &bytes, access);
            EXPECT_EQ(read.status, TFileRead::NotRegular);
            EXPECT_EQ(read.error, QStringLiteral("\"%1\" ist keine gewöhnliche Datei").arg(name));
            EXPECT_TRUE(bytes.isEmpty());
        }
    }
    QByteArray bytes;
    // A directory gets its own message, which names the path with native separators.
    const TFileRead folder = ReadRegularFile(dir.path(), 1 << 20, &bytes);
    EXPECT_EQ(folder.status, TFileRead::NotRegular);
    EXPECT_EQ(folder.error, QStringLiteral("\"%1\" ist ein Ordner, keine Datei")
                                .arg(QDir::toNativeSeparators(dir.path())));
    EXPECT_FALSE(watch.released());
}

TEST(SystemErrorText, TheUsualCausesAreToldInGerman) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {ENOSPC, "Der Datenträger ist voll"}, {EDQUOT, "Das Speicherkontingent ist ausgeschöpft"},
        {EFBIG, "Die Datei wird zu groß"},    {EROFS, "Der Datenträger ist schreibgeschützt"},
        {EACCES, "Keine Berechtigung"},       {EIO, "Ein-/Ausgabefehler des Datenträgers"},
    };
    // Each listed error number maps to a fixed German sentence.
    for (const auto& c : cases)
        EXPECT_EQ(SystemErrorText(c.code), QString::fromUtf8(c.text)) << c.code;
    // Others by their number: the system's own words are English.
    EXPECT_EQ(SystemErrorText(EXDEV), QStringLiteral("Fehler %1 des Betriebssystems").arg(EXDEV));
    // Error number 0 has its own text instead of the numbered fallback.
    EXPECT_EQ(SystemErrorText(0), QStringLiteral("Unbekannter Fehler"));
}

} // namespace
