#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

class MenuDocument;

// The CSV exchange file: a header line, then one line per product with the
// fields category, name, description, price, number and quantity. Text is
// Windows-1252, fields are separated by commas, every field is quoted, lines
// end with CR LF.

// Appends `field` quoted, its quotes doubled, followed by a comma.
void AddCsvField(QString& line, const QString& field);

// The whole file for `doc`: the header from `header` (six texts), then the
// products of every category in list order; categories without products write
// no line. Prices are written as TCsvPrice writes them.
QByteArray WriteCsv(MenuDocument& doc, const QStringList& header);

// The header texts of the active language.
QStringList CsvHeader();

// The text of one raw imported field: outer quotes removed, runs of quotes
// made single, \r and \n turned into line breaks.
QString decodeenters(QString field);

// The fields of one logical line. A separator outside quotes ends a field; a
// trailing empty piece counts as no field. Only a field that begins with a
// double quote has quotes: elsewhere a double quote is an ordinary character.
QStringList SplitCsvLine(QStringView line, QChar separator = u',');

// One imported line: a category name and, when the line had two or more
// fields, a product.
struct TCsvProduct {
    QString name;
    QString description;
    QString quantity;
    double price = 0;
    int number = 0;
    bool operator==(const TCsvProduct&) const = default;
};
struct TCsvLine {
    QString category;
    bool hasProduct = false;
    TCsvProduct product;
    bool operator==(const TCsvLine&) const = default;
};

// Larger CSV files are refused before they are read. A menu of 10,000
// products with descriptions takes about 2 MiB.
constexpr qint64 MaxCsvFileBytes = qint64(64) << 20;

// Reads a whole file: the first line is skipped, empty lines are skipped. A
// line break inside an open quoted field belongs to the field. Files are read
// as spreadsheets write them, too: the text is UTF-8 (a byte order mark
// skipped) when the bytes are valid UTF-8, else Windows-1252, and the fields
// are separated by semicolons or tabs when the header line holds that
// separator and no comma outside quotes, else by commas. Prices are read
// as TCsvPrice reads them; a price or number that cannot be read is 0, and
// `unreadablePrices`, when given, counts the prices that could not be read
// (an empty or missing price is 0 and not counted). A quoted field
// still open at the end of the file makes the whole file unreadable: no lines
// then, and `error`, when given, names the line where the field began (else
// it is emptied).
QList<TCsvLine> ReadCsv(QByteArrayView bytes, QString* error = nullptr,
                        int* unreadablePrices = nullptr);
