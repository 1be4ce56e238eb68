#include "files/CsvFile.h"

#include "files/Windows1252.h"
#include "foundation/DynaArray.h"
#include "foundation/MenuDocument.h"
#include "foundation/Price.h"
#include "foundation/ProduktRec.h"
#include "foundation/Texts.h"

void AddCsvField(QString& line, const QString& field) {
    line += u'"';
    for (QChar c : field) {
        if (c == u'"')
            line += u'"';
        line += c;
    }
    line += u"\",";
}

QStringList CsvHeader() {
    QStringList header;
    for (int n = 13; n <= 18; ++n)
        header << GetMessageText(n);
    return header;
}

QByteArray WriteCsv(MenuDocument& doc, const QStringList& header) {
    const TCsvPrice price;
    QString out;
    QString line;
    for (const QString& h : header)
        AddCsvField(line, h);
    line.chop(1);
    out += line;
    out += u"\r\n";
    for (int k = 0; k < doc.categoryCount(); ++k) {
        TDynaArray* products = doc.products(k);
        if (!products)
            continue;
        const QString category = doc.categoryName(k);
        for (uint32_t i = 0; i < products->count(); ++i) {
            const auto* rec = static_cast<const TProduktRec*>(products->GetObject(i));
            line.clear();
            AddCsvField(line, category);
            AddCsvField(line, TextOf(rec->name));
            AddCsvField(line, TextOf(rec->description));
            AddCsvField(line, price.Format(rec->price));
            AddCsvField(line, QString::number(rec->number));
            AddCsvField(line, TextOf(rec->quantity));
            line.chop(1);
            out += line;
            out += u"\r\n";
        }
    }
    return ToWindows1252(out);
}

namespace {

// \r and \n turned into line breaks; any other backslash stays.
QString decodeEscapes(QStringView field) {
    QString out;
    out.reserve(field.size());
    bool escape = false;
    for (const QChar c : field) {
        if (c == u'\\') {
            escape = true;
        } else if (escape && c == u'r') {
            out += QChar(u'\r');
            escape = false;
        } else if (escape && c == u'n') {
            out += QChar(u'\n');
            escape = false;
        } else {
            if (escape)
                out += u'\\';
            out += c;
            escape = false;
        }
    }
    if (escape)
        out += u'\\';
    return out;
}

// A raw field as the line holds it: a quoted one decoded with its quotes, any
// other one only with its escapes, its quotes being characters.
QString decodeField(QStringView raw) {
    return raw.startsWith(u'"') ? decodeenters(raw.toString()) : decodeEscapes(raw);
}

} // namespace

QString decodeenters(QString field) {
    if (field.startsWith(u'"'))
        field.remove(0, 1);
    if (field.endsWith(u'"'))
        field.chop(1);
    QString unquoted;
    unquoted.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // Runs of quotes become one quote.
        if (field[i] == u'"' && i > 0 && field[i - 1] == u'"')
            continue;
        unquoted += field[i];
    }
    return decodeEscapes(unquoted);
}

