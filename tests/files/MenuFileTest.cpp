// The menu file: fixtures are built byte by byte from the format description.
#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ByteBuilder.h"
#include "files/MenuFile.h"
#include "foundation/MenuDocument.h"

namespace {

// Colour stored in every font record of a new document. Fixtures use it wherever a font keeps the
// default colour.
constexpr uint32_t WindowText = 0xFF000008;
// Footer text of a new document, which defaultSettings writes as the second text.
constexpr char16_t DefaultFooter[] =
    u"Unsere Preise beinhalten Bedienungsgeld und die ges. Mehrwertsteuer";

// The explicit length keeps surrogate pairs and empty views intact.
QString qs(std::u16string_view s) {
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

// Copies a double's bits into an integer, so -0.0 and a NaN payload can be compared exactly. With
// ==, 0.0 and -0.0 compare equal and a NaN never equals itself.
uint64_t bitsOf(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

// Inverse of bitsOf: makes a double with a chosen bit pattern, such as a NaN with a payload.
double fromBits(uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Fields 3 to 28 with the settings and fonts of a new document.
ByteBuilder& defaultSettings(ByteBuilder& b) {
    // Layout of the mandatory part after the categories: four texts (heading, footer, currency,
    // texture file), two flags, eight doubles, four flags, then eight font records.
    b.text(u"Speisekarte").text(DefaultFooter).text(u"\u20AC").text(u"paper.jpg");
    b.flag(true).flag(true);                        // RahmenCheck, CapsCheck
    b.f64(25).f64(25).f64(25).f64(25);              // margins
    b.f64(23).f64(10).f64(50).f64(0);               // tile width, height, brightness, saturation
    b.flag(true).flag(false).flag(true).flag(true); // SVerh2, GrayScale, Lighten, Zentr
    // This record equals DefaultFont(FontRole::Heading), the 31-byte record checked in the
    // encoding tests.
    b.font(0, WindowText, "Times New Roman", 0, 96, 24, 1);
    b.font(0, WindowText, "Times New Roman", 0, 96, 14, 1);
    b.font(0, WindowText, "Times New Roman", 0, 96, 12, 1);
    b.font(0, WindowText, "Times New Roman", 0, 96, 12, 2);
    b.font(0, WindowText, "Times New Roman", 0, 96, 12, 0);
    b.font(0, WindowText, "Courier New", 0, 96, 12, 0);
    b.font(0, WindowText, "Times New Roman", 0, 96, 12, 2);
    b.font(0, WindowText, "Times New Roman", 0, 96, 9, 0);
    return b;
}

// Groups A to G of a new document without database.
ByteBuilder& defaultGroups(ByteBuilder& b) {
    // Group C holds two flags, the header line text and its font. D and E are the counts of the
    // two legends and G the database count, all zero here. F is true in a new document.
    b.flag(false).flag(false);                             // A, B
    b.flag(false).flag(false).text(u"");                   // C
    b.font(0, WindowText, "Times New Roman", 0, 96, 9, 0); // C: FontDialog9
    b.i32(0).i32(0);                                       // D, E
    b.flag(true);                                          // F
    b.i32(0);                                              // G
    return b;
}

// A file with every group and a value other than the default everywhere.
// ends[0] is the end of field 28, ends[g] the end of group g (1 = A ... 8 = H).
struct Fixture {
    QByteArray bytes;
    // Zero-initialised. fullFile sets every index, and the cut test relies on index g being the
    // number of groups held by a prefix of that length.
    std::array<qsizetype, 9> ends{};
};

// Group H of the full file: the card's decimal separator and a value of a
// newer program.
void namedValues(ByteBuilder& b, std::u16string_view separator) {
    // A count of two, then key and value as texts. The second key has no setting behind it, so the
    // round trip shows that such a value is kept in its place.
    b.i32(2).text(u"price.decimal").text(separator).text(u"web.address").text(u"https://x.de/k");
}

Fixture fullFile() {
    Fixture f;
    ByteBuilder b;
    // Two categories, each written as a name, a product count and its products.
    b.i32(2);
    b.text(u"Vorspeisen").i32(2);
    // Product fields in file order are name, description, quantity, price and number. The
    // description carries a CR LF line break and a non-ASCII character.
    b.product(u"Suppe (1; 2) (A)", u"hei\u00DF\r\nmit Brot", u"0,5l", 4.5, 7);
    // A free-text line: empty name and quantity, with price and number both -1.
    b.product(u"", u"T\u00E4glich wechselnd", u"", -1, -1);
    b.text(u"Leer").i32(0);
    // From here every setting differs from defaultSettings, so a value read into the wrong place,
    // or left at its default, shows.
    b.text(u"Karte").text(u"Fu\u00DF").text(u"EUR").text(u"holz.png");
    b.flag(false).flag(false);
    // The margins and tile and texture values include zero, large and negative numbers.
    b.f64(10.5).f64(12.25).f64(0).f64(1000);
    b.f64(1.5).f64(10000).f64(100).f64(-100);
    b.flag(false).flag(true).flag(false).flag(false);
    b.font(0, WindowText, "Arial", 0, 96, 30, 3);
    b.font(1, 0x000000FF, "Georgia", 1, 96, 16, 1);
    b.font(2, 0x0000FF00, "Courier New", 2, 96, 11, 0);
    b.font(238, 0x00FF0000, "Verdana", 0, 120, 10, 2);
    b.font(0, 0xFF00000F, "Tahoma", 1, 96, 13, 4);
    b.font(0, WindowText, "Lucida Console", 2, 96, 8, 8);
    // The name byte 0xE9 is Windows-1252 and reads back as "Café".
    b.font(161, 0x00808080, "Caf\xE9", 0, 72, 11, 6);
    b.font(0, WindowText, "Garamond", 0, 96, 7, 0);
    // Each ends entry records the size after field 28 or after a group, so tests can cut the file
    // exactly at a boundary.
    f.ends[0] = b.size();
    b.flag(true);
    f.ends[1] = b.size();
    b.flag(true);
    f.ends[2] = b.size();
    // Group C: two flags and a header text holding U+2116, which the counted UTF-16 text keeps as
    // it is.
    b.flag(true).flag(true).text(u"Kopf \u2116 1");
    // Style 0x0C reads back as Underline | StrikeOut. At 120 pixels per inch, size 10 gives a
    // height of -17.
    b.font(204, 0x00010203, "Courier New", 2, 120, 10, 0x0C);
    f.ends[3] = b.size();
    // Group D, the additives legend, is a count followed by key and text pairs. Group E below has
    // the same shape for the allergens.
    b.i32(2).text(u"1").text(u"Farbstoff").text(u"2").text(u"Konservierungsstoff");
    f.ends[4] = b.size();
    b.i32(1).text(u"A").text(u"Gluten");
    f.ends[5] = b.size();
    // Group F is false here, while a new document has it true.
    b.flag(false);
    f.ends[6] = b.size();
    // Group G, the product database, holds one record in the same layout as a category's products.
    b.i32(1).product(u"Bier", u"", u"0,3l", 3.2, 0);
    f.ends[7] = b.size();
    namedValues(b, u",");
    f.ends[8] = b.size();
    f.bytes = b.data();
    return f;
}

// Returns product j of category kat. The index must exist, because the result is dereferenced
// without a check.
TProduktRec& productOf(MenuDocument& doc, int kat, uint32_t j) {
    return *static_cast<TProduktRec*>(doc.products(kat)->GetObject(j));
}

// A bare Add() leaves the text fields null, so this helper sets all three texts, with an empty
// description and quantity. The price defaults to 1 and the number to 0.
TProduktRec& addProduct(TDynaArray& products, std::u16string_view name, double price = 1,
                        int32_t number = 0) {
    auto& rec = *static_cast<TProduktRec*>(products.Add());
    SetText(rec.name, qs(name));
    SetText(rec.description, u"");
    SetText(rec.quantity, u"");
    rec.price = price;
    rec.number = number;
    return rec;
}

// A user's document; its settings of groups C and F differ from the defaults.
void fillTarget(MenuDocument& doc) {
    // These values contrast with fullFile wherever a test checks whether a load kept or replaced
    // them: the heading, the prices-without-decimals and new-page flags, the "Alt" legends, the
    // "Wein" database and the "." separator against the file's ",".
    const int k = doc.addCategory(QStringLiteral("Alt"));
    addProduct(*doc.products(k), u"Altes Produkt");
    doc.setText(TextSetting::Heading, QStringLiteral("Alte Karte"));
    doc.setText(TextSetting::HeaderLine, QStringLiteral("Alter Kopf"));
    doc.setFlag(FlagSetting::PricesWithoutDecimals, false);
    doc.setFlag(FlagSetting::NewPagePerCategory, false);
    doc.setFlag(FlagSetting::NoDotLeaders, true);
    doc.setFlag(FlagSetting::CategoryHeadingCentred, true);
    doc.setFlag(FlagSetting::OnlyUsedMarkers, false);
    // The name and size 17 differ from the default header font, so a test can see whether this
    // font was kept.
    TFontSetting header = DefaultFont(FontRole::HeaderLine);
    header.name = QStringLiteral("Alte Schrift");
    header.size = 17;
    doc.setFont(FontRole::HeaderLine, header);
    doc.setLegend(Legend::Additives, {{"1", "Alt"}});
    doc.setLegend(Legend::Allergens, {{"A", "Alt"}});
    addProduct(doc.database(), u"Wein", 5.5, 3);
    doc.setNamedValue(QStringLiteral("price.decimal"), QStringLiteral("."));
}

// Caps the process's address space while alive, so that an allocation sized
// by a count from the file rather than by the bytes that back it fails. The
// sanitizers reserve far more address space than any cap; there it is skipped.
class AddressSpaceCap {
public:
    // Reads the process size in pages from the first field of /proc/self/statm and sets the soft
    // address-space limit to that size plus headroom. For example, 50,000 pages of 4,096 bytes
    // plus 256 MiB allow about 451 MiB in all.
    explicit AddressSpaceCap(uint64_t headroom) {
#if !defined(__SANITIZE_ADDRESS__)
        QFile statm(QStringLiteral("/proc/self/statm"));
        // If either the file or the current limit cannot be read, no cap is set. active_ then
        // stays false, so the destructor changes nothing.
        if (!statm.open(QIODevice::ReadOnly) || getrlimit(RLIMIT_AS, &saved_) != 0)
            return;
        // A missing or non-numeric field reads as 0, which leaves only the headroom as the limit.
        const uint64_t pages = statm.readAll().split(' ').value(0).toULongLong();
        rlimit cap = saved_;
        // The hard limit is copied from saved_. If the new soft limit exceeds it, setrlimit fails
        // and no cap is active.
        cap.rlim_cur = pages * uint64_t(sysconf(_SC_PAGESIZE)) + headroom;
        active_ = setrlimit(RLIMIT_AS, &cap) == 0;
#else
        (void)headroom;
#endif
    }
    // Restores the saved limit only if this object set a cap.
    ~AddressSpaceCap() {
        if (active_)
            setrlimit(RLIMIT_AS, &saved_);
    }
    // Copying is deleted so that only one object restores the saved limit.
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;

private:
    rlimit saved_{};
    bool active_ = false;
};

class MenuFileTest : public ::testing::Test {
protected:
    // Every test works in its own temporary directory, which is removed with the fixture.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Checks that every byte was written, so a short write fails the test instead of leaving a
    // truncated fixture.
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return file.fileName();
    }

    // Reads a file whole. A file that cannot be opened reads as empty.
    static QByteArray contents(const QString& filePath) {
        QFile file(filePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(MenuFileTest, EmptyDocumentSavesAsDescribed) {
    ByteBuilder b;
    // A new document is a category count of 0, then the default settings and groups A to G, with
    // no group H.
    b.i32(0);
    defaultSettings(b);
    defaultGroups(b);

    MenuDocument doc;
    // The bytes built in memory and the bytes written by SaveMenuFile must both match the fixture.
    EXPECT_EQ(MenuFileBytes(doc).toHex(), b.data().toHex());
    QString error;
    ASSERT_TRUE(SaveMenuFile(doc, path("empty.mnx"), &error)) << error.toStdString();
    EXPECT_EQ(contents(path("empty.mnx")), b.data());
}

TEST_F(MenuFileTest, FullFileLoadsEveryValueAndSavesIdentically) {
    const Fixture f = fullFile();
    MenuDocument doc;
    MenuFileGroups groups;
    QString error;
    // groups reports how many optional groups the file held. The full file holds all eight, A to
    // H.
    ASSERT_TRUE(ReadMenuFile(f.bytes, doc, &groups, &error)) << error.toStdString();
    EXPECT_EQ(groups.count, MenuFileGroupCount);

    ASSERT_EQ(doc.categoryCount(), 2);
    EXPECT_EQ(doc.categoryName(0), "Vorspeisen");
    EXPECT_EQ(doc.categoryName(1), "Leer");
    ASSERT_EQ(doc.products(0)->count(), 2u);
    EXPECT_EQ(doc.products(1)->count(), 0u);
    const TProduktRec& soup = productOf(doc, 0, 0);
    EXPECT_EQ(TextOf(soup.name), "Suppe (1; 2) (A)");
    EXPECT_EQ(TextOf(soup.description), qs(u"hei\u00DF\r\nmit Brot"));
    EXPECT_EQ(TextOf(soup.quantity), "0,5l");
    EXPECT_EQ(soup.price, 4.5);
    EXPECT_EQ(soup.number, 7);
    const TProduktRec& freeText = productOf(doc, 0, 1);
    ASSERT_NE(freeText.name, nullptr); // loaded texts are buffers, even when empty
    EXPECT_EQ(freeText.name[0], u'\0');
    EXPECT_EQ(freeText.price, -1);
    EXPECT_EQ(freeText.number, -1);

    EXPECT_EQ(doc.text(TextSetting::Heading), "Karte");
    EXPECT_EQ(doc.text(TextSetting::Footer), qs(u"Fu\u00DF"));
    EXPECT_EQ(doc.text(TextSetting::Currency), "EUR");
    EXPECT_EQ(doc.text(TextSetting::TextureFile), "holz.png");
    EXPECT_EQ(doc.text(TextSetting::HeaderLine), qs(u"Kopf \u2116 1"));
    // Each setting is paired with the value fullFile stores for it. The streamed name identifies
    // the setting in a failure.
    const std::pair<FlagSetting, bool> flags[] = {
        {FlagSetting::Frame, false},
        {FlagSetting::CategoryCapitals, false},
        {FlagSetting::TextureKeepsAspect, false},
        {FlagSetting::TextureGrey, true},
        {FlagSetting::TextureLightened, false},
        {FlagSetting::HeadingCentred, false},
        {FlagSetting::PricesWithoutDecimals, true},
        {FlagSetting::NewPagePerCategory, true},
        {FlagSetting::NoDotLeaders, true},
        {FlagSetting::CategoryHeadingCentred, true},
        {FlagSetting::OnlyUsedMarkers, false},
    };
    for (auto [s, on] : flags)
        EXPECT_EQ(doc.flag(s), on) << SettingInfo(s).name;
    const std::pair<NumberSetting, double> numbers[] = {
        {NumberSetting::LeftMargin, 10.5},       {NumberSetting::TopMargin, 12.25},
        {NumberSetting::RightMargin, 0},         {NumberSetting::BottomMargin, 1000},
        {NumberSetting::TileWidth, 1.5},         {NumberSetting::TileHeight, 10000},
        {NumberSetting::TextureBrightness, 100}, {NumberSetting::TextureSaturation, -100},
    };
    for (auto [s, v] : numbers)
        EXPECT_EQ(doc.number(s), v) << SettingInfo(s).name;

    // Pitch byte 1 reads as VariablePitch and style byte 1 as Bold.
    const TFontSetting& category = doc.font(FontRole::CategoryName);
    EXPECT_EQ(category.charset, 1);
    EXPECT_EQ(category.color, 0x000000FF);
    EXPECT_EQ(category.name, "Georgia");
    EXPECT_EQ(category.pitch, TFontSetting::VariablePitch);
    EXPECT_EQ(category.size, 16);
    EXPECT_EQ(category.style, TFontSetting::Bold);
    EXPECT_EQ(doc.font(FontRole::FreeText).name, qs(u"Caf\u00E9"));
    EXPECT_EQ(doc.font(FontRole::Legend).name, "Garamond");
    const TFontSetting& header = doc.font(FontRole::HeaderLine);
    EXPECT_EQ(header.charset, 204);
    EXPECT_EQ(header.color, 0x00010203);
    EXPECT_EQ(header.pixelsPerInch, 120);
    // 10 points at 120 pixels per inch are 16.67 pixels, which rounds to 17 and is negated.
    EXPECT_EQ(header.height(), -17);
    EXPECT_EQ(header.style, TFontSetting::Underline | TFontSetting::StrikeOut);

    EXPECT_EQ(doc.legend(Legend::Additives),
              (QList<TLegendEntry>{{"1", "Farbstoff"}, {"2", "Konservierungsstoff"}}));
    EXPECT_EQ(doc.legend(Legend::Allergens), (QList<TLegendEntry>{{"A", "Gluten"}}));
    ASSERT_EQ(doc.database().count(), 1u);
    const auto& beer = *static_cast<TProduktRec*>(doc.database().GetObject(0));
    EXPECT_EQ(TextOf(beer.name), "Bier");
    EXPECT_EQ(beer.price, 3.2);

    // Writing the loaded document back must give the fixture byte for byte, which covers every
    // field not checked above.
    EXPECT_EQ(MenuFileBytes(doc).toHex(), f.bytes.toHex());
}

// Older files stop after field 28 or after a group; what they lack keeps the
// user's values, except the legends, which a load always empties first.
TEST_F(MenuFileTest, OlderFilesKeepSettingsTheyLack) {
    const Fixture f = fullFile();
    struct Case {
        int groupCount;
        bool groupsABBefore; // NoKommaCheck and NewPageForKatCheck before opening
    };
    // The file sets both; without groups A and B they keep the value they had.
    for (const Case c : {Case{0, true}, Case{2, false}}) {
        SCOPED_TRACE(c.groupCount);
        MenuDocument target;
        fillTarget(target);
        target.setFlag(FlagSetting::PricesWithoutDecimals, c.groupsABBefore);
        target.setFlag(FlagSetting::NewPagePerCategory, c.groupsABBefore);
        const TFontSetting oldHeader = target.font(FontRole::HeaderLine);

        // ends[groupCount] is the size of a file that stops after that many groups.
        const QString file = write("old.mnx", f.bytes.left(f.ends[std::size_t(c.groupCount)]));
        QString error;
        ASSERT_TRUE(OpenMenuFile(file, target, &error)) << error.toStdString();

        // The mandatory part is the file's.
        ASSERT_EQ(target.categoryCount(), 2);
        EXPECT_EQ(target.categoryName(0), "Vorspeisen");
        EXPECT_EQ(target.text(TextSetting::Heading), "Karte");
        EXPECT_EQ(target.number(NumberSetting::LeftMargin), 10.5);
        EXPECT_EQ(target.font(FontRole::Legend).name, "Garamond");
        EXPECT_TRUE(target.flag(FlagSetting::PricesWithoutDecimals));
        EXPECT_TRUE(target.flag(FlagSetting::NewPagePerCategory));
        // Groups C to G are absent in both.
        EXPECT_TRUE(target.flag(FlagSetting::NoDotLeaders));
        EXPECT_TRUE(target.flag(FlagSetting::CategoryHeadingCentred));
        EXPECT_EQ(target.text(TextSetting::HeaderLine), "Alter Kopf");
        // The header font is compared as a whole with the one taken before opening.
        EXPECT_EQ(target.font(FontRole::HeaderLine), oldHeader);
        EXPECT_FALSE(target.flag(FlagSetting::OnlyUsedMarkers));
        // Both legends are emptied even though the file lacks groups D and E, so the target's
        // "Alt" entries are gone.
        EXPECT_TRUE(target.legend(Legend::Additives).isEmpty());
        EXPECT_TRUE(target.legend(Legend::Allergens).isEmpty());
        // The target's "." value is gone too, because a file without group H leaves no named
        // values.
        EXPECT_TRUE(target.namedValues().isEmpty());
        // Without group G in the file, the target's own database survives.
        ASSERT_EQ(target.database().count(), 1u);
        EXPECT_EQ(TextOf(static_cast<TProduktRec*>(target.database().GetObject(0))->name), "Wein");
    }
}

// The named values are the file's: none from a file without group H, which
// then saves as it was; every value of group H, known or not, in its order.
TEST_F(MenuFileTest, NamedValuesComeFromTheFileAndGoBackUnchanged) {
    const Fixture f = fullFile();
    // ends[7] is the end of group G, so this prefix has no group H.
    const QByteArray withoutH = f.bytes.left(f.ends[7]);
    MenuDocument target;
    fillTarget(target);
    ASSERT_TRUE(OpenMenuFile(write("old.mnx", withoutH), target));
    EXPECT_TRUE(target.namedValues().isEmpty());
    // A document without named values writes no group H, so the prefix comes back unchanged.
    EXPECT_EQ(MenuFileBytes(target).toHex(), withoutH.toHex());

    // The same document is opened again, so the full file's values replace those loaded before.
    ASSERT_TRUE(OpenMenuFile(write("full.mnx", f.bytes), target));
    EXPECT_EQ(target.namedValues(),
              (QList<TNamedValue>{{"price.decimal", ","}, {"web.address", "https://x.de/k"}}));
    EXPECT_EQ(MenuFileBytes(target).toHex(), f.bytes.toHex());

    // A changed value keeps its place.
    target.setNamedValue(QStringLiteral("price.decimal"), QStringLiteral("."));
    // The expected file is the same bytes up to group G, then group H with "." in the first
    // value's place.
    ByteBuilder point;
    point.append(withoutH);
    namedValues(point, u".");
    EXPECT_EQ(MenuFileBytes(target).toHex(), point.data().toHex());
}

TEST_F(MenuFileTest, FileWithDatabaseReplacesTheUsersDatabase) {
    MenuDocument target;
    fillTarget(target);
    // Set against the file's false group F, so the test shows that F is applied.
    target.setFlag(FlagSetting::OnlyUsedMarkers, true);
    ASSERT_TRUE(OpenMenuFile(write("full.mnx", fullFile().bytes), target));
    ASSERT_EQ(target.database().count(), 1u);
    EXPECT_EQ(TextOf(static_cast<TProduktRec*>(target.database().GetObject(0))->name), "Bier");
    EXPECT_EQ(target.legend(Legend::Allergens), (QList<TLegendEntry>{{"A", "Gluten"}}));
    EXPECT_FALSE(target.flag(FlagSetting::OnlyUsedMarkers));
}

// Every proper prefix of a file is damaged, except those that end after field
// 28 or after a complete group. A damaged file leaves the document untouched.
TEST_F(MenuFileTest, FileCutAtAnyByteFailsCleanly) {
    const Fixture f = fullFile();
    MenuDocument reference;
    fillTarget(reference);
    const QByteArray before = MenuFileBytes(reference);

    // Every length from 0 up to one byte short of the whole file is tried. Length 0 is not a
    // boundary, so an empty file fails too.
    for (qsizetype cut = 0; cut < f.bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        MenuDocument target;
        fillTarget(target);
        int modified = 0;
        // Counts the document's modified signals. A failed open must emit none.
        QObject::connect(&target, &MenuDocument::modified, [&] { ++modified; });

        // Where the cut appears in ends, its index is the number of groups the prefix holds.
        const auto end = std::find(f.ends.begin(), f.ends.end(), cut);
        const QString file = write("cut.mnx", f.bytes.left(cut));
        QString error;
        const bool ok = OpenMenuFile(file, target, &error);
        if (end != f.ends.end()) {
            EXPECT_TRUE(ok) << error.toStdString();
            MenuDocument fresh;
            MenuFileGroups groups;
            // The group count comes from ReadMenuFile on the same prefix, read into a fresh
            // document.
            EXPECT_TRUE(ReadMenuFile(f.bytes.left(cut), fresh, &groups));
            EXPECT_EQ(groups.count, int(end - f.ends.begin()));
        } else {
            ASSERT_FALSE(ok);
            EXPECT_EQ(error, "Die Datei endet vorzeitig");
            EXPECT_EQ(modified, 0);
            // The document writes the same bytes as before the open, so nothing of the partial
            // file was applied.
            EXPECT_EQ(MenuFileBytes(target), before);
        }
    }
}

TEST_F(MenuFileTest, HostileCountsAndLengths) {
    const QString beyondEnd = QStringLiteral("Die Datei endet vorzeitig");
    // Puts the given category bytes in front of the default settings and groups.
    auto withCategories = [](const ByteBuilder& categories) {
        ByteBuilder b = categories;
        defaultSettings(b);
        return defaultGroups(b).data();
    };
    // Builds a file with no categories and the default parts up to group C, followed by the given
    // bytes from group D on.
    auto withGroupsFromD = [](const ByteBuilder& fromD) {
        ByteBuilder b;
        b.i32(0);
        defaultSettings(b);
        b.flag(false).flag(false).flag(false).flag(false).text(u"");
        b.font(0, WindowText, "Times New Roman", 0, 96, 9, 0);
        return b.append(fromD.data()).data();
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        QString error; // empty: the file loads
        int categoryCount;
    };
    // Negative counts load as zero items, and counts too large for the remaining bytes end as a
    // premature end. A negative text length is damage reported with its offset. For "description
    // length INT_MIN", offset 20 is 4 bytes of category count, 6 for "K", 4 for the product count
    // and 6 for "P".
    const Case cases[] = {
        {"category count 0x7FFFFFFF", withCategories(ByteBuilder().i32(0x7FFFFFFF)), beyondEnd, 0},
        {"category count -1", withCategories(ByteBuilder().i32(-1)), {}, 0},
        {"category count INT_MIN", withCategories(ByteBuilder().u32(0x80000000)), {}, 0},
        {"product count 0x7FFFFFFF",
         withCategories(ByteBuilder().i32(1).text(u"K").i32(0x7FFFFFFF)), beyondEnd, 0},
        {"product count -5", withCategories(ByteBuilder().i32(1).text(u"K").i32(-5)), {}, 1},
        {"name length 0x7FFFFFFF", withCategories(ByteBuilder().i32(1).i32(0x7FFFFFFF)), beyondEnd,
         0},
        {"name length -2", withCategories(ByteBuilder().i32(1).i32(-2)),
         "Beschädigte Datei: Textlänge -2 an Byte 4", 0},
        {"description length INT_MIN",
         withCategories(ByteBuilder().i32(1).text(u"K").i32(1).text(u"P").u32(0x80000000)),
         "Beschädigte Datei: Textlänge -2147483648 an Byte 20", 0},
        {"additive count 0x7FFFFFFF",
         withGroupsFromD(ByteBuilder().i32(0x7FFFFFFF).i32(0).flag(true).i32(0)), beyondEnd, 0},
        {"additive count -3",
         withGroupsFromD(ByteBuilder().i32(-3).i32(0).flag(true).i32(0)),
         {},
         0},
        {"database count 0x40000000",
         withGroupsFromD(ByteBuilder().i32(0).i32(0).flag(true).i32(0x40000000)), beyondEnd, 0},
        {"database count -1",
         withGroupsFromD(ByteBuilder().i32(0).i32(0).flag(true).i32(-1)),
         {},
         0},
        {"group H count 9 past the end",
         withGroupsFromD(ByteBuilder().i32(0).i32(0).flag(true).i32(0).i32(9)), beyondEnd, 0},
        {"group H count -1",
         withGroupsFromD(ByteBuilder().i32(0).i32(0).flag(true).i32(0).i32(-1)),
         {},
         0},
        {"bytes after group H",
         withGroupsFromD(ByteBuilder().i32(0).i32(0).flag(true).i32(0).i32(0).i32(9)),
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuDocument doc;
        MenuFileGroups groups;
        QString error;
        bool ok;
        {
            // The cap holds only during the read. A reader that allocated for a count such as
            // 0x40000000 before reading the items would run out of address space instead of
            // reporting a premature end.
            const AddressSpaceCap cap(256u << 20);
            ok = ReadMenuFile(c.bytes, doc, &groups, &error);
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(ok, c.error.isEmpty());
        if (ok) {
            // A file that loads here holds at least groups A to G. Bytes after group H do not stop
            // it from loading.
            EXPECT_GE(groups.count, int(MenuFileGroup::G) + 1);
            EXPECT_EQ(doc.categoryCount(), c.categoryCount);
            // Negative legend and database counts leave both empty.
            EXPECT_TRUE(doc.legend(Legend::Additives).isEmpty());
            EXPECT_EQ(doc.database().count(), 0u);
        }
    }
}

// A legend count that the bytes could back, followed by one long entry: the
// reader takes memory for what arrives, not for what the count promises (two
// million entries would take about 100 MB).
TEST_F(MenuFileTest, LegendMemoryFollowsTheEntriesThatArrive) {
    ByteBuilder b;
    b.i32(0);
    defaultSettings(b);
    b.flag(false).flag(false).flag(false).flag(false).text(u"");
    b.font(0, WindowText, "Times New Roman", 0, 96, 9, 0);
    // The key alone is 8,000,000 UTF-16 units, about 16 MB, which the 64 MiB headroom allows.
    // Reserving room for two million entries up front would not fit.
    b.i32(2000000).text(std::u16string(8000000, u'x')); // a key, then the file ends
    const QByteArray bytes = b.data();
    MenuDocument doc;
    QString error;
    bool ok;
    {
        const AddressSpaceCap cap(64u << 20);
        // A null groups argument is passed where the group count is not needed.
        ok = ReadMenuFile(bytes, doc, nullptr, &error);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, "Die Datei endet vorzeitig");
}

TEST_F(MenuFileTest, RichDocumentRoundTripsByteForByte) {
    MenuDocument doc;
    // A category name with a surrogate pair and CJK characters.
    const int sushi = doc.addCategory(qs(u"\U0001F363 Sushi \u5BFF\u53F8"));
    TDynaArray& products = *doc.products(sushi);
    // The products cover prices of 0.0, -0.0, a negative value, the smallest denormal, 0.1 + 0.2
    // (not exactly 0.3), a NaN with a payload and 1e300. The numbers include both int32 limits.
    addProduct(products, u"\u0421\u0443\u043F (1; 3)(A; C)", 0.0, 0);
    addProduct(products, u"Nigiri \U0001F41F", -0.0, -1);
    addProduct(products, u"", -2.5, std::numeric_limits<int32_t>::min());
    addProduct(products, u"Tiny", std::numeric_limits<double>::denorm_min(),
               std::numeric_limits<int32_t>::max());
    addProduct(products, u"Sum", 0.1 + 0.2, 12);
    addProduct(products, u"NaN", fromBits(0x7FF8000000000123), 1);
    products.Add(); // a fresh record: null texts, price 0, number 0
    auto& described = addProduct(products, u"Lang", 1e300, 5);
    SetText(described.description, u"Zeile 1\r\nZeile 2 \u00E4\u00F6\u00FC\u00DF \U0001D11E");
    SetText(described.quantity, u"4cl");
    doc.addCategory(QString()); // empty name, no products
    doc.addCategory(QStringLiteral("Getr\u00E4nke"));

    doc.setText(TextSetting::Heading, qs(u"\u041C\u0435\u043D\u044E"));
    doc.setText(TextSetting::Footer, QString());
    doc.setText(TextSetting::HeaderLine, qs(u"\U0001F600"));
    doc.setText(TextSetting::Currency, QStringLiteral("CHF"));
    doc.setNumber(NumberSetting::LeftMargin, 12.345678901234567);
    doc.setNumber(NumberSetting::TileHeight, 1.1);
    doc.setNumber(NumberSetting::TextureBrightness, 1);
    doc.setNumber(NumberSetting::TextureSaturation, -100);
    // Inverts every flag, so each one differs from a new document's value.
    for (int i = 0; i < FlagSettingCount; ++i)
        doc.setFlag(FlagSetting(i), !doc.flag(FlagSetting(i)));
    TFontSetting font = DefaultFont(FontRole::ProductName);
    // A colour with the high byte set, stored through int32_t.
    font.color = int32_t(0xFF000012);
    font.charset = 238;
    font.name = qs(u"Caf\u00E9 \u0160");
    font.style = 0x0F;
    doc.setFont(FontRole::ProductName, font);
    // The header line gets the same font but at 144 pixels per inch, so the two records differ in
    // one field.
    font.pixelsPerInch = 144;
    doc.setFont(FontRole::HeaderLine, font);
    doc.setLegend(Legend::Additives, {{"1", qs(u"\u8272\u7D20")}, {"2", ""}});
    doc.setLegend(Legend::Allergens, {{"A", "Gluten"}, {"B", "Krebstiere"}, {"C", ""}});
    addProduct(doc.database(), u"Datenbank \U0001F37A", 2.75, -3);
    // A fresh database record whose texts are still null.
    doc.database().Add();

    QString error;
    ASSERT_TRUE(SaveMenuFile(doc, path("rich.mnx"), &error)) << error.toStdString();
    const QByteArray first = contents(path("rich.mnx"));
    // The file on disk must equal what MenuFileBytes produces for the same document.
    ASSERT_EQ(first, MenuFileBytes(doc));

    MenuDocument target;
    fillTarget(target);
    // Opening into a filled document and saving again must reproduce the first file exactly, so
    // nothing from fillTarget remains.
    ASSERT_TRUE(OpenMenuFile(path("rich.mnx"), target, &error)) << error.toStdString();
    ASSERT_TRUE(SaveMenuFile(target, path("again.mnx"), &error)) << error.toStdString();
    EXPECT_EQ(contents(path("again.mnx")).toHex(), first.toHex());

    EXPECT_EQ(target.categoryName(0), doc.categoryName(0));
    // Compared as bits, because == cannot tell -0.0 from 0.0.
    EXPECT_EQ(bitsOf(productOf(target, 0, 1).price), bitsOf(-0.0));
    // The NaN's payload survives the load and the save.
    EXPECT_EQ(bitsOf(productOf(target, 0, 5).price), 0x7FF8000000000123u);
    const TProduktRec& wasFresh = productOf(target, 0, 6);
    // A record saved with null texts loads with empty, non-null texts.
    ASSERT_NE(wasFresh.name, nullptr);
    EXPECT_EQ(TextOf(wasFresh.name), QString());
    EXPECT_EQ(target.font(FontRole::HeaderLine), font);
    EXPECT_EQ(target.legend(Legend::Allergens), doc.legend(Legend::Allergens));
}

// Neighbouring flags of the file hold unequal values, once one way and once
// the other, so that two flags read, applied or written in each other's place
// show. The document opened into holds the opposite of every flag.
TEST_F(MenuFileTest, NeighbouringFlagsKeepTheirPlaces) {
    // Runs once with each polarity, so every flag is tested both true and false.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        ByteBuilder b;
        b.i32(1).text(u"Weine").i32(1).product(u"Rotwein", u"", u"0,2l", 4.5, 3);
        b.text(u"Karte").text(u"Fu\u00DF").text(u"EUR").text(u"holz.png");
        b.flag(on).flag(!on); // RahmenCheck, CapsCheck
        b.f64(11).f64(12).f64(13).f64(14);
        b.f64(2).f64(3).f64(40).f64(5);
        b.flag(on).flag(!on).flag(on).flag(!on); // SVerh2, GrayScale, Lighten, Zentr
        // Eight distinct sizes, so fonts swapped between roles change the bytes.
        for (int32_t size : {24, 14, 12, 11, 10, 9, 8, 7})
            b.font(0, WindowText, "Times New Roman", 0, 96, size, 0);
        b.flag(on);                         // A: NoKommaCheck
        b.flag(!on);                        // B: NewPageForKatCheck
        b.flag(on).flag(!on).text(u"Kopf"); // C: NoPointsCheck, CenterKatCheck
        b.font(0, WindowText, "Courier New", 0, 96, 10, 0);
        b.i32(0).i32(0); // D, E
        b.flag(on);      // F: OnlyContainedCheck
        b.i32(0);        // G
        const QByteArray bytes = b.data();

        MenuDocument target;
        const std::pair<FlagSetting, bool> flags[] = {
            {FlagSetting::Frame, on},
            {FlagSetting::CategoryCapitals, !on},
            {FlagSetting::TextureKeepsAspect, on},
            {FlagSetting::TextureGrey, !on},
            {FlagSetting::TextureLightened, on},
            {FlagSetting::HeadingCentred, !on},
            {FlagSetting::PricesWithoutDecimals, on},
            {FlagSetting::NewPagePerCategory, !on},
            {FlagSetting::NoDotLeaders, on},
            {FlagSetting::CategoryHeadingCentred, !on},
            {FlagSetting::OnlyUsedMarkers, on},
        };
        // The target starts with each flag opposite to the file's, so a flag that is not applied
        // keeps the wrong value.
        for (auto [s, value] : flags)
            target.setFlag(s, !value);
        QString error;
        ASSERT_TRUE(OpenMenuFile(write("flags.mnx", bytes), target, &error)) << error.toStdString();
        for (auto [s, value] : flags)
            EXPECT_EQ(target.flag(s), value) << SettingInfo(s).name;
        // Neighbouring margins hold different values too, so swapped numbers show.
        EXPECT_EQ(target.number(NumberSetting::TopMargin), 12);
        EXPECT_EQ(target.number(NumberSetting::RightMargin), 13);
        // The round trip also checks that each flag is written back in its own position.
        EXPECT_EQ(MenuFileBytes(target).toHex().toStdString(), bytes.toHex().toStdString());
    }
}

TEST_F(MenuFileTest, FailedOpenLeavesTheDocumentAlone) {
    // A directory that the open will be pointed at.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // A device that never ends must not make the reader wait or allocate.
    const QString cases[] = {path("missing.mnx"), path("folder"), "/dev/zero"};
    for (const QString& file : cases) {
        SCOPED_TRACE(file.toStdString());
        MenuDocument target;
        fillTarget(target);
        const QByteArray before = MenuFileBytes(target);
        QString error;
        EXPECT_FALSE(OpenMenuFile(file, target, &error));
        // Each error names the path in its native form.
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(file))) << error.toStdString();
        // The document writes the same bytes as before, so the failed open left it unchanged.
        EXPECT_EQ(MenuFileBytes(target), before);
    }
}

TEST_F(MenuFileTest, FailedSaveKeepsWhatWasThere) {
    const QByteArray old("previous contents");
    write("existing.mnx", old);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // A file inside the directory that one case targets directly.
    write("folder/inside.mnx", old);

    MenuDocument doc;
    // None of these paths can be created as a file.
    const QString cases[] = {
        path("missing/menu.mnx"),      // no such directory
        path("folder"),                // a directory is in the way
        path("existing.mnx/menu.mnx"), // the parent is a file
    };
    for (const QString& file : cases) {
        SCOPED_TRACE(file.toStdString());
        QString error;
        EXPECT_FALSE(SaveMenuFile(doc, file, &error));
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(file))) << error.toStdString();
    }
    // Neither existing file changes, and the missing directory is not created.
    EXPECT_EQ(contents(path("existing.mnx")), old);
    EXPECT_EQ(contents(path("folder/inside.mnx")), old);
    EXPECT_FALSE(QFileInfo::exists(path("missing")));
}

// A write that fails part-way, as on a full disk: the file size limit of the
// process stops the write after 1 KiB. A small file stays in Qt's write buffer
// until the end, a large one is written at once; both must fail.
TEST_F(MenuFileTest, SaveThatFailsPartWayKeepsTheOldFile) {
    const QByteArray old("previous contents");
    const QString file = write("menu.mnx", old);
    // Each count gets a fresh document with that many database products.
    for (int count : {100, 2000}) {
        SCOPED_TRACE(count);
        MenuDocument doc;
        for (int i = 0; i < count; ++i)
            addProduct(doc.database(), u"Ein Produkt mit einem l\u00E4ngeren Namen");

        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 1024;
        // Soft file-size limit of 1024 bytes for this process.
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        QString error;
        const bool ok = SaveMenuFile(doc, file, &error);
        // The limit and the signal handler are restored right after the save, before any
        // expectation.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_FALSE(ok);
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(file))) << error.toStdString();
        EXPECT_EQ(contents(file), old);
        // No other file is left in the directory, such as a temporary file from the failed save.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"menu.mnx"});
    }
}

} // namespace
