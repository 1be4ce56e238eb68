/*
 * Tests the CSV export and import of a menu document under a German locale, which is why the
 * expected prices are written with a decimal comma. The helpers fill a MenuDocument by copying raw
 * product records into its arrays and read them back as field lists for comparison. WriteCsv turns
 * a document into bytes, and ReadCsv turns bytes into TCsvLine values. TMenuEditor::importCsv then
 * puts those lines into a document as a single undo step. calcCsv builds spreadsheet-style files
 * with various separators, encodings and line ends, and all of them must import alike.
 */
#include <cstring>

#include <QByteArray>
#include <QLocale>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "common/GermanLocale.h"
#include "common/QtPrinters.h"
#include "editing/MenuEditor.h"
#include "editing/ProductFields.h"
#include "files/CsvFile.h"
#include "foundation/DynaArray.h"
#include "foundation/MenuDocument.h"

// Imported lines in failure messages: the category, then the product's fields.
static void PrintTo(const TCsvLine& l, std::ostream* os) {
    *os << '[' << l.category.toStdString();
    // A line without a product prints only its category, which is how category-only lines show up
    // in failure output.
    if (l.hasProduct) {
        const TCsvProduct& p = l.product;
        *os << " | " << p.name.toStdString() << " | " << p.description.toStdString() << " | "
            << p.price << " | " << p.number << " | " << p.quantity.toStdString();
    }
    *os << ']';
}

