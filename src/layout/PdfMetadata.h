#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QPdfWriter;

// What every PDF of the program says about itself: its title (the menu's
// heading), the program that made it, its language and when it was made, in
// the document information and as an XMP packet (dc:title, dc:language,
// xmp:CreateDate, xmp:CreatorTool).
struct TPdfMetadata {
    QString title;
    QString language = QStringLiteral("de");
    // PDF/A-1b as far as Qt's PDF writer makes it: fonts embedded, an sRGB
    // output intent, the identification in the XMP packet, no transparency.
    bool pdfa = false;
};

// The XMP packet for `meta`, made at `created`.
QByteArray PdfXmpPacket(const TPdfMetadata& meta, const QDateTime& created);

// Gives `writer` title, creator, the XMP packet and, for PDF/A, its version.
void SetPdfMetadata(QPdfWriter& writer, const TPdfMetadata& meta);

// What makes `pdf`, a finished PDF file, name the document's language
// (`language`, e.g. "de") in its catalog (/Lang), to be appended to it as it
// is: an incremental update of a new version of the catalog, a
// cross-reference section for it and a trailer that points back to the one
// before. For printing to a file, whose writer has no setting for it. Empty
// when the file is not what a PDF writer of Qt leaves (no classic
// cross-reference table, a catalog that is no plain dictionary or names a
// language already) or the code is no language code: the file is then best
// kept as it is.
QByteArray PdfLanguageRevision(const QByteArray& pdf, const QString& language);
