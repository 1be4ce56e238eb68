/*
 * Writes and reads the binary menu file: a mandatory part of categories with their products, then
 * texts, flags, numbers and eight fonts in fixed order, followed by optional groups A to H in
 * sequence. MenuFileBytes writes everything through ByteWriter, groups A to G every time and H
 * only when named values exist. ReadMenuFile reads the mandatory part into an emptied document,
 * then as many groups as the bytes hold, counting the complete ones in MenuFileGroups.
 * ApplyLoadedMenu copies into the target only what the file held, emptying legends and named
 * values it lacked. The setting arrays fix the file order for both writing and reading, so
 * changing one changes the format.
 */
#include "files/MenuFile.h"

#include <cerrno>
#include <initializer_list>

#include <QDir>

#include "files/BinaryStream.h"
#include "files/FileAccess.h"
#include "files/OutputFile.h"
#include "files/Windows1252.h"
#include "foundation/MenuDocument.h"
#include "foundation/Texts.h"

namespace {

// Least number of bytes that one stored entry takes, used to check counts
// against the bytes that remain before anything is allocated for them.
constexpr qsizetype MinProductBytes = 3 * MinFileStrBytes + 8 + 4;
// Like MinProductBytes (three texts, an 8-byte price, a 4-byte number), a category's minimum is
// its name plus the 4-byte product count that always follows it.
constexpr qsizetype MinCategoryBytes = MinFileStrBytes + 4;
// A pair is two texts, whichever list it belongs to.
constexpr qsizetype MinTextPairBytes = 2 * MinFileStrBytes; // a legend entry, a named value

// Larger files are refused before they are read into memory. A menu of
// 10,000 products with descriptions takes about 4 MiB.
constexpr qint64 MaxMenuFileBytes = qint64(256) << 20;

// The settings of the mandatory part, in file order.
constexpr TextSetting MandatoryTexts[] = {TextSetting::Heading, TextSetting::Footer,
                                          TextSetting::Currency, TextSetting::TextureFile};
// Written right after the four mandatory texts; reading and applying use the same arrays, so their
// order is the file order.
constexpr FlagSetting LeadingFlags[] = {FlagSetting::Frame, FlagSetting::CategoryCapitals};
// Eight numbers, each stored as an 8-byte float.
constexpr NumberSetting Numbers[] = {
    NumberSetting::LeftMargin,        NumberSetting::TopMargin,         NumberSetting::RightMargin,
    NumberSetting::BottomMargin,      NumberSetting::TileWidth,         NumberSetting::TileHeight,
    NumberSetting::TextureBrightness, NumberSetting::TextureSaturation,
};
// Follows the numbers; it is separate from LeadingFlags because the file puts the numbers between
// the two runs of flags.
constexpr FlagSetting TrailingFlags[] = {FlagSetting::TextureKeepsAspect, FlagSetting::TextureGrey,
                                         FlagSetting::TextureLightened,
                                         FlagSetting::HeadingCentred};
// FontRole(0) to FontRole(7) go in the mandatory part; the header line's font is stored in group
// C.
constexpr int MandatoryFontCount = 8; // every font but the header line's

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A null `error` is allowed; the message is then dropped.
void setError(QString* error, const QString& message) {
    if (error)
        *error = message;
}

// --- writing --------------------------------------------------------------

QStringView viewOf(const char16_t* text) {
    // A text pointer never set writes as an empty string.
    return text ? QStringView(text) : QStringView();
}

// Record j starts j times the element size bytes past the array's base, e.g. size 40 and j 3 give
// offset 120; j is widened to size_t before the multiplication.
const TProduktRec& productAt(const TDynaArray& products, uint32_t j) {
    const char* record =
        static_cast<const char*>(products.poi()) + std::size_t(j) * products.size();
    return *static_cast<const TProduktRec*>(static_cast<const void*>(record));
}

// Field order must match readProduct: name, description, quantity, 8-byte price, 4-byte number.
void writeProduct(ByteWriter& out, const TProduktRec& rec) {
    WriteFileStr(out, viewOf(rec.name));
    WriteFileStr(out, viewOf(rec.description));
    WriteFileStr(out, viewOf(rec.quantity));
    out.f64(rec.price);
    out.i32(rec.number);
}

// The count comes first, so the reader knows how many records follow.
void writeProducts(ByteWriter& out, const TDynaArray& products) {
    out.i32(int32_t(products.count()));
    for (uint32_t j = 0; j < products.count(); ++j)
        writeProduct(out, productAt(products, j));
}

// A count, then that many pairs of texts: the legends' entries (key, text)
// and the named values (key, value).
template <class Pair>
void writeTextPairs(ByteWriter& out, const QList<Pair>& pairs, QString Pair::*second) {
    // The count is written even when the list is empty, so an empty legend still takes its place
    // in the group order.
    out.i32(int32_t(pairs.size()));
    for (const Pair& p : pairs) {
        WriteFileStr(out, p.key);
        WriteFileStr(out, p.*second);
    }
}

// --- reading --------------------------------------------------------------

void failNoMemory(ByteReader& in) {
    in.fail(TranslateText(QStringLiteral("Nicht genug Speicher, um die Datei zu lesen")));
}

// Reads one product record into a fresh (all zero) record. `scratch` carries
// a buffer from one text to the next.
void readProduct(ByteReader& in, TProduktRec& rec, QString& scratch) {
    // On a failed text the record keeps its zero fields from there on; the reader's failed state
    // then stops the loops above.
    for (char16_t** field : {&rec.name, &rec.description, &rec.quantity}) {
        if (!ReadFileStr(in, scratch))
            return;
        *field = NewText(scratch);
    }
    rec.price = in.f64();
    rec.number = in.i32();
}

// Reads a product count and the products into `products`.
void readProducts(ByteReader& in, TDynaArray& products, QString& scratch) {
    // MinProductBytes lets in.count weigh the count against the bytes that remain; the loop also
    // stops as soon as the reader fails.
    const int32_t n = in.count(MinProductBytes);
    for (int32_t j = 0; j < n && in.ok(); ++j) {
        // Add yielding no record is reported as lack of memory, which sets the reader's error and
        // so ends every enclosing loop.
        auto* rec = static_cast<TProduktRec*>(products.Add());
        if (!rec) {
            failNoMemory(in);
            return;
        }
        readProduct(in, *rec, scratch);
    }
}

void readCategories(ByteReader& in, MenuDocument& doc, QString& scratch) {
    const int32_t n = in.count(MinCategoryBytes);
    for (int32_t i = 0; i < n && in.ok(); ++i) {
        if (!ReadFileStr(in, scratch))
            return;
        // A negative index means the category could not be added.
        const int k = doc.addCategory(scratch);
        if (k < 0) {
            failNoMemory(in);
            return;
        }
        // The products go into the array of the category just added.
        readProducts(in, *doc.products(k), scratch);
    }
}

// Pairs read before a failure are still returned; each caller checks in.ok() before using them.
template <class Pair> QList<Pair> readTextPairs(ByteReader& in, QString Pair::*second) {
    QList<Pair> pairs;
    const int32_t n = in.count(MinTextPairBytes);
    // The list grows as pairs arrive: the count alone reserves nothing, so
    // memory follows what the file really holds.
    for (int32_t i = 0; i < n && in.ok(); ++i) {
        Pair p;
        p.key = ReadFileStr(in);
        p.*second = ReadFileStr(in);
        pairs.append(std::move(p));
    }
    return pairs;
}

// Same order as MenuFileBytes writes. The setters also run after the reader has failed; such a
// document is used only when ReadMenuFile returns true.
void readMandatoryPart(ByteReader& in, MenuDocument& doc, QString& scratch) {
    readCategories(in, doc, scratch);
    for (TextSetting s : MandatoryTexts)
        doc.setText(s, ReadFileStr(in));
    for (FlagSetting s : LeadingFlags)
        doc.setFlag(s, in.flag());
    for (NumberSetting s : Numbers)
        doc.setNumber(s, in.f64());
    for (FlagSetting s : TrailingFlags)
        doc.setFlag(s, in.flag());
    for (int f = 0; f < MandatoryFontCount; ++f)
        doc.setFont(FontRole(f), ReadFontRecord(in));
}

// Reads group g completely into `doc`; the values are set only when the
// whole group was read.
void readGroup(ByteReader& in, MenuDocument& doc, MenuFileGroup g, QString& scratch) {
    // Each case reads all of its group's fields before setting any, so a truncated group leaves
    // those settings as they were. Group G is the exception: it reads straight into the database,
    // and products read before a failure stay there.
    switch (g) {
    case MenuFileGroup::A: {
        const bool withoutDecimals = in.flag();
        if (in.ok())
            doc.setFlag(FlagSetting::PricesWithoutDecimals, withoutDecimals);
        break;
    }
    case MenuFileGroup::B: {
        const bool newPage = in.flag();
        if (in.ok())
            doc.setFlag(FlagSetting::NewPagePerCategory, newPage);
        break;
    }
    case MenuFileGroup::C: {
        const bool noPoints = in.flag();
        const bool categoryCentred = in.flag();
        const QString kopf = ReadFileStr(in);
        const TFontSetting font = ReadFontRecord(in);
        if (in.ok()) {
            doc.setFlag(FlagSetting::NoDotLeaders, noPoints);
            doc.setFlag(FlagSetting::CategoryHeadingCentred, categoryCentred);
            doc.setText(TextSetting::HeaderLine, kopf);
            doc.setFont(FontRole::HeaderLine, font);
        }
        break;
    }
    case MenuFileGroup::D:
    case MenuFileGroup::E: {
        // D and E share one layout and differ only in the legend they fill.
        const QList<TLegendEntry> entries = readTextPairs(in, &TLegendEntry::text);
        if (in.ok())
            doc.setLegend(g == MenuFileGroup::D ? Legend::Additives : Legend::Allergens, entries);
        break;
    }
    case MenuFileGroup::F: {
        const bool onlyContained = in.flag();
        if (in.ok())
            doc.setFlag(FlagSetting::OnlyUsedMarkers, onlyContained);
        break;
    }
    case MenuFileGroup::G:
        readProducts(in, doc.database(), scratch);
        break;
    case MenuFileGroup::H: {
        const QList<TNamedValue> values = readTextPairs(in, &TNamedValue::value);
        if (in.ok())
            doc.setNamedValues(values);
        break;
    }
    }
}

} // namespace