namespace {

// The GermanLocale member lives for the whole of each fixture test, so every formatting and
// parsing call in the test runs while it exists.
class GermanLocaleTest : public ::testing::Test {
protected:
    GermanLocale german;
};

// The slot from Add() is filled by copying the bytes of the record built from the fields, so the
// array must hand out slots at least the size of TProduktRec.
void addProduct(MenuDocument& doc, int kat, const TProductFields& f) {
    void* slot = doc.products(kat)->Add();
    const TProduktRec rec = MakeProduct(f);
    std::memcpy(slot, &rec, sizeof rec);
}

// Returns the products of category kat as fields, in array order. The round-trip tests compare
// documents through this list.
QList<TProductFields> productsOf(MenuDocument& doc, int kat) {
    QList<TProductFields> out;
    TDynaArray* a = doc.products(kat);
    for (uint32_t i = 0; i < a->count(); ++i)
        out << FieldsOf(*static_cast<TProduktRec*>(a->GetObject(i)));
    return out;
}

// Every field is quoted and the line ends in CR LF. This is the header that CsvHeader() is
// expected to produce.
const QByteArray GermanHeader =
    "\"Kategorie\",\"Bezeichnung\",\"Beschreibung\",\"Preis\",\"Bestellnummer\",\"Menge\"\r\n";

using CsvExport = GermanLocaleTest;

TEST_F(CsvExport, WritesQuotedFieldsInWindows1252) {
    MenuDocument doc;
    doc.addCategory(QStringLiteral("Suppen"));
    doc.addCategory(QStringLiteral("Leer"));
    doc.addCategory(QStringLiteral("Getr\u00e4nke"));
    addProduct(doc, 0,
               {QStringLiteral("Die \"gute\""), QStringLiteral("Zeile1\r\nZeile2"),
                QStringLiteral("0,5 l"), 4.5, 12});
    // A name made of two quotes is written as six: the opening quote, two doubled quotes and the
    // closing quote.
    addProduct(doc, 0, {QStringLiteral("\"\""), QStringLiteral("a\\nb"), QString(), -1, -3});
    // Category index 2 is used because category 1 stays empty.
    addProduct(doc, 2, {QStringLiteral("Tee \u20ac \u4e2d"), QString(), QString(), 1234.567, 0});

    const QByteArray expected =
        GermanHeader +
        QByteArray(
            "\"Suppen\",\"Die \"\"gute\"\"\",\"Zeile1\r\nZeile2\",\"4,50\",\"12\",\"0,5 l\"\r\n"
            "\"Suppen\",\"\"\"\"\"\",\"a\\nb\",\"-1,00\",\"-3\",\"\"\r\n"
            "\"Getr\xe4nke\",\"Tee \x80 ?\",\"\",\"1234,57\",\"0\",\"\"\r\n");
    EXPECT_EQ(WriteCsv(doc, CsvHeader()), expected);
}

// An empty document yields only the header, built from whatever texts are passed in.
TEST_F(CsvExport, HeaderComesFromTheGivenTexts) {
    MenuDocument doc;
    EXPECT_EQ(
        WriteCsv(doc, {"Category", "Name", "Description", "Price", "Number", "Size"}),
        QByteArray("\"Category\",\"Name\",\"Description\",\"Price\",\"Number\",\"Size\"\r\n"));
}

// Surrounding quotes go away, doubled quotes become one, and a lone quote yields an empty text.
// Backslash-n and backslash-r become line-end characters, even after a second backslash.
// Backslash-t stays literal, and a trailing double backslash collapses to one.
TEST(CsvField, Decodeenters) {
    struct Case {
        const char* raw;
        QString text;
    } cases[] = {
        {"\"abc\"", "abc"},     {"abc", "abc"},         {"\"\"", ""},      {"\"", ""},
        {"\"a\"\"b\"", "a\"b"}, {"a\"\"\"\"b", "a\"b"}, {"a\\nb", "a\nb"}, {"a\\r\\nb", "a\r\nb"},
        {"a\\\\nb", "a\nb"},    {"a\\tb", "a\\tb"},     {"ab\\", "ab\\"},  {"ab\\\\", "ab\\"},
    };
    // Each raw case is read as Latin-1, so every byte maps to one character.
    for (const Case& c : cases)
        EXPECT_EQ(decodeenters(QString::fromLatin1(c.raw)), c.text) << c.raw;
}

using CsvImport = GermanLocaleTest;

// The aggregate order is name, description, quantity, price, number, which differs from this
// helper's parameter order.
TCsvLine product(const char* kat, const char* name, const char* desc = "", double price = 0,
                 int number = 0, const char* quantity = "") {
    return {kat, true, {name, desc, quantity, price, number}};
}
// A line that only names a category, with hasProduct false and an empty product.
TCsvLine kat(const char* name) {
    return {name, false, {}};
}

// A product needs a second field, even an empty one. A single field, or one field with a trailing
// comma, gives a category only. An unreadable price or number becomes 0, and fields past the sixth
// are dropped.
TEST_F(CsvImport, LinesAsTable) {
    struct Case {
        const char* name;
        QByteArray line;
        QList<TCsvLine> expected;
    } cases[] = {
        {"all six",
         "\"K\",\"N\",\"D\",\"4,50\",\"7\",\"Q\"",
         {product("K", "N", "D", 4.5, 7, "Q")}},
        {"quoted comma", "\"K,1\",\"a,b\"", {product("K,1", "a,b")}},
        {"two commas in a row", "K,,D", {product("K", "", "D")}},
        {"trailing comma", "K,N,", {product("K", "N")}},
        {"two trailing commas", "K,N,,", {product("K", "N", "")}},
        {"one comma only", ",", {kat("")}},
        {"one field", "\"K\"", {kat("K")}},
        {"one field and comma", "K,", {kat("K")}},
        {"escapes", "K,\"a\\nb\\r\\nc\\x\"", {product("K", "a\nb\r\nc\\x")}},
        {"unreadable price and number", "K,N,D,abc,1x", {product("K", "N", "D", 0, 0)}},
        {"negative values", "K,N,D,\"-2,25\",\"-4\"", {product("K", "N", "D", -2.25, -4)}},
        {"more than six fields", "K,N,D,1,2,Q,X,Y", {product("K", "N", "D", 1, 2, "Q")}},
        {"windows-1252", "\"Getr\xe4nke\",\"\x80\"", {product("Getr\u00e4nke", "\u20ac")}},
    };
    // A header line is put in front of each case because ReadCsv never returns the first line.
    for (const Case& c : cases)
        EXPECT_EQ(ReadCsv("header\r\n" + c.line + "\r\n"), c.expected) << c.name;
}

// The first line is skipped as a header even though it holds a quoted comma. LF, CR and CR LF each
// end a line, empty lines vanish, and a last line without a line end is still read.
TEST_F(CsvImport, LineEndsHeaderAndEmptyLines) {
    EXPECT_EQ(ReadCsv("\"a,b\",\"c\"\nA,1\rB,2\r\n\r\n\nC,3"),
              (QList<TCsvLine>{product("A", "1"), product("B", "2"), product("C", "3")}));
    EXPECT_EQ(ReadCsv("only a header"), QList<TCsvLine>{});
    EXPECT_EQ(ReadCsv(""), QList<TCsvLine>{});
}

// Line breaks inside quotes stay in the field exactly as they appear in the file, with CR LF and
// LF mixed.
TEST_F(CsvImport, LineBreakInsideQuotesContinuesTheField) {
    EXPECT_EQ(ReadCsv("h\r\n\"K\",\"N\",\"eins\r\nzwei\ndrei\",\"1,00\"\r\nK,M\r\n"),
              (QList<TCsvLine>{product("K", "N", "eins\r\nzwei\ndrei", 1), product("K", "M")}));
}

// A menu kept in a spreadsheet and saved as CSV, as LibreOffice Calc writes
// it: text cells in double quotes with their quotes doubled, numbers as the
// cell shows them (German here) and quoted only when they hold the separator,
// empty cells empty, a line end after every row.
struct CalcCell {
    // Cells are given as UTF-8 and converted to the target encoding by calcCsv.
    const char* text; // UTF-8
    // A number cell is written bare unless it contains the separator.
    bool isNumber = false;
};
// With a comma separator the prices "6,50" and so on must be quoted, but with a semicolon or a tab
// they stay bare. The description holding a comma and quotes tests the doubling.
const QList<QList<CalcCell>> CalcMenu = {
    {{"Kategorie"}, {"Bezeichnung"}, {"Beschreibung"}, {"Preis"}, {"Bestellnummer"}, {"Menge"}},
    {{"Vorspeisen"},
     {"Ger\u00f6stetes Brot"},
     {"mit Knoblauch, \u00d6l und Tomaten"},
     {"6,50", true},
     {"1", true},
     {"2 Scheiben"}},
    {{"K\u00e4se"},
     {"K\u00e4seplatte"},
     {"drei Sorten \"Bergk\u00e4se\""},
     {"12,00", true},
     {"2", true},
     {"200 g"}},
    {{"Getr\u00e4nke"}, {"Wei\u00dfwein"}, {"", false}, {"5,90", true}, {"12", true}, {"0,2 l"}},
};

enum class CalcEncoding { Windows1252, Utf8, Utf8WithBom };

// With the comma separator, "6,50" contains ',' and is written as "\"6,50\"", while "12" stays 12.
// An empty cell is written as nothing, even when it is text.
QByteArray calcCsv(char separator, CalcEncoding encoding, const char* lineEnd) {
    QByteArray out;
    if (encoding == CalcEncoding::Utf8WithBom)
        out += "\xEF\xBB\xBF";
    for (const QList<CalcCell>& row : CalcMenu) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            const QString text = QString::fromUtf8(row[i].text);
            // Every character of the menu is in Latin-1, where Windows-1252
            // has the same bytes.
            QByteArray cell =
                encoding == CalcEncoding::Windows1252 ? text.toLatin1() : text.toUtf8();
            if (!cell.isEmpty() && (!row[i].isNumber || cell.contains(separator)))
                cell = '"' + cell.replace("\"", "\"\"") + '"';
            if (i > 0)
                out += separator;
            out += cell;
        }
        out += lineEnd;
    }
    return out;
}

