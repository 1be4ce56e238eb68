/*
 * Builds the PDF metadata that Qt's writer is given, and a revision that is appended to a finished
 * PDF to name its language. PdfXmpPacket assembles an XMP packet as text and passes every user
 * value through xmlText. SetPdfMetadata hands that packet, the title, the creator and the PDF/A
 * version to a QPdfWriter. PdfLanguageRevision works on the finished bytes instead: TPdfScanner
 * reads the last classic cross-reference table, its trailer and the catalog object it points to,
 * and the result is an update to be appended after the file's last byte. Any structure the scanner
 * does not recognise yields an empty array.
 */
#include "layout/PdfMetadata.h"

#include <algorithm>

#include <QList>
#include <QPdfWriter>

namespace {

QString xmlText(const QString& text) {
    // The characters XML 1.0 allows: tab, line breaks, and from U+0020 on
    // all but the surrogates (a lone one reads as U+FFFD here), U+FFFE and
    // U+FFFF.
    QList<char32_t> kept;
    // toUcs4 joins each surrogate pair into one code point, so the range test sees whole
    // characters and never a half pair.
    for (const char32_t c : text.toUcs4())
        if (c == u'\t' || c == u'\n' || c == u'\r' ||
            (c >= 0x20 && c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF))
            kept.append(c);
    // Filtering comes before escaping; toHtmlEscaped replaces <, >, & and the double quote, so a
    // title cannot open or close an element of the packet.
    return QString::fromUcs4(kept.constData(), kept.size()).toHtmlEscaped();
}

} // namespace

QByteArray PdfXmpPacket(const TPdfMetadata& meta, const QDateTime& created) {
    // The time is converted to UTC first, so the ISO string ends in Z instead of carrying a local
    // offset; all three dates in the packet are this one instant.
    const QString date = created.toUTC().toString(Qt::ISODate);
    QString x;
    x += QStringLiteral("<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                        "<rdf:Description rdf:about=\"\"\n"
                        " xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
                        " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
                        " xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\"");
    // The pdfaid namespace is declared only when its two properties are written further down; both
    // tests read the same flag, so declaration and use stay paired.
    if (meta.pdfa)
        x += QStringLiteral("\n xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\"");
    x += QStringLiteral(">\n<dc:format>application/pdf</dc:format>\n");
    // An empty title writes no dc:title, whereas dc:language is always written, even for an empty
    // language.
    if (!meta.title.isEmpty())
        x += QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">") +
             xmlText(meta.title) + QStringLiteral("</rdf:li></rdf:Alt></dc:title>\n");
    x += QStringLiteral("<dc:language><rdf:Bag><rdf:li>") + xmlText(meta.language) +
         QStringLiteral("</rdf:li></rdf:Bag></dc:language>\n"
                        "<xmp:CreateDate>") +
         date + QStringLiteral("</xmp:CreateDate>\n<xmp:ModifyDate>") + date +
         QStringLiteral("</xmp:ModifyDate>\n<xmp:MetadataDate>") + date +
         QStringLiteral("</xmp:MetadataDate>\n"
                        "<xmp:CreatorTool>Menolux</xmp:CreatorTool>\n"
                        "<pdf:Producer>Qt " QT_VERSION_STR "</pdf:Producer>\n");
    // Part 1, conformance B, matches the PdfVersion_A1b that SetPdfMetadata sets for the same
    // flag.
    if (meta.pdfa)
        x += QStringLiteral("<pdfaid:part>1</pdfaid:part>\n"
                            "<pdfaid:conformance>B</pdfaid:conformance>\n");
    x += QStringLiteral("</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>");
    // Encoding to UTF-8 only at the end turns the U+FEFF in the begin attribute into the
    // three-byte marker that opens the packet.
    return x.toUtf8();
}

