/*
 * Turns pages of the menu layout into screen pixels for the preview and turns mouse input into
 * scroll steps. RenderPreviewPage paints one page straight into an image. TPreviewPage lays a page
 * out once into a display list and later replays any visible rectangle of it, so that scrolling
 * repaints without laying out again. Sizes follow from the paper, the screen resolution and the
 * zoom.
 */
#include "layout/Preview.h"

#include <algorithm>

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "layout/DisplayList.h"
#include "layout/PainterCanvas.h"
#include "layout/Printing.h"

// Uses the default printer's paper, else the first printer's, else A4, so a machine without
// printers still gets a preview.
TPageSetup CurrentPrinterPage() {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
        if (printers.isEmpty())
            return A4PageSetup();
        info = printers.constFirst();
    }
    return PrinterPaper(QPrinter(info, QPrinter::HighResolution));
}

QSize PreviewBitmapSize(const TPageSetup& paper, int sdpi, double zoom) {
    return paper.PixelSize(sdpi, zoom);
}

QSize PreviewBoxSize(QSize bitmap) {
    // The box is 8 pixels wider and taller than the bitmap, so a 600x800 page sits in a 608x808
    // box.
    return bitmap + QSize(8, 8);
}

namespace {

// The layout call of one preview page: at the screen's resolution, as the
// screen shows it. Not for the printer: the layout paints the white page
// itself.
TPageRequest previewRequest(const TPageSetup& paper, int sdpi, double zoom, int page) {
    TPageRequest request = paper.Request(sdpi, zoom, page, false);
    request.isprintout = false;
    return request;
}

} // namespace

QImage RenderPreviewPage(MenuDocument& doc, TLayoutView view, const TPageSetup& paper, int sdpi,
                         double zoom, int page) {
    const QSize size = PreviewBitmapSize(paper, sdpi, zoom);
    // An empty size gives a null image and paints nothing.
    if (size.isEmpty())
        return QImage();
    QImage bitmap = PageImage(size, sdpi);
    if (bitmap.isNull())
        return QImage();
    QPainter painter(&bitmap);
    TPainterCanvas canvas(painter, sdpi);
    PaintToCanvas(doc, view, canvas, previewRequest(paper, sdpi, zoom, page));
    painter.end();
    return bitmap;
}

TPreviewPage::TPreviewPage() = default;
TPreviewPage::~TPreviewPage() = default;

void TPreviewPage::Layout(MenuDocument& doc, TLayoutView view, const TPageSetup& paper, int sdpi,
                          double zoom, int page) {
    // Clearing comes first, so the early return for an empty size leaves no list from an earlier
    // page, and Render then returns null images.
    Clear();
    size_ = PreviewBitmapSize(paper, sdpi, zoom);
    sdpi_ = sdpi;
    if (size_.isEmpty())
        return;
    auto list = std::make_unique<TDisplayList>(sdpi);
    TMenuLayout layout(doc, view);
    layout.PaintToCanvas(*list, previewRequest(paper, sdpi, zoom, page));
    pages_ = layout.PagesLaidOut();
    // The list is stored only once laying out has finished.
    list_ = std::move(list);
}

void TPreviewPage::Clear() {
    list_.reset();
    size_ = QSize();
    pages_ = 0;
}

QImage TPreviewPage::Render(const QRect& rect) const {
    // The requested rectangle is clipped to the page; a rectangle wholly outside it gives a null
    // image.
    const QRect part = rect & QRect(QPoint(0, 0), size_);
    if (!list_ || part.isEmpty())
        return QImage();
    QImage bitmap = PageImage(part.size(), sdpi_);
    if (bitmap.isNull())
        return QImage();
    QPainter painter(&bitmap);
    TPainterCanvas canvas(painter, sdpi_);
    list_->Replay(canvas, part.topLeft(), part);
    painter.end();
    return bitmap;
}

int DragScrollPosition(int position, int anchor, int mouse, int maximum) {
    // Moving the mouse past the anchor lowers the position, so the content follows the mouse:
    // position 100, anchor 50 and mouse 80 give 70, clamped to 0..maximum, where a negative
    // maximum counts as 0.
    return std::clamp(position + (anchor - mouse), 0, std::max(maximum, 0));
}

int TakeWheelNotches(int& pending, int delta) {
    pending += delta;
    // For example, pending 0 and delta 200 give one notch and leave 80; a following delta of -100
    // makes -20 and gives no notch.
    const int notches = pending / 120; // toward zero: a partial notch waits
    pending -= notches * 120;
    return notches;
}
