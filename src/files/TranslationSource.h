#pragma once

#include <vector>

#include <QByteArrayView>
#include <QString>

#include "files/TranslationFile.h"

// translations/menolux.tsv: the translations that come with the program, kept
// as text so that a change reads well in a diff. The build turns it into the
// translate.dat that ships with the program.
//
// UTF-8 without byte order mark, LF line ends, a final line end. Line 1 is the
// header "de<TAB>en<TAB>fr<TAB>nl<TAB>sv"; every further line is one row of
// five cells separated by one TAB each: the German text (the key, as the
// program looks it up: no blanks at either end), then the English, French,
// Dutch and Swedish texts, the table's columns 0 to 4. Inside a cell "\n"
// stands for a line break, "\t" for a tab and "\\" for a backslash; any other
// backslash is refused, every other character stands for itself. An empty
// cell has no translation. Rows are sorted by their German cell, byte for byte
// as written, and no German text appears twice.

// The header line, without its line end.
inline constexpr char TranslationSourceHeader[] = "de\ten\tfr\tnl\tsv";
// The languages of a row: the table's columns 0 to 4.
constexpr int SourceLanguageCount = 5;

// One row of the source and the line it stands in (1-based).
struct TSourceRow {
    int line = 0;
    TTranslationRow texts; // columns from SourceLanguageCount on are empty
};

// Reads the rows of a translation source in file order. On any fault the
// result is empty and `error` tells the first fault, naming its line.
std::vector<TSourceRow> ReadTranslationSource(QByteArrayView bytes, QString* error);
