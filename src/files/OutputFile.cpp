/*
 * Writes a byte array to a path so that a failure does not leave half a file. The chosen route
 * depends on what already sits at the path. A folder is refused. An existing file that is not a
 * regular file is either written straight into (WriteWholeFile) or refused (WriteDataFile).
 * Anything else goes through a QSaveFile: the bytes go to its temporary file by raw writes, are
 * synced, and are then committed in place of the target. WriteOutput adds "-" for standard output.
 * Messages reach the caller only when `error` is non-null.
 */
#include "files/OutputFile.h"
#include "files/FileAccess.h"
#include "foundation/Texts.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// SystemErrorText turns the error number from writeAll or fsync into the system's text, so a full
// disk is reported with its own reason.
QString cannotWrite(const QString& path, int errorCode) {
    return TranslateText(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2"))
        .arg(nativePath(path), SystemErrorText(errorCode));
}

// Writes all of `bytes` to `fd`. Qt's own writes lose the system's reason
// when a write ends short (a disk that fills up): they report an unknown
// error. False with the error number in `errorCode`.
bool writeAll(int fd, const QByteArray& bytes, int* errorCode) {
    const char* p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        // Each call passes at most 1 << 30 bytes. A short write just loops, so a 3 GiB buffer
        // takes at least three calls.
        const ssize_t n = ::write(fd, p, size_t(std::min<qint64>(left, qint64(1) << 30)));
        if (n < 0) {
            // A signal that interrupts the call is not a failure; the same bytes are tried again.
            if (errno == EINTR)
                continue;
            *errorCode = errno;
            return false;
        }
        // A zero return with bytes still left would loop forever, so it is reported as EIO.
        if (n == 0) {
            *errorCode = EIO;
            return false;
        }
        // The loop resumes after the bytes actually taken, so partial writes add up to the whole
        // buffer.
        p += n;
        left -= n;
    }
    return true;
}

// Writes into a file that exists and is not a regular file.
bool writeStraight(const QString& path, const QByteArray& bytes, QString* error) {
    int fd;
    // Without O_CREAT or O_TRUNC this opens only what already exists, as it is. O_NOCTTY keeps a
    // terminal from becoming the controlling terminal.
    do
        fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // errno is saved before the message is built, because building it may change errno.
        const int err = errno;
        setError(error,
                 TranslateText(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2"))
                     .arg(nativePath(path), SystemErrorText(err)));
        return false;
    }
    int err = 0;
    const bool ok = writeAll(fd, bytes, &err);
    ::close(fd);
    if (!ok)
        setError(error, cannotWrite(path, err));
    return ok;
}

enum class Others { WriteInto, Refuse };

bool writeWhole(const QString& path, const QByteArray& bytes, QString* error, Others others) {
    const QFileInfo info(path);
    if (info.isDir()) {
        setError(error, TranslateText(QStringLiteral("\"%1\" ist ein Ordner, keine Datei"))
                            .arg(nativePath(path)));
        return false;
    }
    // This branch is for paths that exist but are neither folder nor regular file, such as a
    // device or a named pipe.
    if (info.exists() && !info.isFile()) {
        if (others == Others::WriteInto)
            return writeStraight(path, bytes, error);
        setError(error, TranslateText(QStringLiteral("\"%1\" ist keine gewöhnliche Datei"))
                            .arg(nativePath(path)));
        return false;
    }

    // The file is never opened under its own name: whatever takes that name
    // meanwhile is replaced, not written into.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // errno is read at once, since the translated message calls could overwrite it.
        const int err = errno;
        setError(error,
                 TranslateText(QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden: %2"))
                     .arg(nativePath(path), SystemErrorText(err)));
        return false;
    }
    int err = 0;
    // The temporary file's descriptor is written directly, so that a short write keeps its errno.
    bool written = writeAll(file.handle(), bytes, &err);
    // A disk may tell that it is full only when the data goes to it.
    if (written && ::fsync(file.handle()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        // EINVAL and ENOTSUP mean the descriptor cannot be synced at all, so they are not counted
        // as failures.
        err = errno;
        written = false;
    }
    if (!written) {
        setError(error, cannotWrite(path, err));
        // Discards the temporary file; the target was never opened, so it stays as it was.
        file.cancelWriting();
        return false;
    }
    // Cleared so that a commit failing without setting errno reports 0 rather than an older code.
    errno = 0;
    if (!file.commit()) {
        const int renameError = errno;
        setError(error,
                 TranslateText(QStringLiteral("Die Datei \"%1\" kann nicht gespeichert werden: %2"))
                     .arg(nativePath(path), SystemErrorText(renameError)));
        return false;
    }
    return true;
}

} // namespace

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
    return writeWhole(path, bytes, error, Others::WriteInto);
}

bool WriteDataFile(const QString& path, const QByteArray& bytes, QString* error) {
    return writeWhole(path, bytes, error, Others::Refuse);
}

bool WriteOutput(const QString& path, const QByteArray& bytes, QString* error) {
    // Only the exact text "-" means standard output; every other path, devices included, goes
    // through WriteWholeFile.
    if (path != QLatin1String("-"))
        return WriteWholeFile(path, bytes, error);
    // A short fwrite or a failed flush both fail. The message names no cause.
    const bool ok =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
        std::fflush(stdout) == 0;
    if (!ok)
        setError(error, TranslateText(
                            QStringLiteral("Die Standardausgabe kann nicht geschrieben werden")));
    return ok;
}
