#include "files/TranslationSource.h"

#include <string_view>

#include <QHash>
#include <QStringDecoder>

namespace {

// The text of one cell with its escapes resolved; false for a backslash that
// starts none of them.
bool unescape(QByteArrayView cell, QString* text) {
    // Escapes are resolved on raw bytes and the result is decoded once, so a multi-byte UTF-8
    // character is never split.
    QByteArray bytes;
    bytes.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c != '\\') {
            bytes.append(c);
            continue;
        }
        // A backslash as the cell's last byte sees '\0', which matches no escape and fails the
        // cell.
        const char next = i + 1 < cell.size() ? cell[i + 1] : '\0';
        if (next == 'n')
            bytes.append('\n');
        else if (next == 't')
            bytes.append('\t');
        else if (next == '\\')
            bytes.append('\\');
        else
            return false;
        // Skips the escape letter, so the bytes a, backslash, t, b become 'a', TAB, 'b'.
        ++i;
    }
    // The Stateless flag makes every call independent; hasError catches invalid sequences such as
    // a lone 0xFF byte.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = utf8.decode(bytes);
    return !utf8.hasError();
}

QString lineError(int line, const QString& what) {
    return QStringLiteral("line %1: %2").arg(line).arg(what);
}

} // namespace

std::vector<TSourceRow> ReadTranslationSource(QByteArrayView bytes, QString* error) {
    // Returns an empty vector, so each check can end the read with `return fail(...)`.
    const auto fail = [error](int line, const QString& what) {
        if (error)
            *error = lineError(line, what);
        return std::vector<TSourceRow>();
    };
    if (bytes.isEmpty())
        return fail(1, QStringLiteral("the file is empty; it needs the header line"));
    if (!bytes.endsWith('\n'))
        return fail(int(bytes.count('\n')) + 1, QStringLiteral("the last line has no line end"));

    std::vector<TSourceRow> rows;
    // Every German text and its line, to name both lines of a repeated text.
    QHash<QString, int> lineOf;
    std::string_view previous;
    int line = 0;
    qsizetype from = 0;
    while (from < bytes.size()) {
        ++line;
        // The final LF was checked above, so indexOf always finds one here and `end` is never -1.
        const qsizetype end = bytes.indexOf('\n', from);
        const QByteArrayView text = bytes.sliced(from, end - from);
        from = end + 1;
        if (text.contains('\r'))
            return fail(line, QStringLiteral("carriage return: lines end in LF alone"));
        if (line == 1) {
            // Exact byte comparison, so a byte order mark or a trailing blank fails the header.
            if (text != QByteArrayView(TranslationSourceHeader))
                return fail(
                    line, QStringLiteral("the header must be \"de<TAB>en<TAB>fr<TAB>nl<TAB>sv\""));
            continue;
        }
        if (text.startsWith('#'))
            return fail(line, QStringLiteral("a line starting with '#': the file holds rows only"));

        std::vector<QByteArrayView> cells;
        qsizetype start = 0;
        // n TABs give n+1 cells, empty ones kept: "Ja" followed by four TABs gives five cells,
        // four of them empty.
        for (;;) {
            const qsizetype tab = text.indexOf('\t', start);
            cells.push_back(text.sliced(start, (tab < 0 ? text.size() : tab) - start));
            if (tab < 0)
                break;
            start = tab + 1;
        }
        if (cells.size() != std::size_t(SourceLanguageCount))
            return fail(line, QStringLiteral("%1 cells; a row has %2, separated by one TAB each")
                                  .arg(cells.size())
                                  .arg(SourceLanguageCount));

        TSourceRow row;
        row.line = line;
        // Columns from SourceLanguageCount to LanguageCount−1 keep their default empty strings.
        for (int k = 0; k < SourceLanguageCount; ++k) {
            if (!unescape(cells[std::size_t(k)], &row.texts[std::size_t(k)]))
                return fail(line,
                            QStringLiteral("cell %1: a backslash other than \\n, \\t or \\\\, "
                                           "or bytes that are not UTF-8")
                                .arg(k + 1));
        }
        const QString& german = row.texts[0];
        if (german.isEmpty())
            return fail(line, QStringLiteral("the German cell is empty"));
        if (german.front() == u' ' || german.back() == u' ')
            return fail(line, QStringLiteral("the German text \"%1\" starts or ends with a blank; "
                                             "the program looks its texts up without them")
                                  .arg(german));
        // Repeats are found on the unescaped text, and the message names the earlier line.
        if (const auto seen = lineOf.constFind(german); seen != lineOf.cend())
            return fail(line, QStringLiteral("the German text \"%1\" is already in line %2")
                                  .arg(german)
                                  .arg(seen.value()));
        // Order is judged on the cell's raw, still escaped bytes, as a byte-wise sort of the file
        // sees them. `previous` points into `bytes`, which outlives the loop.
        const std::string_view key(cells[0].data(), std::size_t(cells[0].size()));
        if (line > 2 && !(previous < key))
            return fail(line, QStringLiteral("the German text \"%1\" is out of order: rows are "
                                             "sorted by their German cell (LC_ALL=C sort)")
                                  .arg(german));
        previous = key;
        lineOf.insert(german, line);
        rows.push_back(std::move(row));
    }
    // On success the error text is cleared, so an empty `error` marks a good read.
    if (error)
        error->clear();
    return rows;
}
