// The image layer and the preparation of the background texture.
#include <array>
#include <cstdint>
#include <vector>

#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/QtPrinters.h"
#include "foundation/MenuDocument.h"
#include "foundation/Texts.h"
#include "texture/Dib.h"
#include "texture/Texture.h"

namespace {

// Colour triple used in every pixel expectation; the defaulted == compares all three channels.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// gtest finds this overload through the argument's namespace and uses it to print Rgb values in
// failure messages, as (r, g, b).
void PrintTo(const Rgb& c, std::ostream* os) {
    *os << '(' << c.r << ", " << c.g << ", " << c.b << ')';
}

// Pixel (x, y) of a 24-bit dib, read straight from its rows.
Rgb PixelAt(const dib& d, int x, int y) {
    // Row y begins y * bytew bytes into the data, and each pixel takes three bytes stored blue,
    // green, red, so p[2] is red; for x = 2, y = 1 and bytew 12 the pixel starts at byte 18.
    const uint8_t* p = d.poi + y * d.bytew + 3 * x;
    return {p[2], p[1], p[0]};
}

// Unpacks a QRgb into channels and drops its alpha.
Rgb ImagePixel(const QImage& image, int x, int y) {
    const QRgb c = image.pixel(x, y);
    return {qRed(c), qGreen(c), qBlue(c)};
}

// Builds a one-row 24-bit dib, passing each colour packed as 0xRRGGBB: {10, 20, 30} becomes
// 0x0A141E.
dib Dib24(const std::vector<Rgb>& row) {
    dib d = newdib(int(row.size()), 1, 24);
    for (int x = 0; x < int(row.size()); ++x)
        setpixel(d, x, 0, uint32_t(row[x].r << 16 | row[x].g << 8 | row[x].b));
    return d;
}

// Writes palette slot i with the fourth byte zero; the caller must keep i inside the palette.
void SetPal(dib& d, int i, Rgb c) {
    d.pal.rgb0[i] = PalEntry{uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 0};
}

// A Windows bitmap file at 1, 4 or 8 bits: file header, info header, palette
// and rows bottom-up, each padded to four bytes. `rows` lists the indices
// from the top row down.
QByteArray BmpBytes(int bits, const std::vector<Rgb>& palette,
                    const std::vector<std::vector<int>>& rows) {
    // Width comes from the first row, so rows must be non-empty and of equal width, and each value
    // must fit in `bits`.
    const int w = int(rows.front().size());
    const int h = int(rows.size());
    // Bits per row rounded up to a multiple of 32, in bytes: 3 pixels at 1 bit give 4, 9 at 4 bits
    // give 8.
    const int stride = ((w * bits + 31) / 32) * 4;
    // 14-byte file header, 40-byte info header, then 4 bytes per palette entry; four colours put
    // the rows at byte 70.
    const int offset = 14 + 40 + 4 * int(palette.size());
    QByteArray b;
    // Little-endian: low byte first.
    auto u16 = [&b](int v) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    };
    // Low 16 bits first, so the whole value is little-endian.
    auto u32 = [&u16](int v) {
        u16(v & 0xFFFF);
        u16((v >> 16) & 0xFFFF);
    };
    // Magic, total file size, a reserved zero, then where the rows start.
    b.append("BM");
    u32(offset + stride * h);
    u32(0);
    u32(offset);
    // A positive height marks the rows as stored bottom-up.
    u32(40);
    u32(w);
    u32(h);
    u16(1);
    u16(bits);
    u32(0); // no compression
    u32(stride * h);
    // Horizontal and vertical resolution fields.
    u32(2835);
    u32(2835);
    // Colours used equals the palette length; important colours stays 0.
    u32(int(palette.size()));
    u32(0);
    // Palette entries are stored blue, green, red, then a zero byte.
    for (const Rgb& c : palette) {
        b.append(char(c.b));
        b.append(char(c.g));
        b.append(char(c.r));
        b.append('\0');
    }
    // Written last row first, so rows.front() ends up as the top row once the file is read
    // bottom-up.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < w; ++x) {
            const int v = rows[y][x];
            const int bit = x * bits;
            // Pixels fill each byte from its high bits down: at 4 bits x = 0 shifts by 4 and x = 1
            // by 0; at 1 bit x = 2 shifts by 5; at 8 bits the shift is always 0.
            row[bit / 8] = char(row[bit / 8] | (v << (8 - bits - bit % 8)));
        }
        b.append(row);
    }
    return b;
}