void SetPdfMetadata(QPdfWriter& writer, const TPdfMetadata& meta) {
    writer.setCreator(QStringLiteral("Menolux"));
    if (!meta.title.isEmpty())
        writer.setTitle(meta.title);
    // Without pdfa the writer keeps whatever PDF version it already had.
    if (meta.pdfa)
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    // The packet's dates are the time of this call.
    writer.setDocumentXmpMetadata(PdfXmpPacket(meta, QDateTime::currentDateTimeUtc()));
}

namespace {

// Reading the few parts of a PDF file that an incremental update needs.
class TPdfScanner {
public:
    // Keeps a reference, not a copy, so the scanner must not outlive the array it was built on.
    explicit TPdfScanner(const QByteArray& pdf) : pdf_(pdf) {}

    // The white-space characters of PDF, with NUL among them.
    static bool isWhite(char c) {
        return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
    }
    // A token ends at white space or at any of these, which is what number and keyword test after
    // a match.
    static bool isDelimiter(char c) {
        return isWhite(c) || c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' ||
               c == '{' || c == '}' || c == '/' || c == '%';
    }

    // A comment counts as white space: a '%' skips to the end of its line, and the next turn of
    // the loop consumes the line break itself.
    qsizetype skipWhite(qsizetype at) const {
        while (at < pdf_.size()) {
            if (isWhite(pdf_.at(at))) {
                ++at;
            } else if (pdf_.at(at) == '%') { // a comment, to the end of its line
                while (at < pdf_.size() && pdf_.at(at) != '\n' && pdf_.at(at) != '\r')
                    ++at;
            } else {
                break;
            }
        }
        return at;
    }

    // A whole number without sign at `at` (after white space); -1 for none.
    qint64 number(qsizetype& at) const {
        at = skipWhite(at);
        qint64 n = 0;
        const qsizetype start = at;
        // At most 12 digits are read, which keeps n far from overflow; a thirteenth digit leaves
        // at on a digit, which is no delimiter, so the result is -1.
        while (at < pdf_.size() && pdf_.at(at) >= '0' && pdf_.at(at) <= '9' && at - start < 12)
            n = n * 10 + (pdf_.at(at++) - '0');
        // A number must end at a delimiter or at the end of the data, so "12R" or "12.5" give -1.
        if (at == start || (at < pdf_.size() && !isDelimiter(pdf_.at(at))))
            return -1;
        return n;
    }

    // The keyword `word` at `at` (after white space); `at` moves past it.
    bool keyword(qsizetype& at, const QByteArray& word) const {
        const qsizetype start = skipWhite(at);
        if (pdf_.mid(start, word.size()) != word)
            return false;
        const qsizetype end = start + word.size();
        // The keyword must end at a delimiter, so "trailer" does not match the start of a longer
        // word.
        if (end < pdf_.size() && !isDelimiter(pdf_.at(end)))
            return false;
        at = end;
        return true;
    }

    // The dictionary that starts at `at` (after white space): the position
    // of its "<<" and just past its ">>"; false when there is none or it
    // does not end.
    bool dictionary(qsizetype at, qsizetype& open, qsizetype& end) const {
        open = skipWhite(at);
        if (pdf_.mid(open, 2) != "<<")
            return false;
        // The first step sees the opening "<<" itself and raises depth to 1, so the loop returns
        // at the matching ">>" after any nested dictionaries.
        int depth = 0;
        qsizetype i = open;
        while (i < pdf_.size()) {
            const char c = pdf_.at(i);
            if (c == '%') {
                i = skipWhite(i);
            } else if (c == '(') {
                // A literal string is passed whole, so brackets inside it do not change the depth.
                i = afterString(i);
                if (i < 0)
                    return false;
            } else if (pdf_.mid(i, 2) == "<<") {
                ++depth;
                i += 2;
            } else if (pdf_.mid(i, 2) == ">>") {
                i += 2;
                if (--depth == 0) {
                    end = i;
                    return true;
                }
            } else if (c == '<') { // a hexadecimal string
                // A single '<' opens a hexadecimal string, which holds no '>' before its end, so
                // the next '>' closes it.
                const qsizetype close = pdf_.indexOf('>', i);
                if (close < 0)
                    return false;
                i = close + 1;
            } else {
                ++i;
            }
        }
        return false;
    }