// --- font record ---------------------------------------------------------

void WriteFontRecord(ByteWriter& out, const TFontSetting& font) {
    const QByteArray name = ToWindows1252(font.name);
    // The length byte holds the low 8 bits of the name's length; that many
    // bytes of the name follow.
    const auto n = uint8_t(name.size() & 0xFF);
    // Field order must match ReadFontRecord: charset byte, 4-byte colour, length byte, name bytes,
    // pitch byte, 4-byte pixels per inch, 4-byte size, style byte, which is 15 bytes plus the
    // name.
    out.u8(font.charset);
    out.i32(font.color);
    out.u8(n);
    out.raw(QByteArrayView(name.constData(), n));
    out.u8(font.pitch);
    out.i32(font.pixelsPerInch);
    out.i32(font.size);
    out.u8(font.style);
}

TFontSetting ReadFontRecord(ByteReader& in) {
    TFontSetting font;
    font.charset = in.u8();
    font.color = in.i32();
    const uint8_t n = in.u8();
    // When take yields no pointer, the name keeps its default and the reads below carry on from
    // the reader's state.
    if (const char* name = in.take(n))
        font.name = FromWindows1252(QByteArrayView(name, n));
    font.pitch = in.u8();
    font.pixelsPerInch = in.i32();
    font.size = in.i32();
    font.style = in.u8();
    return font;
}