// Each test gets its own temporary directory, removed with the fixture.
class TextureFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;

    // A failed open is recorded as a non-fatal failure and the path is still returned.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // QImage::save picks the file format from the name's suffix.
    QString save(const QString& name, const QImage& image) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
};

// Runs a block with `path` as the current directory.
class CurrentDir {
public:
    // The old directory is captured before the change, and the destructor restores it so later
    // tests see their usual working directory.
    explicit CurrentDir(const QString& path) : old_(QDir::currentPath()) { QDir::setCurrent(path); }
    ~CurrentDir() { QDir::setCurrent(old_); }

private:
    QString old_;
};

// --- pixel arithmetic -------------------------------------------------------

struct StepCase {
    // Label shown with a failing pixel.
    const char* what;
    // These four are passed to TTextureSettings in this order, after an empty file name.
    bool grayScale;
    bool lighten;
    int brightness;
    int saturation;
    // One row of input pixels and the expected output at the same positions.
    std::vector<Rgb> in;
    std::vector<Rgb> out;
};

class PixelSteps : public ::testing::TestWithParam<StepCase> {};

// Builds a one-row 24-bit dib, runs the whole preparation on it, and checks that the depth stays
// 24 and each pixel matches.
TEST_P(PixelSteps, GiveTheExpectedBytes) {
    const StepCase& c = GetParam();
    dib d = Dib24(c.in);
    PrepareDib(d, TTextureSettings{QString(), c.grayScale, c.lighten, c.brightness, c.saturation});
    ASSERT_EQ(DibBitCount(d), 24);
    for (int x = 0; x < int(c.in.size()); ++x)
        EXPECT_EQ(PixelAt(d, x, 0), c.out[x]) << c.what << ", pixel " << x;
    FreeDib(d);
}

// In these expectations saturation is v = 128 + (v − 128)·(100 + S)/100, truncated toward zero and
// clamped to 0..255: at S 200, 100 → 44 and 200 → 255. Brightness 100 leaves a channel unchanged;
// 50 takes it halfway to 255, truncated: 0 → 127, 100 → 177. In the grey-then-lighten case grey
// 140 goes to 164, then 209.
INSTANTIATE_TEST_SUITE_P(
    Texture, PixelSteps,
    ::testing::Values(
        StepCase{
            "defaults: black, 100, white", false, true, 50, 0, {{0, 100, 255}}, {{127, 177, 255}}},
        StepCase{"S -50 truncates toward zero",
                 false,
                 true,
                 100,
                 -50,
                 {{127, 0, 255}},
                 {{128, 64, 191}}},
        StepCase{"S -50 then H 50", false, true, 50, -50, {{127, 127, 127}}, {{191, 191, 191}}},
        StepCase{"S -100 makes everything 128",
                 false,
                 true,
                 50,
                 -100,
                 {{0, 100, 255}, {12, 240, 77}},
                 {{191, 191, 191}, {191, 191, 191}}},
        StepCase{"S 200 limits at 0 and 255",
                 false,
                 true,
                 100,
                 200,
                 {{100, 200, 128}, {0, 255, 20}},
                 {{44, 255, 128}, {0, 255, 0}}},
        StepCase{"grey weights",
                 true,
                 false,
                 50,
                 0,
                 {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {100, 150, 200}},
                 {{76, 76, 76}, {150, 150, 150}, {28, 28, 28}, {140, 140, 140}}},
        StepCase{"grey first, then lighten stays grey",
                 true,
                 true,
                 50,
                 200,
                 {{100, 150, 200}},
                 {{209, 209, 209}}},
        StepCase{"both off change nothing", false, false, 50, 0, {{1, 2, 3}}, {{1, 2, 3}}}),
    [](const ::testing::TestParamInfo<StepCase>& p) { return std::to_string(p.index); });

