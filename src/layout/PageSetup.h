#pragma once

#include <QPageLayout>
#include <QSize>

class QPageSize;
class QString;
struct TPageRequest;

// The paper the menu is laid out for: a printable page in device pixels at a
// resolution, as a printer reports it.
struct TPageSetup {
    int pdpi = 600; // the device's resolution, pixels per inch
    int pw = 0;     // printable page width and height in device pixels
    int ph = 0;

    // The printable page in millimetres, as the layout decides on it.
    double WidthMM() const;
    double HeightMM() const;
    // The page at `dpi` and `zoom` percent: Trunc(zoom * (pw * dpi / pdpi) / 100).
    QSize PixelSize(int dpi, double zoom) const;
    // A layout call for page `page` of this paper drawn at `dpi` and `zoom`:
    // the page in pixels of that size, the decisions on the paper's
    // millimetres.
    TPageRequest Request(int dpi, double zoom, int page, bool printit) const;
};

// A4 (210 x 297 mm) at 600 pixels per inch: the page when there is no printer.
TPageSetup A4PageSetup();

// The printable page of `layout` at `dpi` pixels per inch, as a printer set
// to that page and resolution reports it: its paint rectangle, the sheet
// without the margins. The window's printer and the command line's papers
// both come from here, so that one paper is laid out alike on both. A4 when
// the layout or the resolution is not valid.
TPageSetup LayoutPageSetup(const QPageLayout& layout, int dpi);

// A whole sheet of `size` in `orientation` without margins, as a printer
// without hardware margins (a PDF printer) is set to it.
QPageLayout PaperSheet(const QPageSize& size, QPageLayout::Orientation orientation);

// The papers offered by name: A3, A4, A5, A6, Letter and Legal, case
// ignored. An invalid size for any other name.
QPageSize PaperSizeNamed(const QString& name);
