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