// --- writing ---------------------------------------------------------------

QByteArray MenuFileBytes(const MenuDocument& doc) {
    ByteWriter out;
    // Fields 1, 2: categories with their products.
    out.i32(int32_t(doc.categoryCount()));
    for (int i = 0; i < doc.categoryCount(); ++i) {
        WriteFileStr(out, doc.categoryName(i));
        writeProducts(out, *doc.products(i));
    }
    // Fields 3 to 28.
    for (TextSetting s : MandatoryTexts)
        WriteFileStr(out, doc.text(s));
    for (FlagSetting s : LeadingFlags)
        out.flag(doc.flag(s));
    for (NumberSetting s : Numbers)
        out.f64(doc.number(s));
    for (FlagSetting s : TrailingFlags)
        out.flag(doc.flag(s));
    for (int f = 0; f < MandatoryFontCount; ++f)
        WriteFontRecord(out, doc.font(FontRole(f)));
    // Groups A to C.
    out.flag(doc.flag(FlagSetting::PricesWithoutDecimals));
    out.flag(doc.flag(FlagSetting::NewPagePerCategory));
    out.flag(doc.flag(FlagSetting::NoDotLeaders));
    out.flag(doc.flag(FlagSetting::CategoryHeadingCentred));
    WriteFileStr(out, doc.text(TextSetting::HeaderLine));
    WriteFontRecord(out, doc.font(FontRole::HeaderLine));
    // Groups D to G.
    writeTextPairs(out, doc.legend(Legend::Additives), &TLegendEntry::text);
    writeTextPairs(out, doc.legend(Legend::Allergens), &TLegendEntry::text);
    out.flag(doc.flag(FlagSetting::OnlyUsedMarkers));
    // Group G is the database's products, laid out like a category's.
    writeProducts(out, doc.database());
    // Group H only when there is something in it.
    if (!doc.namedValues().isEmpty())
        writeTextPairs(out, doc.namedValues(), &TNamedValue::value);
    return out.take();
}

bool SaveMenuFile(const MenuDocument& doc, const QString& path, QString* error) {
    // All bytes are built first; WriteWholeFile then handles the file itself.
    return WriteWholeFile(path, MenuFileBytes(doc), error);
}

// --- reading ---------------------------------------------------------------

