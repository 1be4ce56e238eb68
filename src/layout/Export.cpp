/*
 * Renders a menu's pages into memory as a PDF, a PNG or a JSON list of drawing calls, and reports
 * failures through an optional error text. A PDF of every page is first counted against the page
 * limit, then painted in one pass of the layout, with a callback that starts each new PDF page and
 * asks the progress function whether to go on. A small PNG is painted whole into a QImage and
 * encoded by Qt. A large one is recorded once into a TDisplayList and replayed band by band into
 * libpng, so only one band is in memory. The JSON records one page into a TDisplayList and writes
 * out its items.
 */
#include "layout/Export.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <png.h>
#include <zlib.h>

#include "layout/DisplayList.h"
#include "layout/PainterCanvas.h"
#include "layout/PdfMetadata.h"
#include "layout/PriceList.h"

namespace {

// Images larger than this are refused rather than allocated.
constexpr qint64 MaxImagePixels = qint64(200) * 1000 * 1000;

// `error` may be null, for callers that want no message.
void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// Refuses pages with no pixels and pages over MaxImagePixels: 20000 x 12000 = 240 million is
// refused, 20000 x 10000 = 200 million is allowed.
bool checkSize(QSize size, QString* error) {
    if (size.width() < 1 || size.height() < 1) {
        setError(error, QStringLiteral("the page would be %1 x %2 pixels; choose another zoom "
                                       "or resolution")
                            .arg(size.width())
                            .arg(size.height()));
        return false;
    }
    // The product is taken in 64 bits so that two large ints cannot overflow it.
    if (qint64(size.width()) * size.height() > MaxImagePixels) {
        setError(error, QStringLiteral("the page would be %1 x %2 pixels, more than the %3 "
                                       "million an image may have; choose a smaller zoom or "
                                       "resolution")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(MaxImagePixels / 1000000));
        return false;
    }
    return true;
}

} // namespace

