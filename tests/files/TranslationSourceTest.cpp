// The text source of the shipped translations: its rows, escapes and the
// faults it refuses, each named by its line.
#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include "files/TranslationSource.h"

namespace {

const QByteArray header = "de\ten\tfr\tnl\tsv\n";

TEST(TranslationSource, ReadsRowsInOrderWithTheirEscapes) {
    // Escapes are written as two characters in the source. For example, the third row's German
    // cell reaches the reader as a\\b\tc and decodes to a, backslash, b, tab, c. The second row
    // leaves its last three cells empty.
    const QByteArray bytes = header + "Datei\tFile\tFichier\tBestand\tFil\n"
                                      "Zeile 1\\nZeile 2\tLine 1\\nLine 2\t\t\t\n"
                                      "a\\\\b\\tc\ta\\\\b\\tc\t\\\\\t\\n\\t\t\n"
                                      "Übersetzen\tTranslate\tTraduire\tVertalen\tÖversätt\n";
    // The error starts out non-empty, so the check below proves that a successful read clears it
    // rather than leaving it as it was.
    QString error = QStringLiteral("not yet");
    const std::vector<TSourceRow> rows = ReadTranslationSource(bytes, &error);
    EXPECT_EQ(error, QString());
    ASSERT_EQ(rows.size(), 4u);
    const QString expected[4][5] = {
        {"Datei", "File", "Fichier", "Bestand", "Fil"},
        {"Zeile 1\nZeile 2", "Line 1\nLine 2", "", "", ""},
        {"a\\b\tc", "a\\b\tc", "\\", "\n\t", ""},
        {"Übersetzen", "Translate", "Traduire", "Vertalen", "Översätt"},
    };
    for (std::size_t r = 0; r < 4; ++r) {
        EXPECT_EQ(rows[r].line, int(r) + 2);
        for (std::size_t k = 0; k < 5; ++k)
            EXPECT_EQ(rows[r].texts[k], expected[r][k]) << r << ", " << k;
        // A row may hold more texts than the five source columns; any beyond them must stay empty.
        for (std::size_t k = 5; k < rows[r].texts.size(); ++k)
            EXPECT_TRUE(rows[r].texts[k].isEmpty());
    }
    // A header alone is an empty table.
    EXPECT_TRUE(ReadTranslationSource(header, &error).empty());
    EXPECT_EQ(error, QString());
}

TEST(TranslationSource, RefusesFaultsNamingTheirLine) {
    struct Case {
        const char* what;
        QByteArray bytes;
        // Only this prefix is compared, so the rest of the message can name the offending text
        // freely.
        const char* error; // the start of the message
    };
    const QByteArray row = "Datei\tFile\tFichier\tBestand\tFil\n";
    // The empty line counts as one cell, and "no final line end" is reported against the row that
    // lacks it, not the line after it.
    const Case cases[] = {
        {"empty file", "", "line 1:"},
        {"another header", "de\ten\tfr\tnl\n", "line 1: the header"},
        {"byte order mark", "\xEF\xBB\xBF" + header, "line 1: the header"},
        {"no final line end", header + "Datei\tFile\tFichier\tBestand\tFil",
         "line 2: the last line has no line end"},
        {"CRLF", header + "Datei\tFile\tFichier\tBestand\tFil\r\n", "line 2: carriage return"},
        {"four cells", header + row + "Preis\tPrice\tPrix\tPrijs\n", "line 3: 4 cells"},
        {"six cells", header + row + "Preis\tPrice\tPrix\tPrijs\tPris\t\n", "line 3: 6 cells"},
        {"an empty line", header + row + "\n", "line 3: 1 cells"},
        {"comment", header + "# Kommentar\n" + row, "line 2: a line starting with '#'"},
        {"unknown escape", header + row + "Preis\tPrice\\r\tPrix\tPrijs\tPris\n", "line 3: cell 2"},
        {"backslash at the end", header + row + "Preis\tPrice\tPrix\tPrijs\tPris\\\n",
         "line 3: cell 5"},
        {"not UTF-8", header + "Pr\xE9is\tPrice\tPrix\tPrijs\tPris\n", "line 2: cell 1"},
        {"empty German", header + "\tFile\tFichier\tBestand\tFil\n",
         "line 2: the German cell is empty"},
        {"German with a blank at the end", header + "Datei \tFile\tFichier\tBestand\tFil\n",
         "line 2: the German text \"Datei \" starts or ends with a blank"},
        {"twice", header + row + "Preis\tPrice\tPrix\tPrijs\tPris\n" + row,
         "line 4: the German text \"Datei\" is already in line 2"},
        {"out of order", header + "Preis\tPrice\tPrix\tPrijs\tPris\n" + row,
         "line 3: the German text \"Datei\" is out of order"},
        // Byte order: "Zeile" before "Zeile 2" before "Zeile\\n..." ('\\' > ' ').
        {"byte order of the cell as written",
         header + "Zeile\t\t\t\t\nZeile\\n2\t\t\t\t\nZeile 2\t\t\t\t\n",
         "line 4: the German text \"Zeile 2\" is out of order"},
    };
    // A fault yields no rows at all rather than the rows read before it.
    for (const Case& c : cases) {
        QString error;
        EXPECT_TRUE(ReadTranslationSource(c.bytes, &error).empty()) << c.what;
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error)))
            << c.what << ": " << error.toStdString();
    }
}

} // namespace
