#include "layout/PdfMetadata.h"

#include <QPdfWriter>

namespace {

QString xmlText(const QString& text) {
    // The characters XML 1.0 allows: tab, line breaks, and from U+0020 on
    // all but the surrogates (a lone one reads as U+FFFD here), U+FFFE and
    // U+FFFF.
    QList<char32_t> kept;
    for (const char32_t c : text.toUcs4())
        if (c == u'\t' || c == u'\n' || c == u'\r' ||
            (c >= 0x20 && c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF))
            kept.append(c);
    return QString::fromUcs4(kept.constData(), kept.size()).toHtmlEscaped();
}

} // namespace

QByteArray PdfXmpPacket(const TPdfMetadata& meta, const QDateTime& created) {
    const QString date = created.toUTC().toString(Qt::ISODate);
    QString x;
    x += QStringLiteral("<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                        "<rdf:Description rdf:about=\"\"\n"
                        " xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
                        " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
                        " xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\"");
    if (meta.pdfa)
        x += QStringLiteral("\n xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\"");
    x += QStringLiteral(">\n<dc:format>application/pdf</dc:format>\n");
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
    if (meta.pdfa)
        x += QStringLiteral("<pdfaid:part>1</pdfaid:part>\n"
                            "<pdfaid:conformance>B</pdfaid:conformance>\n");
    x += QStringLiteral("</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>");
    return x.toUtf8();
}

void SetPdfMetadata(QPdfWriter& writer, const TPdfMetadata& meta) {
    writer.setCreator(QStringLiteral("Menolux"));
    if (!meta.title.isEmpty())
        writer.setTitle(meta.title);
    if (meta.pdfa)
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setDocumentXmpMetadata(PdfXmpPacket(meta, QDateTime::currentDateTimeUtc()));
}