TEST(Texture, OneBitIgnoresThePalette) {
    // Palette index 0 is white, 1 is black; the widening still reads value 0
    // as black.
    dib d = newdib(9, 2, 1);
    SetPal(d, 0, {255, 255, 255});
    SetPal(d, 1, {0, 0, 0});
    // Any non-zero colour stores index 1 in a 1-bit dib, as the next line asserts.
    setpixel(d, 8, 0, 0xFFFFFF);
    setpixel(d, 0, 1, 0xFFFFFF);
    ASSERT_EQ(getpixel(d, 8, 0), 1);
    ASSERT_TRUE(ConvertTo24Bit(d));
    EXPECT_EQ(DibBitCount(d), 24);
    EXPECT_EQ(PixelAt(d, 0, 0), (Rgb{0, 0, 0}));
    // x = 8 lies in the second byte of the row, so this crosses a byte boundary.
    EXPECT_EQ(PixelAt(d, 8, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(d, 0, 1), (Rgb{255, 255, 255}));
    // Pixel 7 of row 1 was never set, so its value 0 widens to black.
    EXPECT_EQ(PixelAt(d, 7, 1), (Rgb{0, 0, 0}));
    FreeDib(d);
}

TEST(Texture, IndexedImagesTakeTheirColoursFromThePalette) {
    for (int bits : {4, 8}) {
        SCOPED_TRACE(bits);
        // Odd width: the last pixel of a 4-bit row sits in a high nibble.
        dib d = newdib(3, 2, bits);
        SetPal(d, 0, {1, 2, 3});
        SetPal(d, 5, {200, 100, 50});
        SetPal(d, 15, {10, 20, 30});
        setpixel(d, 0, 0, 5);
        setpixel(d, 1, 0, 15);
        setpixel(d, 2, 1, 5);
        ASSERT_TRUE(ConvertTo24Bit(d));
        EXPECT_EQ(DibBitCount(d), 24);
        // 3 pixels × 3 bytes = 9, padded to 12.
        EXPECT_EQ(d.bytew, 12);
        EXPECT_EQ(PixelAt(d, 0, 0), (Rgb{200, 100, 50}));
        EXPECT_EQ(PixelAt(d, 1, 0), (Rgb{10, 20, 30}));
        EXPECT_EQ(PixelAt(d, 2, 0), (Rgb{1, 2, 3}));
        EXPECT_EQ(PixelAt(d, 2, 1), (Rgb{200, 100, 50}));
        FreeDib(d);
    }
}

// The grey and lighten steps take only 24-bit dibs: on an 8-bit one they report false and leave
// the pixel alone.
TEST(Texture, StepsLeaveOtherLayoutsAlone) {
    dib d = newdib(4, 1, 8);
    setpixel(d, 0, 0, 7);
    EXPECT_FALSE(ConvertToGrayScale(d));
    EXPECT_FALSE(LightenAndSaturate(d, 50, 0));
    EXPECT_EQ(getpixel(d, 0, 0), 7);
    FreeDib(d);

    // A default dib has no data; every step refuses it and preparation leaves it without pixels.
    dib empty;
    EXPECT_FALSE(ConvertTo24Bit(empty));
    EXPECT_FALSE(ConvertToGrayScale(empty));
    EXPECT_FALSE(LightenAndSaturate(empty, 50, 0));
    PrepareDib(empty, TTextureSettings{});
    EXPECT_EQ(empty.poi, nullptr);
}

// --- the image layer ------------------------------------------------------

TEST(Dib, NewDibPadsRowsToFourBytes) {
    struct Case {
        int w, bits, bytew;
    };
    // 33 pixels at 1 bit need 5 bytes, padded to 8; 9 at 4 bits also need 5; 4 at 24 bits fill 12
    // exactly.
    for (const Case c : {Case{1, 1, 4}, Case{33, 1, 8}, Case{9, 4, 8}, Case{5, 8, 8},
                         Case{3, 24, 12}, Case{4, 24, 12}}) {
        dib d = newdib(c.w, 2, c.bits);
        ASSERT_TRUE(d.poih);
        EXPECT_EQ(d.bytew, c.bytew) << c.w << " at " << c.bits;
        EXPECT_EQ(DibWidth(d), c.w);
        EXPECT_EQ(DibHeight(d), 2);
        // deldib also clears the handle.
        deldib(d);
        EXPECT_FALSE(d.poih);
    }
    // Zero width, a 32-bit depth and a 2^30 × 2^30 size each give no dib.
    EXPECT_FALSE(newdib(0, 5, 24).poih);
    EXPECT_FALSE(newdib(5, 5, 32).poih);
    EXPECT_FALSE(newdib(1 << 30, 1 << 30, 24).poih);
}

TEST_F(TextureFiles, ReadsColourImagesAsBlueGreenRedRows) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    image.setPixel(2, 1, qRgb(200, 150, 100));
    // PNG and BMP must both come back in the same 24-bit layout.
    for (const char* ext : {"png", "bmp"}) {
        SCOPED_TRACE(ext);
        dib d = OpenDib(save(QStringLiteral("colour.") + ext, image));
        ASSERT_NE(d.poi, nullptr);
        EXPECT_EQ(DibBitCount(d), 24);
        EXPECT_EQ(DibWidth(d), 3);
        EXPECT_EQ(DibHeight(d), 2);
        EXPECT_EQ(d.bytew, 12);
        // Row 1 starts at bytew; pixel 2 starts 6 bytes into it.
        const uint8_t* last = d.poi + d.bytew + 6;
        EXPECT_EQ((Rgb{last[2], last[1], last[0]}), (Rgb{200, 150, 100}));
        // getpixel on 24 bits returns 0xRRGGBB: 10, 20, 30 gives 0x0A141E.
        EXPECT_EQ(getpixel(d, 0, 0), 0x0A141E);
        FreeDib(d);
        EXPECT_EQ(d.poi, nullptr);
    }
}

