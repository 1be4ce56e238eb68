#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// translate.dat: int32 column count (written as 20), int32 row count, then the
// rows in table order, each its texts in column order as counted UTF-16 texts.
// Column 0 holds the German text; columns 1 to 4 are English, French, Dutch
// and Swedish; 5 to 19 have no language of their own.

constexpr int LanguageCount = 20;

// A translation file of more rows is damaged: the program's windows and
// messages make a few hundred. A row can take as little as four bytes of the
// file and still about a kilobyte of memory in the table, so the limit also
// bounds what a hostile file can make the program allocate.
constexpr int32_t MaxTranslationRows = 200000;
// A larger translation file is damaged as well; it is not read.
constexpr qint64 MaxTranslationFileBytes = qint64(256) << 20;

// One row of the file: its texts in column order. Columns the file lacks are
// empty; columns beyond LanguageCount are dropped.
using TTranslationRow = std::array<QString, LanguageCount>;

// Reads the rows of a translation file and hands each, in file order, to
// `addRow`; a false from `addRow` ends the read. False for a damaged file (cut
// short, negative or impossible counts, too many rows) and when `addRow`
// refused a row: the rows before the damage have been handed over then.
bool ReadTranslationFile(QByteArrayView bytes,
                         const std::function<bool(const TTranslationRow& row)>& addRow);

// The bytes of a translation file of `rows` rows of LanguageCount columns;
// `text` gives the text of a row and column.
QByteArray TranslationFileBytes(int rows,
                                const std::function<QStringView(int row, int column)>& text);
