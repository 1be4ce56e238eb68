#include "app/OptionsFile.h"

#include <QtEndian>

#include "files/BinaryStream.h"
#include "files/FileAccess.h"
#include "files/OutputFile.h"

std::optional<int32_t> ReadOptionsFile(const QString& path) {
    // Opened for reading and writing, as the file has always been: a file
    // that cannot be written counts as missing. Bytes after the first four
    // are never read.
    QByteArray bytes;
    if (!ReadRegularFile(path, 4, &bytes, ReadAccess::ReadWrite, ReadExcess::Truncate).ok() ||
        bytes.size() < 4)
        return std::nullopt;
    return qFromLittleEndian<int32_t>(bytes.constData());
}

bool WriteOptionsFile(const QString& path, int32_t language) {
    ByteWriter out;
    out.i32(language);
    return WriteDataFile(path, out.bytes());
}