TEST_F(TextureFiles, TransparentPartsLieOnWhite) {
    QImage image(2, 1, QImage::Format_ARGB32);
    // A fully transparent pixel must read back as white.
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(0, 0, 255, 255));
    dib d = OpenDib(save(QStringLiteral("alpha.png"), image));
    ASSERT_EQ(DibBitCount(d), 24);
    EXPECT_EQ(PixelAt(d, 0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(d, 1, 0), (Rgb{0, 0, 255}));
}

TEST_F(TextureFiles, PaletteFilesKeepIndicesAndColours) {
    const std::vector<Rgb> palette = {{255, 255, 255}, {0, 0, 0}, {200, 30, 40}, {5, 6, 7}};
    struct Case {
        int bits;
        std::vector<std::vector<int>> rows;
        // Bit count OpenDib reports for the file.
        int depth; // as delivered
    };
    // A 4-bit file arrives at 8 bits with the same palette.
    for (const Case& c : {Case{1, {{0, 1, 0}, {1, 0, 0}}, 1}, Case{4, {{0, 3, 2}, {2, 1, 3}}, 8},
                          Case{8, {{0, 3, 2}, {2, 1, 3}}, 8}}) {
        SCOPED_TRACE(c.bits);
        // A 1-bit file gets the first two palette colours, the others get four.
        const std::vector<Rgb> pal(palette.begin(), palette.begin() + (c.bits == 1 ? 2 : 4));
        // Written byte by byte with BmpBytes, so the file has exactly c.bits per pixel.
        dib d = OpenDib(write(QStringLiteral("indexed.bmp"), BmpBytes(c.bits, pal, c.rows)));
        ASSERT_NE(d.poi, nullptr);
        EXPECT_EQ(DibBitCount(d), c.depth);
        EXPECT_TRUE(d.ispal);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(getpixel(d, x, y), c.rows[y][x]) << x << ", " << y;
        // Checks slot 0 for the two-colour file and slot 2 for the others.
        const PalEntry& e = d.pal.rgb0[c.bits == 1 ? 0 : 2];
        EXPECT_EQ((Rgb{e.red, e.green, e.blue}), pal[c.bits == 1 ? 0 : 2]);

        ASSERT_TRUE(ConvertTo24Bit(d));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const int i = c.rows[y][x];
                // 1 bit: value 0 is black whatever its palette colour.
                const Rgb want =
                    c.bits == 1 ? (i == 0 ? Rgb{0, 0, 0} : Rgb{255, 255, 255}) : palette[i];
                EXPECT_EQ(PixelAt(d, x, y), want) << x << ", " << y;
            }
        FreeDib(d);
    }
}

