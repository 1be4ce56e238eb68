// Counted texts, font records and the Windows-1252 table.
#include <cstdint>
#include <string_view>

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include "ByteBuilder.h"
#include "files/BinaryStream.h"
#include "files/MenuFile.h"
#include "files/Windows1252.h"

namespace {

// Turns a hex literal into bytes, so each fixture reads as the exact bytes the format lays down.
QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}

// Builds a QString from UTF-16 code units with an explicit length, so surrogate pairs and an empty
// view pass through unchanged.
QString fromU16(std::u16string_view s) {
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

// One round-trip case: a text and the exact bytes it must be written as and read back from.
struct TextCase {
    const char* name;
    std::u16string_view text;
    QByteArray bytes;
};

TEST(FileStr, WritesAndReadsCountedUtf16) {
    const TextCase cases[] = {
        {"abc", u"abc",
         hex("03000000"
             "610062006300")},
        {"empty", u"", hex("00000000")},
        // The euro sign and a surrogate pair (U+1F600): code units as they are.
        {"surrogates", u"\u20AC\U0001F600",
         hex("03000000"
             "ac20"
             "3dd8"
             "00de")},
    };
    // Each case is checked both ways: the writer must produce exactly these bytes, and the reader
    // must return the same text, stay ok and consume every byte. The surrogate case counts 3
    // because U+1F600 takes two code units.
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        ByteWriter out;
        WriteFileStr(out, fromU16(c.text));
        EXPECT_EQ(out.bytes().toHex(), c.bytes.toHex());

        ByteReader in(c.bytes);
        EXPECT_EQ(ReadFileStr(in), fromU16(c.text));
        EXPECT_TRUE(in.ok());
        EXPECT_TRUE(in.atEnd());
    }
}

TEST(FileStr, RejectsLengthsThatDoNotFit) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString error;
    };
    // Counts that need more bytes than remain, up to 0x7FFFFFFF units, fail as a premature end.
    // Only a negative count is reported as damage, with the count and the byte offset where it
    // stood. "odd byte left" fails because a count of 1 needs two bytes and only one follows.
    const Case cases[] = {
        {"count cut short", hex("0300"), "Die Datei endet vorzeitig"},
        {"units cut short",
         hex("03000000"
             "61006200"),
         "Die Datei endet vorzeitig"},
        {"odd byte left",
         hex("01000000"
             "61"),
         "Die Datei endet vorzeitig"},
        {"count 0x7FFFFFFF",
         hex("ffffff7f"
             "6100"),
         "Die Datei endet vorzeitig"},
        {"count -1",
         hex("ffffffff"
             "6100"),
         "Beschädigte Datei: Textlänge -1 an Byte 0"},
        {"count INT_MIN", hex("00000080"), "Beschädigte Datei: Textlänge -2147483648 an Byte 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteReader in(c.bytes);
        // Starts from a non-empty text, so the test shows that a failed read clears it rather than
        // keeping the old value.
        QString text = QStringLiteral("old");
        EXPECT_FALSE(ReadFileStr(in, text));
        EXPECT_TRUE(text.isEmpty());
        EXPECT_FALSE(in.ok());
        EXPECT_EQ(in.error(), c.error);
        // The failure sticks.
        EXPECT_EQ(in.i32(), 0);
        EXPECT_EQ(in.error(), c.error);
    }
}

TEST(FontRecord, DefaultHeadingFontAsStored) {
    // The stored record is a charset byte, four colour bytes, a one-byte name length with the
    // name, a pitch byte, then pixels per inch (96) and size (24) as 32-bit values, and a style
    // byte.
    const QByteArray bytes = ByteBuilder()
                                 .bytes({0x00})
                                 .bytes({0x08, 0x00, 0x00, 0xFF})
                                 .bytes({0x0F})
                                 .chars("Times New Roman")
                                 .bytes({0x00})
                                 .bytes({0x60, 0x00, 0x00, 0x00})
                                 .bytes({0x18, 0x00, 0x00, 0x00})
                                 .bytes({0x01})
                                 .data();
    ASSERT_EQ(bytes.size(), 16 + 15);

    ByteWriter out;
    WriteFontRecord(out, DefaultFont(FontRole::Heading));
    EXPECT_EQ(out.bytes().toHex(), bytes.toHex());

    ByteReader in(bytes);
    const TFontSetting font = ReadFontRecord(in);
    EXPECT_TRUE(in.ok());
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(font, DefaultFont(FontRole::Heading));
    // The height is derived, not stored: 24 points at 96 pixels per inch are 24 × 96 / 72 = 32
    // pixels, negated.
    EXPECT_EQ(font.height(), -32);
}

