#pragma once

#include <QByteArray>
#include <QString>

// Reading the program's input files (menu file, CSV file, translate.dat,
// options.dat) without ever waiting, and the system's reasons for failed file
// operations in words the user can read.

// What ReadRegularFile found.
struct TFileRead {
    enum Status {
        Ok,
        CannotOpen, // missing, no access …
        NotRegular, // a folder, a named pipe, a device, a socket
        TooLarge,   // more bytes than the reader takes
        CannotRead, // opened, but reading failed
    };
    Status status = Ok;
    // The system's error number of a failed open or read, else 0.
    int errorCode = 0;
    // The size found for a file that is too large.
    qint64 size = 0;
    // A German message that names the file and the cause (empty when Ok).
    QString error;
    bool ok() const { return status == Ok; }
};

enum class ReadAccess {
    ReadOnly,
    ReadWrite, // the file must also be writable, though nothing is written
};
enum class ReadExcess {
    Refuse,   // a file of more than maxBytes is TooLarge, and nothing is read
    Truncate, // only the first maxBytes bytes are read
};

// Reads the whole file at `path` into `bytes`, when it is a regular file of at
// most `maxBytes` bytes. The file is opened without waiting (a named pipe
// without a writer, a terminal) and checked on the open handle, so nothing
// can swap it between the check and the read; anything but a regular file is
// closed again unread. A regular file of /proc that reports no size is read
// up to the limit as well.
TFileRead ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes,
                          ReadAccess access = ReadAccess::ReadOnly,
                          ReadExcess excess = ReadExcess::Refuse);

// The reason for the system error number `errorCode`, in German: the usual
// causes (a full disk, no access, a read-only disk …) in words, any other
// by its number.
QString SystemErrorText(int errorCode);