TEST_F(TextureFiles, GreyFilesArriveAtEightBitsWithAGreyRamp) {
    // After loading, a grey level is used as its own palette index, and widening turns index 200
    // into 200, 200, 200.
    QImage image(2, 1, QImage::Format_Grayscale8);
    image.setPixel(0, 0, qRgb(77, 77, 77));
    image.setPixel(1, 0, qRgb(200, 200, 200));
    dib d = OpenDib(save(QStringLiteral("grey.png"), image));
    ASSERT_EQ(DibBitCount(d), 8);
    EXPECT_EQ(getpixel(d, 0, 0), 77);
    ASSERT_TRUE(ConvertTo24Bit(d));
    EXPECT_EQ(PixelAt(d, 1, 0), (Rgb{200, 200, 200}));
}

TEST(Dib, ImageForDrawingShowsThePaletteColours) {
    dib mono = newdib(2, 1, 1);
    SetPal(mono, 0, {255, 255, 255});
    SetPal(mono, 1, {0, 0, 128});
    setpixel(mono, 1, 0, 1);
    dib nibbles = newdib(3, 1, 4);
    SetPal(nibbles, 9, {1, 2, 3});
    setpixel(nibbles, 2, 0, 9);
    dib colour = Dib24({{0, 0, 0}, {10, 20, 30}});

    // The images are read only after their dibs are freed, so they must not depend on the dibs'
    // memory.
    const QImage a = DibToImage(mono);
    const QImage b = DibToImage(nibbles);
    const QImage c = DibToImage(colour);
    FreeDib(mono);
    FreeDib(nibbles);
    FreeDib(colour);
    ASSERT_EQ(a.format(), QImage::Format_RGB32);
    EXPECT_EQ(ImagePixel(a, 0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(ImagePixel(a, 1, 0), (Rgb{0, 0, 128}));
    // Index 9 in pixel 2 of a 4-bit row sits in the high nibble of the second byte.
    EXPECT_EQ(ImagePixel(b, 2, 0), (Rgb{1, 2, 3}));
    EXPECT_EQ(ImagePixel(c, 1, 0), (Rgb{10, 20, 30}));
    EXPECT_TRUE(DibToImage(dib{}).isNull());
}

TEST(Dib, OpenFilterListsEveryReadableType) {
    const QString filter = GetDIBOpenFilter();
    // Label and pattern list alternate, separated by '|'; part 1 holds every pattern joined by
    // ';'.
    const QStringList parts = filter.split('|');
    ASSERT_EQ(parts.size() % 2, 0);
    ASSERT_GE(parts.size(), 4);
    const QStringList all = parts[1].split(';');
    // Every format Qt reports as readable must appear in the all-types list.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        EXPECT_TRUE(all.contains("*." + QString::fromLatin1(format))) << format.constData();
    for (const char* p : {"*.jpg", "*.png", "*.bmp", "*.gif"})
        EXPECT_TRUE(all.contains(QLatin1String(p))) << p;
    // Each type's own pattern list, at odd positions from 3 on, must be covered by the all-types
    // list.
    for (qsizetype i = 3; i < parts.size(); i += 2)
        for (const QString& p : parts[i].split(';'))
            EXPECT_TRUE(all.contains(p)) << p.toStdString();

    // Each label|patterns pair becomes one Qt name filter: the label with its ';' turned into
    // blanks, the pattern part dropped.
    EXPECT_EQ(DibFilterToNameFilters("Alle (*.a;*.b)|*.a;*.b|JPG (*.jpg;*.jpeg)|*.jpg;*.jpeg"),
              (QStringList{"Alle (*.a *.b)", "JPG (*.jpg *.jpeg)"}));
}

// --- preparation from the document ---------------------------------------

TEST_F(TextureFiles, PreparesFromTheDocumentSettings) {
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 100, 255));
    image.setPixel(1, 0, qRgb(100, 150, 200));
    const QString path = save(QStringLiteral("tex.png"), image);
    MenuDocument doc;
    doc.setText(TextSetting::TextureFile, path);

    // The directory passed in is where a default texture name is also looked up.
    TTexture texture(dir.path());
    texture.Prepare(doc); // defaults: lighten at 50 %
    ASSERT_FALSE(texture.isEmpty());
    // Same numbers as the defaults case: 0, 100, 255 become 127, 177, 255, and the drawing image
    // shows the prepared pixels.
    EXPECT_EQ(PixelAt(texture.Dib(), 0, 0), (Rgb{127, 177, 255}));
    EXPECT_EQ(ImagePixel(texture.image(), 0, 0), (Rgb{127, 177, 255}));

    doc.setFlag(FlagSetting::TextureGrey, true);
    doc.setFlag(FlagSetting::TextureLightened, false);
    texture.Prepare(doc); // starts again from the file
    // 100, 150, 200 turns grey at 140, matching the grey weights case.
    EXPECT_EQ(PixelAt(texture.Dib(), 1, 0), (Rgb{140, 140, 140}));

    const QImage tile = texture.scaled(QSize(8, 4));
    EXPECT_EQ(tile.size(), QSize(8, 4));
    // A zero width gives a null tile.
    EXPECT_TRUE(texture.scaled(QSize(0, 4)).isNull());
}