namespace {

// The quotes of a line, read from left to right. A field that begins with a
// double quote is quoted: each double quote in it opens or closes its quotes
// (so "" stands for one quote), and commas and line breaks inside them
// belong to the field. In a field that begins with anything else a double
// quote is an ordinary character, as in 12" Pizza. Fields are separated by a
// comma, or by the separator that the file's header line shows.
class CsvQuotes {
public:
    explicit CsvQuotes(QChar separator) : separator_(separator) {}
    // Takes the next character; true when it is a separator that ends a field.
    bool endsField(QChar c) {
        if (c == u'"') {
            if (atFieldStart_ || quotedField_) {
                quotedField_ = true;
                inside_ = !inside_;
            }
        } else if (c == separator_ && !inside_) {
            atFieldStart_ = true;
            quotedField_ = false;
            return true;
        }
        atFieldStart_ = false;
        return false;
    }
    // A line break here ends the line; inside quotes it belongs to the field.
    bool inside() const { return inside_; }
    bool atFieldStart() const { return atFieldStart_; }

private:
    QChar separator_;
    bool inside_ = false;
    bool quotedField_ = false;
    bool atFieldStart_ = true;
};

// The number of the physical line (from 1) that holds position `at`; CR, LF
// and CR LF each end a line.
qsizetype lineNumberAt(QStringView text, qsizetype at) {
    qsizetype line = 1;
    for (qsizetype i = 0; i < at; ++i) {
        if (text[i] == u'\n' && !(i > 0 && text[i - 1] == u'\r'))
            ++line;
        else if (text[i] == u'\r')
            ++line;
    }
    return line;
}

// How many separators end a field in the first line of `text`, read with the
// quotes of that separator.
qsizetype separatorsInFirstLine(QStringView text, QChar separator) {
    CsvQuotes quotes(separator);
    qsizetype count = 0;
    for (const QChar c : text) {
        if (!quotes.inside() && (c == u'\r' || c == u'\n'))
            break;
        if (quotes.endsField(c))
            ++count;
    }
    return count;
}

// The field separator of a file, told by its header line: a semicolon or a
// tab, as spreadsheets write them, when the header holds it outside quotes
// and holds no comma there (the more frequent one when it holds both);
// otherwise the comma.
QChar csvSeparator(QStringView text) {
    if (separatorsInFirstLine(text, u',') > 0)
        return u',';
    const qsizetype semicolons = separatorsInFirstLine(text, u';');
    const qsizetype tabs = separatorsInFirstLine(text, u'\t');
    if (semicolons == 0 && tabs == 0)
        return u',';
    return semicolons >= tabs ? u';' : u'\t';
}

// The text of a file: UTF-8, with or without a byte order mark, when its
// bytes are valid UTF-8; otherwise Windows-1252. A file of ASCII only reads
// alike either way.
QString csvText(QByteArrayView bytes) {
    if (!bytes.isValidUtf8())
        return FromWindows1252(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    return QString::fromUtf8(bytes);
}

} // namespace

QStringList SplitCsvLine(QStringView line, QChar separator) {
    QStringList fields;
    CsvQuotes quotes(separator);
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (quotes.endsField(line[i])) {
            fields << decodeField(line.mid(start, i - start));
            start = i + 1;
        }
    }
    if (start < line.size())
        fields << decodeField(line.mid(start));
    return fields;
}

QList<TCsvLine> ReadCsv(QByteArrayView bytes, QString* error, int* unreadablePrices) {
    if (error)
        error->clear();
    if (unreadablePrices)
        *unreadablePrices = 0;
    int unreadable = 0;
    const QString text = csvText(bytes);
    const QChar separator = csvSeparator(text);
    const TCsvPrice price;
    QList<TCsvLine> result;
    bool header = true;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        // One logical line: CR, LF or CR LF outside quotes end it.
        CsvQuotes quotes(separator);
        qsizetype fieldStart = pos;
        qsizetype end = pos;
        for (; end < n; ++end) {
            const QChar c = text[end];
            if (!quotes.inside() && (c == u'\r' || c == u'\n'))
                break;
            if (quotes.atFieldStart())
                fieldStart = end;
            quotes.endsField(c);
        }
        if (quotes.inside()) {
            // The file ends inside a quoted field: a stray quote would
            // otherwise swallow every line after it.
            if (error)
                *error = TranslateText(QStringLiteral("Das Feld in Anführungszeichen, das in "
                                                      "Zeile %1 beginnt, wird nicht geschlossen"))
                             .arg(lineNumberAt(text, fieldStart));
            return {};
        }
        const QStringView line = QStringView(text).mid(pos, end - pos);
        pos = end;
        if (pos < n && text[pos] == u'\r')
            ++pos;
        if (pos < n && text[pos] == u'\n' && (pos == end || text[pos - 1] == u'\r'))
            ++pos;
        if (header) {
            header = false;
            continue;
        }
        if (line.isEmpty())
            continue;
        const QStringList fields = SplitCsvLine(line, separator);
        TCsvLine out;
        out.category = fields.value(0);
        if (fields.size() >= 2) {
            out.hasProduct = true;
            out.product.name = fields.value(1);
            out.product.description = fields.value(2);
            if (fields.size() > 3) {
                const std::optional<double> read = price.Parse(fields[3]);
                out.product.price = read.value_or(0);
                unreadable += read ? 0 : 1;
            }
            if (fields.size() > 4) {
                bool ok = false;
                const int number = fields[4].toInt(&ok);
                out.product.number = ok ? number : 0;
            }
            out.product.quantity = fields.value(5);
        }
        result << out;
    }
    if (unreadablePrices)
        *unreadablePrices = unreadable;
    return result;
}