    // Whether the name `name` ("/Lang") stands between `from` and `to`
    // outside strings.
    bool holdsName(qsizetype from, qsizetype to, const QByteArray& name) const {
        for (qsizetype i = from; i < to;) {
            if (pdf_.at(i) == '(') {
                i = afterString(i);
                if (i < 0)
                    return true; // cannot tell
                continue;
            }
            // A match counts only where it ends at a delimiter or at `to`, so "/Lang" does not
            // match "/Language".
            if (pdf_.mid(i, name.size()) == name &&
                (i + name.size() >= to || isDelimiter(pdf_.at(i + name.size()))))
                return true;
            ++i;
        }
        return false;
    }

private:
    // Past the literal string that opens at `at`; -1 when it does not end.
    qsizetype afterString(qsizetype at) const {
        int depth = 0;
        // Nested parentheses balance inside a literal string, so depth reaches zero only at the
        // closing one; a backslash skips the next byte, so an escaped parenthesis is not counted.
        for (qsizetype i = at; i < pdf_.size(); ++i) {
            const char c = pdf_.at(i);
            if (c == '\\')
                ++i;
            else if (c == '(')
                ++depth;
            else if (c == ')' && --depth == 0)
                return i + 1;
        }
        return -1;
    }

    const QByteArray& pdf_;
};

bool isLanguageCode(const QString& code) {
    // RFC 3066 as PDF takes it: letters, digits and hyphens.
    if (code.isEmpty() || code.size() > 35)
        return false;
    // Only ASCII letters, digits and hyphens pass, which keeps toLatin1 lossless and keeps out any
    // parenthesis that would end the literal string the code is written into.
    for (const QChar c : code) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
              u == u'-'))
            return false;
    }
    return true;
}

} // namespace