bool ReadMenuFile(QByteArrayView bytes, MenuDocument& fresh, MenuFileGroups* groups,
                  QString* error) {
    // Both are cleared because reading appends categories and database products to whatever is
    // already there.
    fresh.clearMenu();
    fresh.clearDatabase();

    ByteReader in(bytes);
    QString scratch;
    MenuFileGroups found;
    readMandatoryPart(in, fresh, scratch);
    // Each optional group is there when the file goes on; a file ends after
    // field 28 or after a complete group.
    for (int g = 0; g < MenuFileGroupCount && in.ok() && !in.atEnd(); ++g) {
        readGroup(in, fresh, MenuFileGroup(g), scratch);
        if (in.ok())
            found.count = g + 1;
    }
    // The groups are reported even when reading failed.
    if (groups)
        *groups = found;
    if (!in.ok()) {
        setError(error, in.error());
        return false;
    }
    return true;
}

bool LoadMenuFile(const QString& path, MenuDocument& fresh, MenuFileGroups* groups,
                  QString* error) {
    QByteArray bytes;
    // Default access and Refuse, so a file over the limit is never read into memory.
    const TFileRead read = ReadRegularFile(path, MaxMenuFileBytes, &bytes);
    // Too large gets its own menu-specific message with the size found; any other failure passes
    // ReadRegularFile's message on.
    if (read.status == TFileRead::TooLarge) {
        setError(error,
                 TranslateText(
                     QStringLiteral("Die Datei \"%1\" ist zu groß für eine Speisekarte (%2 Bytes)"))
                     .arg(nativePath(path))
                     .arg(read.size));
        return false;
    }
    if (!read.ok()) {
        setError(error, read.error);
        return false;
    }
    return ReadMenuFile(bytes, fresh, groups, error);
}

// Settings of groups A to C and F that the file lacked keep the target's own values, and a missing
// G leaves the target's database alone. Missing D, E and H are emptied instead.
void ApplyLoadedMenu(MenuDocument& target, MenuDocument& loaded, const MenuFileGroups& groups) {
    target.exchangeCategories(loaded);
    for (TextSetting s : MandatoryTexts)
        target.setText(s, loaded.text(s));
    for (FlagSetting s : LeadingFlags)
        target.setFlag(s, loaded.flag(s));
    for (NumberSetting s : Numbers)
        target.setNumber(s, loaded.number(s));
    for (FlagSetting s : TrailingFlags)
        target.setFlag(s, loaded.flag(s));
    for (int f = 0; f < MandatoryFontCount; ++f)
        target.setFont(FontRole(f), loaded.font(FontRole(f)));

    if (groups.has(MenuFileGroup::A))
        target.setFlag(FlagSetting::PricesWithoutDecimals,
                       loaded.flag(FlagSetting::PricesWithoutDecimals));
    if (groups.has(MenuFileGroup::B))
        target.setFlag(FlagSetting::NewPagePerCategory,
                       loaded.flag(FlagSetting::NewPagePerCategory));
    if (groups.has(MenuFileGroup::C)) {
        target.setFlag(FlagSetting::NoDotLeaders, loaded.flag(FlagSetting::NoDotLeaders));
        target.setFlag(FlagSetting::CategoryHeadingCentred,
                       loaded.flag(FlagSetting::CategoryHeadingCentred));
        target.setText(TextSetting::HeaderLine, loaded.text(TextSetting::HeaderLine));
        target.setFont(FontRole::HeaderLine, loaded.font(FontRole::HeaderLine));
    }
    // Opening starts from an emptied menu: a legend that the file lacks is empty.
    target.setLegend(Legend::Additives, groups.has(MenuFileGroup::D)
                                            ? loaded.legend(Legend::Additives)
                                            : QList<TLegendEntry>());
    target.setLegend(Legend::Allergens, groups.has(MenuFileGroup::E)
                                            ? loaded.legend(Legend::Allergens)
                                            : QList<TLegendEntry>());
    if (groups.has(MenuFileGroup::F))
        target.setFlag(FlagSetting::OnlyUsedMarkers, loaded.flag(FlagSetting::OnlyUsedMarkers));
    if (groups.has(MenuFileGroup::G))
        target.exchangeDatabase(loaded);
    target.setNamedValues(groups.has(MenuFileGroup::H) ? loaded.namedValues()
                                                       : QList<TNamedValue>());
}

bool OpenMenuFile(const QString& path, MenuDocument& target, QString* error) {
    // Loading goes into a local document, so `target` is untouched when reading fails.
    MenuDocument loaded;
    MenuFileGroups groups;
    if (!LoadMenuFile(path, loaded, &groups, error))
        return false;
    ApplyLoadedMenu(target, loaded, groups);
    return true;
}