// All five files must give the same lines. The reader has to take the separator from the header,
// notice UTF-8 with or without a byte order mark, and accept both line ends.
TEST_F(CsvImport, SpreadsheetFilesImportAlike) {
    const QList<TCsvLine> expected = {
        product("Vorspeisen", "Ger\u00f6stetes Brot", "mit Knoblauch, \u00d6l und Tomaten", 6.5, 1,
                "2 Scheiben"),
        product("K\u00e4se", "K\u00e4seplatte", "drei Sorten \"Bergk\u00e4se\"", 12, 2, "200 g"),
        product("Getr\u00e4nke", "Wei\u00dfwein", "", 5.9, 12, "0,2 l"),
    };
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"comma, Windows-1252", calcCsv(',', CalcEncoding::Windows1252, "\r\n")},
        {"semicolon, Windows-1252", calcCsv(';', CalcEncoding::Windows1252, "\r\n")},
        {"comma, UTF-8", calcCsv(',', CalcEncoding::Utf8, "\n")},
        {"tab, Windows-1252", calcCsv('\t', CalcEncoding::Windows1252, "\n")},
        {"semicolon, UTF-8 with byte order mark", calcCsv(';', CalcEncoding::Utf8WithBom, "\r\n")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadCsv(c.bytes), expected) << c.name;
}