TEST_F(TextureFiles, BothChecksOffKeepTheDepthOfTheFile) {
    const QString path =
        write(QStringLiteral("pal.bmp"), BmpBytes(8, {{9, 8, 7}, {200, 30, 40}}, {{0, 1}}));
    TTexture texture(dir.path());
    texture.Prepare(TTextureSettings{path, false, false, 50, 0});
    ASSERT_FALSE(texture.isEmpty());
    // With neither step on, the file's 8 bits stay and the image takes its colours from the
    // palette.
    EXPECT_EQ(DibBitCount(texture.Dib()), 8);
    EXPECT_EQ(ImagePixel(texture.image(), 1, 0), (Rgb{200, 30, 40}));

    // Lightening needs 24 bits, so turning it on widens the texture even at brightness 100.
    texture.Prepare(TTextureSettings{path, false, true, 100, 0});
    EXPECT_EQ(DibBitCount(texture.Dib()), 24);
}

TEST_F(TextureFiles, UnreadableFilesGiveNoTexture) {
    const QString garbage = write(QStringLiteral("broken.jpg"), QByteArray("not an image"));
    const QString truncated =
        write(QStringLiteral("cut.bmp"), BmpBytes(8, {{1, 2, 3}}, {{0, 0, 0, 0}}).left(40));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString good = save(QStringLiteral("good.png"), image);

    TTexture texture(dir.path());
    // A missing file, non-image bytes, a cut file, a directory, an empty name and a bare name that
    // names no file.
    for (const QString& name : {dir.filePath(QStringLiteral("missing.jpg")), garbage, truncated,
                                dir.path(), QString(), QStringLiteral("pap")}) {
        SCOPED_TRACE(name.toStdString());
        // A good texture is loaded first, so each failure must also clear what was there.
        texture.Prepare(TTextureSettings{good, true, true, 50, 0});
        ASSERT_FALSE(texture.isEmpty());
        texture.Prepare(TTextureSettings{name, true, true, 50, 0});
        EXPECT_TRUE(texture.isEmpty());
        EXPECT_EQ(texture.Dib().poi, nullptr);
        EXPECT_TRUE(texture.image().isNull());
        EXPECT_EQ(texture.width(), 0);
    }
}