TEST(FontRecord, EveryFieldRoundTripsBitForBit) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString face;
        int32_t height;
    };
    // The heights round to the nearest pixel: 10 × 96 / 72 = 13.33 gives -13, and 3 × 60 / 72 =
    // 2.5 gives -3. The two negative inputs of the last case multiply to a positive 32.
    const Case cases[] = {
        {"system colour, Eastern European",
         ByteBuilder().font(238, 0xFF00000F, "Arial", 1, 96, 10, 0x02).data(), "Arial", -13},
        {"explicit colour, fixed pitch, every style bit",
         ByteBuilder().font(0, 0x00123456, "Courier New", 2, 120, 9, 0xFF).data(), "Courier New",
         -15},
        {"high bytes and undefined bytes of the code page",
         ByteBuilder().font(1, 0x00FFFFFF, "\x80\x81\x9F\xE4\xFF", 0, 300, 12, 0).data(),
         QString::fromUtf16(u"\u20AC\u0081\u0178\u00E4\u00FF"), -50},
        {"empty name, odd sizes", ByteBuilder().font(2, 0xFFFFFFFF, "", 7, 60, 3, 0x0C).data(),
         QString(), -3},
        {"negative size and resolution",
         ByteBuilder().font(255, 0x80000000, "X", 0, -96, -24, 0x01).data(), "X", -32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteReader in(c.bytes);
        const TFontSetting font = ReadFontRecord(in);
        ASSERT_TRUE(in.ok());
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(font.name, c.face);
        EXPECT_EQ(font.height(), c.height);

        // Writing the decoded record back must reproduce every byte, including undefined code page
        // bytes and all eight style bits.
        ByteWriter out;
        WriteFontRecord(out, font);
        EXPECT_EQ(out.bytes().toHex(), c.bytes.toHex());
    }
}

TEST(FontRecord, NameIsWrittenInWindows1252WithLengthInOneByte) {
    TFontSetting font;
    font.name = QString::fromUtf16(u"\u03A9 Caf\u00E9 \U0001F600");
    ByteWriter out;
    // The slice starts at offset 5, after the charset byte and the four colour bytes, and takes
    // the length byte and the eight name bytes.
    WriteFontRecord(out, font);
    // Characters outside the code page become '?'; the surrogate pair is one character.
    EXPECT_EQ(out.bytes().mid(5, 1 + 8), QByteArray("\x08? Caf\xE9 ?", 9));

    // A name of 300 characters: the length byte keeps the low 8 bits (44) and
    // that many bytes follow, so the record stays readable.
    font.name = QString(300, QLatin1Char('a'));
    ByteWriter longOut;
    WriteFontRecord(longOut, font);
    EXPECT_EQ(longOut.size(), 16 + 44);
    ByteReader in(longOut.bytes());
    EXPECT_EQ(ReadFontRecord(in).name, QString(44, QLatin1Char('a')));
    EXPECT_TRUE(in.atEnd());
}

// Builds all 256 byte values. Decoding must give one character per byte, and encoding must return
// the same bytes, so the bytes that the code page leaves undefined survive too.
TEST(Windows1252, EveryByteSurvivesDecodingAndEncoding) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = FromWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToWindows1252(text), all);

    // Spot checks of 0x80 to 0x9F, where the code page departs from Latin-1, and of two higher
    // bytes that equal their code points.
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x8A], QChar(0x0160));
    EXPECT_EQ(text[0x99], QChar(0x2122));
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0xA0], QChar(0x00A0));
    EXPECT_EQ(text[0xE4], QChar(0x00E4));
    // U+0080 also becomes '?', because byte 0x80 decodes to the euro sign and not to U+0080.
    EXPECT_EQ(ToWindows1252(QString::fromUtf16(u"\u0080\u0100\u2000\uFFFD")), "????");
}

} // namespace