// Only a header that holds a semicolon or a tab outside quotes and no comma
// there changes the separator; the whole file is UTF-8 only when all of it
// is valid UTF-8.
TEST_F(CsvImport, SeparatorAndEncodingOfTheFile) {
    // The rows after the header are split with the separator the header chose, even when they also
    // contain the other characters.
    const struct {
        const char* name;
        QByteArray bytes;
        TCsvLine expected;
    } cases[] = {
        {"semicolons", "Kategorie;Bezeichnung\r\nK;N,1;D\r\n", product("K", "N,1", "D")},
        {"tabs", "Kategorie\tBezeichnung\nK\tN;1\n", product("K", "N;1")},
        {"commas beside a quoted semicolon", "\"Kategorie\",\"Preis; netto\"\r\nK;1,N\r\n",
         product("K;1", "N")},
        {"semicolons beside a quoted comma", "\"Kategorie\";\"Preis, netto\"\r\nK,1;N\r\n",
         product("K,1", "N")},
        {"no separator in the header", "Kategorie\r\nK;N,D\r\n", product("K;N", "D")},
        {"invalid UTF-8 after valid", "h\r\n\xC3\xA4,\xE4\r\n", product("\u00c3\u00a4", "\u00e4")},
        {"byte order mark of invalid UTF-8", "\xEF\xBB\xBFh;i\r\nK;\xD6l\r\n",
         product("K", "\u00d6l")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadCsv(c.bytes), QList<TCsvLine>{c.expected}) << c.name;
}

// Only a field that begins with a quote has quotes; in any other field a
// quote is a character like any other, and the lines after it stay lines.
TEST_F(CsvImport, AQuoteInsideAnUnquotedFieldIsAnOrdinaryCharacter) {
    // The error text is set beforehand, so the final check shows that a successful read clears it.
    QString error = QStringLiteral("stale");
    // Inches marks such as 12" in unquoted fields, and unbalanced quotes, must not swallow the
    // following lines.
    EXPECT_EQ(
        ReadCsv("h\r\n,12\" Pizza Margherita,Tomate,,8\r\n"
                "Pizza,14\" Pizza Funghi\r\nPizza,Calzone\"\"\r\nPizza,Pizza 12\",Tomate\r\n",
                &error),
        (QList<TCsvLine>{product("", "12\" Pizza Margherita", "Tomate", 0, 8),
                         product("Pizza", "14\" Pizza Funghi"), product("Pizza", "Calzone\"\""),
                         product("Pizza", "Pizza 12\"", "Tomate")}));
    EXPECT_EQ(error, "");
    // Neither cut off at the end of the field nor merged, and escapes still
    // count.
    EXPECT_EQ(SplitCsvLine(u"K,a\"b,c\"d,e\"\"f,g\",h\\ni\""),
              (QStringList{"K", "a\"b", "c\"d", "e\"\"f", "g\"", "h\ni\""}));
    // Within a quoted field every quote still opens or closes the quotes.
    EXPECT_EQ(SplitCsvLine(u"\"a\"b\"c,d\",e"), (QStringList{"a\"b\"c,d", "e"}));
}

// A quoted field still open at the end of the file would have swallowed the
// lines after its quote: nothing is imported, and the line where the field
// began is named. CR LF, CR and LF each count as one line end.
TEST_F(CsvImport, AQuotedFieldLeftOpenImportsNothing) {
    const struct {
        QByteArray bytes;
        int line;
    } cases[] = {
        {"h\r\nK,\"open\r\nK,M\r\n", 2},
        {"\"Kategorie,\"Bezeichnung\"\r\nK,M\r\n", 1},
        {"h\r\n\"K\",\"zwei\r\nZeilen\"\nK,M\rK,\"N\",\"x\"\"\r\nK,M", 5},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh error, so a message cannot carry over from the previous case.
        QString error;
        EXPECT_EQ(ReadCsv(c.bytes, &error), QList<TCsvLine>{}) << c.bytes.constData();
        EXPECT_EQ(error, QStringLiteral("Das Feld in Anführungszeichen, das in Zeile %1 "
                                        "beginnt, wird nicht geschlossen")
                             .arg(c.line));
    }
}

// The 20 MiB field ends at the end of the file, with no line end, and must still come back whole.
TEST_F(CsvImport, LongQuotedFieldIsReadInOnePass) {
    QByteArray bytes = "h\r\nK,\"";
    bytes += QByteArray(20 * 1024 * 1024, 'x');
    bytes += '"';
    const QList<TCsvLine> lines = ReadCsv(bytes);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].product.name.size(), 20 * 1024 * 1024);
}

