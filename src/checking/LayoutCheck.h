#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include "foundation/FontSetting.h"
#include "layout/DisplayList.h"

class MenuDocument;
struct TPageSetup;

// The geometry of a laid-out menu as a reader of the printed card sees it:
// which text covers which part of which page. The layout is recorded page by
// page, each text with the box its printed characters cover, and the rules
// of a clean page are checked on those boxes:
// - no two texts overlap (touching is allowed);
// - every text lies within the page's printable room: the furniture (footer,
//   legends, header line) within the margins, the menu itself also clear of
//   the footer and legend room below it and the header room above it;
// - no category heading (with its free texts) is the last text of a page
//   that has pages after it;
// - every product name is drawn whole: all its characters (a break may add
//   a hyphen), and nothing of it beyond the edge of the sheet.

// One text as the layout drew it.
struct TPlacedText {
    FontRole role = FontRole::Heading;
    QString text;
    // Device pixels: from the drawing point, as wide and high as the font
    // measures the text, without the spaces at either end; empty for a text
    // of spaces only.
    QRect box;
    // The record of the menu the text belongs to: its category and its
    // position there. -1 for the heading of the menu and the furniture; the
    // category heading has its category and position -1.
    int category = -1;
    int position = -1;
};

// One laid-out page.
struct TPlacedPage {
    int number = 1;
    QSize size;      // device pixels
    QRect printable; // the page within its margins
    // The room of the menu's own texts: the printable room less the header
    // line with the empty line below it and less the footer with the empty
    // line above it and the legends. Null: the printable room.
    QRect menuRoom;
    QList<TPlacedText> texts; // in drawing order
};

// Whether a text of font `role` is part of the menu (heading, category
// headings, products, free texts) rather than the furniture of the page.
bool IsMenuText(FontRole role);

// A recording canvas that keeps, besides the drawing, the box of every text
// measured in the font it is drawn in, page by page.
class TPageRecorder : public TDisplayList {
public:
    TPageRecorder(int dpi, QSize pageSize, const QRect& printable);

    // The texts drawn from now on go onto page `number`.
    void StartPage(int number);
    const QList<TPlacedPage>& Pages() const { return pages_; }

    void TextOut(int x, int y, const QString& text) override;

private:
    QSize pageSize_;
    QRect printable_;
    QList<TPlacedPage> pages_;
};

// The page within its margins as the layout puts them onto `request`'s page:
// margins beyond the page, or two opposite ones over most of it, are
// narrowed as the layout narrows them.
QRect PrintableRect(const MenuDocument& doc, int widthPx, int heightPx, double widthMM,
                    double heightMM, int dpi);

// Lays the whole menu out on `paper` at `dpi` pixels per inch (a layout
// measures at 300, so its boxes are exact there) and records every page,
// each text assigned to its record.
QList<TPlacedPage> RecordLayout(MenuDocument& doc, const TPageSetup& paper, int dpi = 300);

// Assigns the texts of `pages` to the records of `doc` they were drawn for,
// following the menu's order. The products whose names were not drawn
// whole (characters missing or changed) go to `cutNames` as (category,
// position) pairs, once each.
void AssignTexts(MenuDocument& doc, QList<TPlacedPage>& pages,
                 QList<QPair<int, int>>* cutNames = nullptr);

// One broken rule.
struct TLayoutFault {
    enum class Kind {
        Overlap,       // `text` and `other` overlap
        Outside,       // `text` leaves the printable room
        HeadingAtFoot, // `text`, a category heading, ends the page
        NameCut,       // the name of the product (category, position) is not drawn whole
    };
    Kind kind = Kind::Overlap;
    int page = 0;   // from 1
    int text = -1;  // index into the page's texts
    int other = -1; // Overlap: the other text
    // NameCut: the product; else the record of `text` (or of `other` when
    // `text` has none).
    int category = -1;
    int position = -1;
};

// Texts whose boxes overlap by more than `slack` pixels in both directions.
QList<TLayoutFault> FindOverlaps(const TPlacedPage& page, int slack = 1);
// Texts that reach more than `slack` pixels beyond the printable room.
QList<TLayoutFault> FindOutside(const TPlacedPage& page, int slack = 1);
// A category heading as the last text of the menu on a page, or followed
// only by free texts of its category that go on on the `next` page or that
// the category begins with (none: the last page, which no heading ends
// wrongly).
QList<TLayoutFault> FindHeadingAtFoot(const TPlacedPage& page, const TPlacedPage* next);
// Names drawn beyond the edge of the sheet, and those `cutNames` lists.
QList<TLayoutFault> FindCutNames(const QList<TPlacedPage>& pages,
                                 const QList<QPair<int, int>>& cutNames);

// Every rule over every page, page by page; the cut names from AssignTexts.
QList<TLayoutFault> CheckPages(const QList<TPlacedPage>& pages,
                               const QList<QPair<int, int>>& cutNames, int slack = 1);
// Lays `doc` out on `paper` and checks every page.
QList<TLayoutFault> CheckLayout(MenuDocument& doc, const TPageSetup& paper,
                                QList<TPlacedPage>* pages = nullptr);
