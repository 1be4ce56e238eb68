/*
 * Turns a printable page, counted in device pixels at the device's resolution, into millimetres
 * and into pixel sizes at any resolution and zoom, and packs these into a layout request for one
 * page. Paper comes from a printer's paint rectangle, from A4 at 600 dpi when that rectangle or
 * the resolution is not usable, or from a small table of paper names.
 */
#include "layout/PageSetup.h"

#include <cmath>

#include <QPageSize>
#include <QString>

#include "layout/MenuLayout.h"

double TPageSetup::WidthMM() const {
    // For the A4 default, 4960 / 600 * 25.4 gives about 209.97 mm, just under the sheet's 210 mm.
    return double(pw) / pdpi * MMPerInch;
}

double TPageSetup::HeightMM() const {
    return double(ph) / pdpi * MMPerInch;
}

QSize TPageSetup::PixelSize(int dpi, double zoom) const {
    // Truncated, not rounded: A4's 4960 px at 600 dpi, drawn at 96 dpi and 100 % zoom, gives
    // 793.6, which becomes 793.
    return QSize(TruncToInt(zoom * (double(pw) * dpi / pdpi) / 100),
                 TruncToInt(zoom * (double(ph) * dpi / pdpi) / 100));
}

TPageRequest TPageSetup::Request(int dpi, double zoom, int page, bool printit) const {
    const QSize size = PixelSize(dpi, zoom);
    TPageRequest r;
    r.dpi = dpi;
    r.width = size.width();
    r.height = size.height();
    r.seiteedvalue = page;
    r.zoomedvalue = zoom;
    r.printit = printit;
    // The millimetres stay the paper's own whatever the zoom, so every zoom makes the same layout
    // decisions.
    r.widthmm = WidthMM();
    r.heightmm = HeightMM();
    return r;
}

TPageSetup A4PageSetup() {
    TPageSetup s;
    s.pdpi = 600;
    // The whole pixels that fit on the sheet, as a printer counts them:
    // 4960 x 7015.
    s.pw = int(210.0 / 25.4 * s.pdpi);
    s.ph = int(297.0 / 25.4 * s.pdpi);
    return s;
}

TPageSetup LayoutPageSetup(const QPageLayout& layout, int dpi) {
    TPageSetup paper;
    paper.pdpi = dpi;
    const QRect printable = layout.paintRectPixels(dpi);
    paper.pw = printable.width();
    paper.ph = printable.height();
    // A zero or negative resolution or size falls back to A4 rather than giving an empty page.
    if (paper.pdpi <= 0 || paper.pw <= 0 || paper.ph <= 0)
        return A4PageSetup();
    return paper;
}

QPageLayout PaperSheet(const QPageSize& size, QPageLayout::Orientation orientation) {
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0));
}

QPageSize PaperSizeNamed(const QString& name) {
    static const struct {
        const char* name;
        QPageSize::PageSizeId id;
    } papers[] = {
        {"A3", QPageSize::A3}, {"A4", QPageSize::A4},         {"A5", QPageSize::A5},
        {"A6", QPageSize::A6}, {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal},
    };
    for (const auto& paper : papers)
        if (name.compare(QLatin1String(paper.name), Qt::CaseInsensitive) == 0)
            return QPageSize(paper.id);
    return QPageSize();
}