// Prices read as people type them, whatever the locale (here German): a
// price that could be read two ways, or no number at all, is 0 and counted;
// an empty or missing price is 0 and not counted. Every line is imported.
TEST_F(CsvImport, PricesAsTypedAndTheUnreadableCounted) {
    // Trace of the expected results: 4.50 and "4,50" give 4.5, and "1.234,50" gives 1234.5. An
    // empty or missing price gives 0 without being counted. "12,555", "1.234" and abc are each 0
    // and counted, so the count is 3.
    const QByteArray csv = "h\r\n"
                           "K,Punkt,,4.50\r\n"
                           "K,Komma,,\"4,50\"\r\n"
                           "K,Tausender,,\"1.234,50\"\r\n"
                           "K,leer,,\r\n"
                           "K,fehlt\r\n"
                           "K,zweideutig,,\"12,555\"\r\n"
                           "K,Punkt zweideutig,,1.234\r\n"
                           "K,Text,,abc\r\n";
    // Starting at -1 shows that ReadCsv writes the count.
    int unreadable = -1;
    const QList<TCsvLine> lines = ReadCsv(csv, nullptr, &unreadable);
    EXPECT_EQ(unreadable, 3);
    QList<double> prices;
    for (const TCsvLine& l : lines)
        prices << l.product.price;
    EXPECT_EQ(prices, (QList<double>{4.5, 4.5, 1234.5, 0, 0, 0, 0, 0}));

    // A file whose quoted field is never closed imports nothing and counts nothing.
    QString error;
    // The count is reset to 0 even though abc appears before the unclosed quote.
    EXPECT_TRUE(ReadCsv("h\r\nK,N,,abc\r\nK,\"offen", &error, &unreadable).isEmpty());
    EXPECT_EQ(unreadable, 0);
}

// Names match with case: "suppen" becomes a new category 2, while "Suppen" goes to the first of
// the two existing ones. A bare "Neu" adds an empty category. The last line, "Suppen", names
// category 0, which matches the returned value. The category count comes out as 3 although only
// two categories are added.
TEST_F(CsvImport, CategoriesMatchExactlyAndOneStepUndoes) {
    MenuDocument doc;
    doc.addCategory(QStringLiteral("Suppen"));
    doc.addCategory(QStringLiteral("Suppen"));
    addProduct(doc, 0, {QStringLiteral("alt"), QString(), QString(), 1, 1});
    QUndoStack stack;
    TMenuEditor editor(doc, stack);

    int products = 0, categories = 0;
    const int last = editor.importCsv(
        ReadCsv("h\r\nSuppen,neu\r\nsuppen,klein\r\nNeu\r\nsuppen,zwei\r\nSuppen\r\n"), &products,
        &categories);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(products, 3);
    EXPECT_EQ(categories, 3);
    ASSERT_EQ(doc.categoryCount(), 4);
    EXPECT_EQ(doc.categoryName(2), QStringLiteral("suppen"));
    EXPECT_EQ(doc.categoryName(3), QStringLiteral("Neu"));
    EXPECT_EQ(productsOf(doc, 0).size(), 2);
    EXPECT_EQ(productsOf(doc, 1).size(), 0);
    EXPECT_EQ(productsOf(doc, 2).size(), 2);
    EXPECT_EQ(productsOf(doc, 3).size(), 0);
    // The whole import is one command on the stack. Undo removes both added categories and the
    // products added to category 0, and redo brings them back.
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.undoText(), QStringLiteral("CSV importieren"));

    stack.undo();
    ASSERT_EQ(doc.categoryCount(), 2);
    EXPECT_EQ(productsOf(doc, 0),
              (QList<TProductFields>{{QStringLiteral("alt"), QString(), QString(), 1, 1}}));
    EXPECT_EQ(productsOf(doc, 1).size(), 0);
    stack.redo();
    EXPECT_EQ(doc.categoryCount(), 4);
    EXPECT_EQ(productsOf(doc, 2).size(), 2);
}