bool RenderPdf(MenuDocument& doc, const TExportRequest& req, QByteArray* pdf, QString* error) {
    // Paper comes out at its physical size: zoom 100 at the paper's resolution.
    TLayoutView view = req.view;
    // The page number is kept at 1 or more; for page 0 (every page) the request starts at page 1.
    TPageRequest request = req.paper.Request(req.paper.pdpi, 100, std::max(req.page, 1), true);
    request.isprintout = true;
    auto tooLongError = [&] {
        setError(error, QStringLiteral("the menu has more than %1 pages; a PDF holds at most %1 "
                                       "(export single pages with --page)")
                            .arg(req.maxPages));
    };
    // A menu longer than a PDF may be is refused before anything is drawn.
    // The count ends at the limit, and the line breaks that it works out are
    // handed to the drawing pass, which so measures little of it again.
    QList<TBrokenLine> breaks;
    // Only a PDF of every page is counted; the breaks filled in here are passed on to
    // PaintAllPages below.
    if (req.page <= 0 && CountPages(doc, view, request, req.maxPages, &breaks) > req.maxPages) {
        tooLongError();
        return false;
    }
    // The buffer writes into *pdf. Metadata, resolution and page layout are set before
    // painter.begin so that they hold from the first page on.
    QBuffer buffer(pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    SetPdfMetadata(writer, {req.title, req.language, req.pdfa});
    writer.setResolution(req.paper.pdpi);
    const QSizeF mm(req.paper.WidthMM(), req.paper.HeightMM());
    writer.setPageLayout(req.sheet.isValid()
                             ? req.sheet
                             : QPageLayout(QPageSize(mm, QPageSize::Millimeter),
                                           QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
        setError(error, QStringLiteral("cannot start the PDF"));
        return false;
    }
    TPainterCanvas canvas(painter, req.paper.pdpi);
    // A single requested page makes a one-page PDF; whether more pages follow is not used here.
    if (req.page > 0) {
        PaintToCanvas(doc, view, canvas, request);
        painter.end();
        return true;
    }
    // Every page in one pass of the layout.
    bool tooLong = false;
    // Progress is asked for page 1 before anything is drawn; false there skips the layout, and
    // pages is -1.
    bool stopped = req.progress && !req.progress(1);
    const int pages = stopped ? -1
                              : PaintAllPages(
                                    doc, view, canvas, request,
                                    [&](int page) {
                                        // The limit is checked before progress, so progress is
                                        // never called for a page past maxPages. A new PDF page is
                                        // started only when both pass. With maxPages 10000, page
                                        // 10001 sets tooLong and stops the pass.
                                        tooLong = page > req.maxPages;
                                        stopped = !tooLong && req.progress && !req.progress(page);
                                        return !tooLong && !stopped && writer.newPage();
                                    },
                                    &breaks);
    painter.end();
    // A negative count means the pass was stopped; the flags set by the callback tell why. Stopped
    // gives the empty error that Export.h promises to callers.
    if (pages < 0) {
        if (stopped)
            setError(error, QString());
        else if (tooLong)
            tooLongError();
        else
            setError(error, QStringLiteral("cannot start a new page of the PDF"));
        return false;
    }
    return true;
}

bool RenderPriceListPdf(const MenuDocument& doc, QByteArray* pdf, QString* error, int maxPages,
                        const QString& language) {
    const TPageSetup paper = A4PageSetup();
    QBuffer buffer(pdf);
    buffer.open(QIODevice::WriteOnly);
    // As RenderPdf writes a PDF: the pages at their physical size.
    QPdfWriter writer(&buffer);
    SetPdfMetadata(writer, {doc.text(TextSetting::Heading), language, false});
    writer.setResolution(paper.pdpi);
    writer.setPageLayout(
        QPageLayout(QPageSize(QSizeF(paper.WidthMM(), paper.HeightMM()), QPageSize::Millimeter),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
        setError(error, QStringLiteral("cannot start the PDF"));
        return false;
    }
    bool tooLong = false;
    int pages = 0;
    {
        TPainterCanvas canvas(painter, paper.pdpi);
        // The canvas is scoped so that it is gone before painter.end.
        pages = PaintPriceList(doc, canvas, paper, [&](int page) {
            tooLong = page > maxPages;
            return !tooLong && writer.newPage();
        });
    }
    painter.end();
    if (pages < 0) {
        // The partial PDF written so far is dropped on failure.
        pdf->clear();
        setError(error, tooLong ? QStringLiteral("the price list has more than %1 pages; a PDF "
                                                 "holds at most %1")
                                      .arg(maxPages)
                                : QStringLiteral("cannot start a new page of the PDF"));
        return false;
    }
    return true;
}

namespace {

// libpng's write callback: appends each chunk to the QByteArray given as the io pointer at
// png_set_write_fn.
void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// Nothing to flush: the output is in memory.
void pngFlush(png_structp) {}

// libpng's error handler must not return; it jumps back to the setjmp in writePngInBands.
[[noreturn]] void pngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// The page drawn band by band from its drawing calls and written as a PNG
// row by row: memory for one band, whatever the size of the page. Each band
// has the pixels of the same rows of the whole page drawn at once.
bool writePngInBands(const TDisplayList& list, QSize size, int dpi, int bandRows, QByteArray* out) {
    // Everything that lives across the rows is made before the jump point.
    QImage band = PageImage(QSize(size.width(), std::min(bandRows, size.height())), dpi);
    // The band is min(bandRows, page height) rows high and the page's width; a null image means it
    // could not be allocated.
    if (band.isNull())
        return false;
    const int dotsPerMeter = band.dotsPerMeterX();
    QPainter painter;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &pngError, &pngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns nonzero when pngError jumps back. The painter may then be active mid-band and
    // is ended before the png structs are freed.
    if (!info || setjmp(png_jmpbuf(png))) {
        if (painter.isActive())
            painter.end();
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, &pngWrite, &pngFlush);
    png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, png_uint_32(dotsPerMeter), png_uint_32(dotsPerMeter),
                 PNG_RESOLUTION_METER);
    // Pages this large are written for speed: one filter, quick compression
    // of runs.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    // Level 1 with Z_RLE trades file size for speed.
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    // The rows in memory are 32-bit pixels 0xffRRGGBB: blue, green, red and
    // a fourth byte to leave out.
    png_set_bgr(png);
    // The filler is dropped on writing, so each 4-byte pixel in memory becomes 3 bytes of RGB.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    // Bands start at 0, band height, twice that and so on; the last may be shorter. A 1000-row
    // page with 300-row bands gives rows 300, 300, 300 and 100.
    for (int top = 0; top < size.height(); top += band.height()) {
        const int rows = std::min(band.height(), size.height() - top);
        // Each band starts white again, since the band before left its pixels in the image.
        band.fill(Qt::white);
        painter.begin(&band);
        {
            TPainterCanvas canvas(painter, dpi);
            // The origin (0, top) puts page row `top` on band row 0. `visible` limits the replay
            // to the band's rows, so calls wholly outside it are skipped.
            list.Replay(canvas, QPoint(0, top), QRect(0, top, size.width(), rows));
        }
        painter.end();
        // Only `rows` rows go out, so the unused rows at the end of a short last band are never
        // written.
        for (int y = 0; y < rows; ++y)
            png_write_row(png, band.constScanLine(y));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool RenderPng(MenuDocument& doc, const TExportRequest& req, QByteArray* png, QString* error) {
    const QSize size = req.paper.PixelSize(req.dpi, req.zoom);
    if (!checkSize(size, error))
        return false;
    TLayoutView view = req.view;
    const TPageRequest request = req.paper.Request(req.dpi, req.zoom, std::max(req.page, 1), false);
    // With the default 16 Mi pixels and a page 10000 wide, bandRows is 16777216 / 4 / 10000 = 419;
    // a page wider than a quarter of the limit still gets 1 row per band.
    if (qint64(size.width()) * size.height() > req.wholeImagePixels) {
        // A large page: laid out once, then drawn and written in bands.
        TDisplayList list(req.dpi);
        PaintToCanvas(doc, view, list, request);
        const int bandRows = int(std::max<qint64>(req.wholeImagePixels / 4 / size.width(), 1));
        // pngWrite appends, so the buffer is emptied first; it is emptied again on failure so that
        // no partial PNG is left.
        png->clear();
        if (!writePngInBands(list, size, req.dpi, bandRows, png)) {
            png->clear();
            setError(error, QStringLiteral("cannot encode the PNG image"));
            return false;
        }
        return true;
    }
    // PageImage gives a null image when the page cannot be allocated.
    QImage image = PageImage(size, req.dpi);
    if (image.isNull()) {
        setError(error, QStringLiteral("not enough memory for the page image"));
        return false;
    }
    image.fill(Qt::white);
    {
        // The painter ends with this scope, so painting is done before the image is encoded.
        QPainter painter(&image);
        TPainterCanvas canvas(painter, req.dpi);
        PaintToCanvas(doc, view, canvas, request);
    }
    QBuffer buffer(png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        setError(error,
                 QStringLiteral("cannot encode the PNG image: %1").arg(writer.errorString()));
        return false;
    }
    return true;
}

bool RenderLayoutJson(MenuDocument& doc, const TExportRequest& req, QByteArray* json,
                      QString* error) {
    const QSize size = req.paper.PixelSize(req.dpi, req.zoom);
    // The JSON allocates no image, so only an empty page is refused and the pixel cap does not
    // apply; checkSize is called just for its message.
    if (size.width() < 1 || size.height() < 1) {
        checkSize(size, error);
        return false;
    }
    const int page = std::max(req.page, 1);
    TDisplayList canvas(req.dpi);
    TLayoutView view = req.view;
    // `more` becomes "pages_follow": whether the layout has pages after this one.
    const bool more =
        PaintToCanvas(doc, view, canvas, req.paper.Request(req.dpi, req.zoom, page, false));
    QJsonArray items;
    for (const TDisplayList::Item& item : canvas.Items())
        items.append(TDisplayList::ToJson(item));
    const QJsonObject root{{"page", page},          {"pages_follow", more},    {"dpi", req.dpi},
                           {"width", size.width()}, {"height", size.height()}, {"items", items}};
    *json = QJsonDocument(root).toJson(QJsonDocument::Indented);
    return true;
}