// A named pipe or a terminal would block reading until someone writes to
// it: only regular files are opened as images.
TEST_F(TextureFiles, OnlyRegularFilesAreRead) {
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // A named pipe with no writer; any read of it would wait.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // /dev/zero never ends and /dev/stdin may wait for input; none of these names a regular file.
    for (const QString& name : {fifo, QStringLiteral("/dev/stdin"), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(name.toStdString());
        dib d = OpenDib(name);
        EXPECT_EQ(d.poi, nullptr);
        TTexture texture(dir.path());
        texture.Prepare(TTextureSettings{name, true, true, 50, 0});
        EXPECT_TRUE(texture.isEmpty());
    }
}

TEST_F(TextureFiles, DefaultNameIsFoundBesideTheProgram) {
    QTemporaryDir program;
    QTemporaryDir work;
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Saved under message text 4, the default name the document asks for.
    ASSERT_TRUE(image.save(QDir(program.path()).filePath(GetMessageText(4))));
    // An empty working directory, so only the program directory holds the file.
    const CurrentDir cd(work.path());

    MenuDocument doc; // FilenameEdit2 is "paper.jpg"
    TTexture texture(program.path());
    texture.Prepare(doc);
    ASSERT_FALSE(texture.isEmpty());
    // Found beside the program, the name comes back as a full path; width 4 shows which file was
    // read.
    EXPECT_EQ(texture.filePath(), QDir(program.path()).filePath(QStringLiteral("paper.jpg")));
    EXPECT_EQ(texture.width(), 4);

    // A file in the current directory comes first.
    image.scaled(6, 2).save(QDir(work.path()).filePath(QStringLiteral("paper.jpg")));
    texture.Prepare(doc);
    // A match in the working directory keeps the bare name; width 6 tells it from the other file.
    EXPECT_EQ(texture.filePath(), QStringLiteral("paper.jpg"));
    EXPECT_EQ(texture.width(), 6);

    // Found in neither place, the name comes back unchanged.
    EXPECT_EQ(FindTextureFile(QStringLiteral("other.jpg"), program.path()),
              QStringLiteral("other.jpg"));
}

TEST(Texture, ShippedPaperIsALightTexture) {
    // MENOLUX_ASSETS is the asset directory prefix given to the build.
    dib d = OpenDib(QStringLiteral(MENOLUX_ASSETS "/paper.jpg"));
    ASSERT_NE(d.poi, nullptr);
    ASSERT_EQ(DibBitCount(d), 24);
    // Sums each channel byte, skipping row padding, in 64 bits so a large image cannot overflow
    // the total.
    int64_t sum = 0;
    for (int y = 0; y < DibHeight(d); ++y)
        for (int x = 0; x < DibWidth(d) * 3; ++x)
            sum += d.poi[y * d.bytew + x];
    // Mean over all three channels of every pixel; above 200 counts as light.
    const double mean = double(sum) / (3.0 * DibWidth(d) * DibHeight(d));
    EXPECT_GT(mean, 200.0);
    FreeDib(d);
}

} // namespace