// Texts that begin with a quote: the field begins with three quotes, the
// opening one and the doubled one; its text begins with one.
TEST_F(CsvImport, TextsStartingWithAQuote) {
    // Each field opens with three quotes: the opening quote followed by a doubled quote.
    const QByteArray line = "\"Weine\",\"\"\"Hausmarke\"\" rot\",\"\"\"Fass\"\"\",\"4,50\",\"7\","
                            "\"\"\"0,7\"\" l\"\r\n";
    const TCsvLine expected = {QStringLiteral("Weine"),
                               true,
                               {QStringLiteral("\"Hausmarke\" rot"), QStringLiteral("\"Fass\""),
                                QStringLiteral("\"0,7\" l"), 4.5, 7}};
    EXPECT_EQ(ReadCsv(GermanHeader + line), QList<TCsvLine>{expected});

    MenuDocument doc;
    doc.addCategory(expected.category);
    const TCsvProduct& p = expected.product;
    addProduct(doc, 0, {p.name, p.description, p.quantity, p.price, p.number});
    // Export must produce exactly the same bytes, and reading them again must give the same line.
    const QByteArray csv = WriteCsv(doc, CsvHeader());
    EXPECT_EQ(csv, GermanHeader + line);
    EXPECT_EQ(ReadCsv(csv), QList<TCsvLine>{expected});
}

// The empty category "Leer" is not exported, so the copy holds two categories. Quotes, line breaks
// and negative values survive the round trip.
TEST_F(CsvImport, RoundTripAndReimport) {
    MenuDocument doc;
    doc.addCategory(QStringLiteral("Vorspeisen"));
    doc.addCategory(QStringLiteral("Leer"));
    doc.addCategory(QStringLiteral("Haupt \"gerichte\""));
    addProduct(doc, 0,
               {QStringLiteral("Salat, gro\u00df"), QStringLiteral("mit\r\nDressing"),
                QStringLiteral("300 g"), 7.9, 3});
    addProduct(doc, 2, {QStringLiteral("Schnitzel"), QStringLiteral("a\nb\rc"), QString(), 0, -1});
    addProduct(doc, 2, {QStringLiteral("Steak"), QString(), QString(), -12.5, 0});
    const QByteArray csv = WriteCsv(doc, CsvHeader());

    MenuDocument copy;
    QUndoStack stack;
    TMenuEditor editor(copy, stack);
    editor.importCsv(ReadCsv(csv));
    ASSERT_EQ(copy.categoryCount(), 2);
    EXPECT_EQ(copy.categoryName(0), doc.categoryName(0));
    EXPECT_EQ(copy.categoryName(1), doc.categoryName(2));
    EXPECT_EQ(productsOf(copy, 0), productsOf(doc, 0));
    EXPECT_EQ(productsOf(copy, 1), productsOf(doc, 2));

    // A second import of the same file matches the categories exactly, so no new categories are
    // made. The products are appended again, doubling each list.
    editor.importCsv(ReadCsv(csv));
    EXPECT_EQ(copy.categoryCount(), 2);
    EXPECT_EQ(productsOf(copy, 0), productsOf(doc, 0) + productsOf(doc, 0));
    EXPECT_EQ(productsOf(copy, 1), productsOf(doc, 2) + productsOf(doc, 2));
}

} // namespace
