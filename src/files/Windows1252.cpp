/*
 * Converts between Windows-1252 bytes and UTF-16. Decoding maps each byte to one character, taking
 * the range 0x80–0x9F from the table. Encoding reverses this by searching the table, writing '?'
 * for anything the code page lacks.
 */
#include "files/Windows1252.h"

#include <array>
#include <cstdint>

namespace {

// Bytes 0x80..0x9F; every other byte is the Unicode character of its value.
constexpr std::array<char16_t, 32> Bytes80To9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

// Code units below 0x80 or from 0xA0 to 0xFF are their own byte, so U+00E9 gives byte 0xE9. Other
// units are searched among the 32 entries, where index i gives byte 0x80 + i.
char encodeUnit(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < Bytes80To9F.size(); ++i) {
        if (Bytes80To9F[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

QString FromWindows1252(QByteArrayView bytes) {
    // One character per byte, so the text has exactly as many units as there are bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = uint8_t(bytes[i]);
        out[i] = QChar((b >= 0x80 && b < 0xA0) ? Bytes80To9F[b - 0x80] : char16_t(b));
    }
    return text;
}

QByteArray ToWindows1252(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A complete surrogate pair becomes a single '?'. A lone surrogate goes through encodeUnit
        // and also becomes '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes.append('?'); // no character outside the BMP is in the code page
            ++i;
        } else {
            bytes.append(encodeUnit(c));
        }
    }
    return bytes;
}