// Each step checks one assumption about the file and returns an empty array at the first one that
// fails, before anything is built.
QByteArray PdfLanguageRevision(const QByteArray& pdf, const QString& language) {
    if (!pdf.startsWith("%PDF-") || !isLanguageCode(language))
        return {};
    const TPdfScanner scan(pdf);
    // The last cross-reference table: a classic one, with its trailer.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    // The final startxref is taken, because an updated file has one per revision; if it stands
    // more than 1024 bytes before the end, the file is refused.
    if (startxref < 0 || pdf.size() - startxref > 1024)
        return {};
    // 9 is the length of "startxref".
    qsizetype at = startxref + 9;
    const qint64 xref = scan.number(at);
    // The table must lie before the startxref that points to it; 0 and -1 are refused.
    if (xref <= 0 || xref >= startxref)
        return {};
    at = qsizetype(xref);
    if (!scan.keyword(at, "xref"))
        return {};
    // Its subsections, to find where the catalog stands.
    struct Entry {
        qint64 number, offset, generation;
        bool used;
    };
    QList<Entry> entries;
    // Subsections repeat until the trailer keyword: each one is a first object number and a count,
    // followed by that many entries of offset, generation and n or f.
    for (;;) {
        qsizetype next = at;
        if (scan.keyword(next, "trailer")) {
            at = next;
            break;
        }
        const qint64 first = scan.number(at);
        const qint64 count = scan.number(at);
        // The count is capped relative to the file size, so a damaged count cannot drive the loop
        // far past the data.
        if (first < 0 || count < 0 || count > pdf.size() / 18)
            return {};
        for (qint64 k = 0; k < count; ++k) {
            const qint64 offset = scan.number(at);
            const qint64 generation = scan.number(at);
            // An entry is n for an object in use; otherwise it must be f.
            const bool used = scan.keyword(at, "n");
            if (offset < 0 || generation < 0 || (!used && !scan.keyword(at, "f")))
                return {};
            entries.append({first + k, offset, generation, used});
        }
    }
    qsizetype trailerOpen = 0, trailerEnd = 0;
    // The trailer dictionary must close before the startxref keyword.
    if (!scan.dictionary(at, trailerOpen, trailerEnd) || trailerEnd > startxref)
        return {};
    // A trailer that continues an earlier revision or a stream of
    // cross-references is not what this is for.
    if (scan.holdsName(trailerOpen + 2, trailerEnd - 2, "/Prev") ||
        scan.holdsName(trailerOpen + 2, trailerEnd - 2, "/XRefStm") ||
        scan.holdsName(trailerOpen + 2, trailerEnd - 2, "/Encrypt"))
        return {};
    // The catalog: /Root n g R.
    const qsizetype root = pdf.indexOf("/Root", trailerOpen);
    // indexOf may find /Root anywhere after the trailer's start; only a hit inside the trailer
    // counts.
    if (root < 0 || root >= trailerEnd)
        return {};
    // 5 is the length of "/Root"; an indirect reference follows as number, generation and R.
    at = root + 5;
    const qint64 rootNumber = scan.number(at);
    const qint64 rootGeneration = scan.number(at);
    if (rootNumber <= 0 || rootGeneration < 0 || !scan.keyword(at, "R"))
        return {};
    // The reference is resolved through this one table, and only an entry in use with the same
    // generation matches.
    const auto entry = std::find_if(entries.cbegin(), entries.cend(), [&](const Entry& e) {
        return e.number == rootNumber && e.used && e.generation == rootGeneration;
    });
    if (entry == entries.cend() || entry->offset <= 0 || entry->offset >= xref)
        return {};
    at = qsizetype(entry->offset);
    // The object header at that offset must repeat the same number and generation, followed by
    // obj.
    if (scan.number(at) != rootNumber || scan.number(at) != rootGeneration ||
        !scan.keyword(at, "obj"))
        return {};
    qsizetype catalogOpen = 0, catalogEnd = 0;
    if (!scan.dictionary(at, catalogOpen, catalogEnd) || catalogEnd > xref)
        return {};
    // Only a dictionary that names /Catalog and has no /Lang yet is revised.
    if (!scan.holdsName(catalogOpen + 2, catalogEnd - 2, "/Catalog") ||
        scan.holdsName(catalogOpen + 2, catalogEnd - 2, "/Lang"))
        return {};

    // The update: the catalog again with its language, a cross-reference
    // section for it alone, and a trailer as before that points back.
    QByteArray out;
    // The update starts on a new line, so its obj header is not joined to the last line of the
    // file.
    if (!pdf.endsWith('\n') && !pdf.endsWith('\r'))
        out += '\n';
    const QByteArray objectId =
        QByteArray::number(rootNumber) + ' ' + QByteArray::number(rootGeneration);
    // Offsets in the new table count from the start of the whole file, so the original size is
    // added: a 5000-byte file ending in a line break puts the catalog at 5000.
    const qsizetype catalogAt = pdf.size() + out.size();
    out += objectId + " obj\n";
    // The catalog is copied up to its closing >>, and /Lang is written before a new >>, so every
    // other entry stays as it was.
    out += pdf.mid(catalogOpen, catalogEnd - catalogOpen - 2);
    out += "/Lang (" + language.toLatin1() + ")\n>>\nendobj\n";
    const qsizetype xrefAt = pdf.size() + out.size();
    // One subsection with one entry, for the catalog's number alone; offset and generation are
    // zero-padded to 10 and 5 digits, so offset 5000 becomes 0000005000.
    out += "xref\n" + QByteArray::number(rootNumber) + " 1\n";
    out += QByteArray::number(catalogAt).rightJustified(10, '0') + ' ' +
           QByteArray::number(rootGeneration).rightJustified(5, '0') + " n \n";
    out += "trailer\n";
    // The old trailer is copied without its >> and gains /Prev, which points at the old table so a
    // reader finds every other object there; its /Root still holds because the catalog keeps its
    // number.
    out += pdf.mid(trailerOpen, trailerEnd - trailerOpen - 2);
    // startxref now names the new table.
    out += "/Prev " + QByteArray::number(xref) + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) +
           "\n%%EOF\n";
    return out;
}
