/*
 * Reads a whole regular file into memory without ever blocking on a pipe, terminal or device, and
 * turns system error numbers into German messages. ReadRegularFile first checks the name with
 * stat, then opens it non-blocking and checks the open descriptor again with fstat. It enforces
 * the size limit both against the reported size and against the bytes actually read. Each failure
 * comes back as a TFileRead built by failure, with a translated message whose cause part comes
 * from SystemErrorText. Descriptor closes the handle on every return path after the open.
 */
#include "files/FileAccess.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "foundation/Texts.h"

namespace {

// Owns one descriptor and closes it on destruction, so each early return after a successful open
// releases it; copying is deleted so no two owners close the same number.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The size stays 0 here; only tooLarge fills it in afterwards.
TFileRead failure(TFileRead::Status status, int errorCode, const QString& error) {
    TFileRead r;
    r.status = status;
    r.errorCode = errorCode;
    r.error = error;
    return r;
}

} // namespace

TFileRead ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes,
                          ReadAccess access, ReadExcess excess) {
    // Emptied first so every failing return leaves `bytes` empty; only the last step fills it.
    bytes->clear();
    const QString shown = QDir::toNativeSeparators(path);
    const auto notRegular = [&](const struct stat& st) {
        return failure(
            TFileRead::NotRegular, 0,
            S_ISDIR(st.st_mode)
                ? TranslateText(QStringLiteral("\"%1\" ist ein Ordner, keine Datei")).arg(shown)
                : TranslateText(QStringLiteral("\"%1\" ist keine gewöhnliche Datei")).arg(shown));
    };
    // A device is never opened: opening one can already do something (rewind
    // a tape). What the name names is checked again on the open handle below,
    // in case it changed in between.
    struct stat st {};
    // When stat itself fails (a missing file, say), the check is skipped and the open below
    // reports the cause with its errno.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return notRegular(st);
    // Without O_NONBLOCK, opening a named pipe waits for a writer.
    const int flags =
        (access == ReadAccess::ReadWrite ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    // An open interrupted by a signal is retried; any other failure keeps its errno for the
    // message.
    int fd;
    do
        fd = ::open(QFile::encodeName(path).constData(), flags);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Copied at once, before the calls that build the message can change errno.
        const int err = errno;
        return failure(
            TFileRead::CannotOpen, err,
            TranslateText(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2"))
                .arg(shown, SystemErrorText(err)));
    }
    const Descriptor file(fd);
    const auto readFailure = [&](int err) {
        return failure(
            TFileRead::CannotRead, err,
            TranslateText(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2"))
                .arg(shown, SystemErrorText(err)));
    };
    // fstat looks at the opened object itself, so a name swapped after the stat above is still
    // caught here.
    if (::fstat(fd, &st) != 0)
        return readFailure(errno);
    if (!S_ISREG(st.st_mode))
        return notRegular(st);
    const auto tooLarge = [&](qint64 size) {
        TFileRead r =
            failure(TFileRead::TooLarge, 0,
                    TranslateText(QStringLiteral("Die Datei \"%1\" ist zu groß: mehr als %2 Bytes"))
                        .arg(shown)
                        .arg(maxBytes));
        r.size = size;
        return r;
    };
    // With Truncate the reported size is not checked; the read below simply stops at maxBytes.
    if (excess == ReadExcess::Refuse && st.st_size > maxBytes)
        return tooLarge(st.st_size);
    // A regular file never blocks; reads should not see EAGAIN either.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    // One byte more than allowed tells a file that grew past the limit.
    const qint64 limit = excess == ReadExcess::Refuse ? maxBytes + 1 : maxBytes;
    QByteArray buffer;
    // Starts at the reported size plus one, so a file read whole ends with a zero read without
    // regrowing, and at least 4096 for files that report size 0; capped at limit. Example: size
    // 100, maxBytes 1000, Refuse: limit 1001, max(101, 4096) = 4096, buffer 1001.
    buffer.resize(qsizetype(std::min<qint64>(limit, std::max<qint64>(st.st_size + 1, 4096))));
    qint64 have = 0;
    while (have < limit) {
        // A full buffer doubles, never past limit (4096 to 8192, and so on).
        if (have == buffer.size())
            buffer.resize(qsizetype(std::min<qint64>(limit, 2 * have)));
        const ssize_t n = ::read(fd, buffer.data() + have, size_t(buffer.size() - have));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return readFailure(errno);
        }
        // A zero read is the end of the file.
        if (n == 0)
            break;
        have += n;
    }
    // Having read maxBytes + 1 bytes means the file grew since fstat; the size reported is then
    // that count, not the file's full size.
    if (excess == ReadExcess::Refuse && have > maxBytes)
        return tooLarge(have);
    buffer.resize(qsizetype(have));
    *bytes = std::move(buffer);
    // A default TFileRead has status Ok, no error code and an empty message.
    return {};
}

// Known errno values map to fixed German phrases passed through TranslateText; any other non-zero
// value is shown by number, and 0 gives the unknown-error text.
QString SystemErrorText(int errorCode) {
    const char* german = nullptr;
    switch (errorCode) {
    case ENOSPC:
        german = "Der Datenträger ist voll";
        break;
    case EDQUOT:
        german = "Das Speicherkontingent ist ausgeschöpft";
        break;
    case EFBIG:
        german = "Die Datei wird zu groß";
        break;
    case EROFS:
        german = "Der Datenträger ist schreibgeschützt";
        break;
    case EACCES:
    case EPERM:
        german = "Keine Berechtigung";
        break;
    case EIO:
        german = "Ein-/Ausgabefehler des Datenträgers";
        break;
    case ENOENT:
        german = "Die Datei oder der Ordner existiert nicht";
        break;
    case ENOTDIR:
        german = "Ein Teil des Pfades ist kein Ordner";
        break;
    case EISDIR:
        german = "Das ist ein Ordner";
        break;
    case ENAMETOOLONG:
        german = "Der Name ist zu lang";
        break;
    case EMFILE:
    case ENFILE:
        german = "Zu viele offene Dateien";
        break;
    case ENOMEM:
        german = "Nicht genug Speicher";
        break;
    case ELOOP:
        german = "Zu viele verkettete Verknüpfungen im Pfad";
        break;
    case ENXIO:
    case ENODEV:
        german = "Das Gerät ist nicht bereit";
        break;
    case EBUSY:
    case ETXTBSY:
        german = "Die Datei ist in Gebrauch";
        break;
    default:
        break;
    }
    if (german)
        return TranslateText(QString::fromUtf8(german));
    // The system's and Qt's own texts are English: the user gets the number.
    if (errorCode != 0)
        return TranslateText(QStringLiteral("Fehler %1 des Betriebssystems")).arg(errorCode);
    return TranslateText(QStringLiteral("Unbekannter Fehler"));
}
