#pragma once

#include <functional>
#include <limits>
#include <memory>

#include <QSet>
#include <QString>
#include <QStringList>

#include "foundation/MenuDocument.h"
#include "layout/Canvas.h"
#include "layout/PageFurniture.h"
#include "layout/TextFitting.h"
#include "layout/Units.h"

class TTexture;

// What the layout takes from the window besides the document.
struct TLayoutView {
    bool onlySelected = false;         // OnlySelected: only the selected category
    int selectedCategory = -1;         // the selected category, -1 for none
    const TTexture* texture = nullptr; // the prepared background texture, if any
};

// One call of the layout: where to draw and which page.
struct TPageRequest {
    int dpi = 96;  // device resolution, for every millimetre-to-pixel conversion
    int width = 0; // drawable page in device pixels
    int height = 0;
    int seiteedvalue = 1;     // the page to draw, from 1
    double zoomedvalue = 100; // zoom in percent: text positions, type sizes, margins, tiles, frame
    bool printit = false;     // false: paint a white page with an outline first
    double widthmm = 210;     // page size in millimetres; all layout decisions use these
    double heightmm = 297;
    bool isprintout = false; // the canvas belongs to the printer
};

// Lays out the whole menu from page 1 and draws the elements that fall on the
// requested page. Page and line breaks are decided in millimetres on text
// measured at 300 pixels per inch at the fonts' own sizes, so they are the
// same at every zoom and on every device.
//
// One object serves one call of PaintToCanvas; nothing survives between
// calls.
class TMenuLayout {
public:
    TMenuLayout(MenuDocument& doc, const TLayoutView& view);
    virtual ~TMenuLayout();

    // True when the menu has pages after the requested one.
    //
    // The frame goes onto the requested page at its start, under the
    // content, and again at the start of the page after it, over the
    // content; a requested page beyond the last one gets it once, at the
    // end. (Every page start draws the same frame; the requested page's
    // texture covers those before it, and a frame over an identical frame
    // changes nothing, so these are the ones that show.)
    bool PaintToCanvas(TCanvas& canvas, const TPageRequest& page);

    // What a pass over every page does with the page that starts.
    enum class PageStart {
        Draw, // draw it
        Skip, // lay it out without drawing it
        Stop, // draw nothing more
        Quit, // draw nothing more and end the pass: the pages after are not counted
    };
    // Lays out the menu once and offers every page as it starts, page 1
    // first: `startPage` gets its number and says what to do with it. Each
    // page drawn gets exactly what a PaintToCanvas call for that page alone
    // draws (less the white page, which only page 1 gets when `printit` is
    // false): the frame that the start of the next page draws over it is
    // drawn before `startPage` is asked about that next page. Returns the
    // number of pages, negated when `startPage` stopped the output.
    // `page.seiteedvalue` is not used.
    int PaintPages(TCanvas& canvas, const TPageRequest& page,
                   const std::function<PageStart(int)>& startPage);
    // PaintPages that draws page 1 and asks `startPage` before each further
    // page, so that the caller can start a new sheet; false stops the
    // output.
    int PaintAllPages(TCanvas& canvas, const TPageRequest& page,
                      const std::function<bool(int)>& startPage);
    // The pages that the call laid out: after a PaintToCanvas or PaintPages
    // call, the number of pages of the menu.
    int PagesLaidOut() const { return pageno_; }

    // How this layout measures, breaks lines and counts dots.
    TTextFitting& Fitting() { return *fitting_; }
    // Puts font `role` on `canvas` for measuring outside a layout call (tools
    // and tests), as a layout at `dpi` would.
    TTextFitting& BeginMeasuring(TCanvas& canvas, int dpi, FontRole role);

    // Two opposite margins take at most this share of the page between them.
    // A quarter of the page stays for the menu whatever the margins say, so
    // that no setting turns a few lines into hundreds of pages; ordinary
    // margins lie far below this and are used as they are.
    static constexpr double MaxMarginShare = 0.75;
    // Puts two opposite margins of `extent` millimetres onto the page: each
    // on it (NaN as 0), and together at most MaxMarginShare of it.
    static void ClampMarginPair(double& a, double& b, double extent);

    // The QR code of the web address (when the menu asks for it) stands in
    // the lower right corner of the last page, above the footer and legends:
    // a square of QrCodeSideMM with its quiet zone, larger when the modules
    // would come out below QrModuleMinMM, and QrCodeGapMM clear of the
    // furniture below it.
    static constexpr double QrCodeSideMM = 22;
    static constexpr double QrModuleMinMM = 0.4;
    static constexpr double QrCodeGapMM = 1;

protected:
    // A layout that fits its texts with `fitting` (tests put in the plain
    // form of the rules).
    TMenuLayout(MenuDocument& doc, const TLayoutView& view, std::unique_ptr<TTextFitting> fitting);

    // The furniture of this layout's pages (virtual so that tests can count
    // its work).
    virtual std::unique_ptr<TPageFurniture> MakeFurniture(const MenuDocument& doc,
                                                          TTextFitting& fitting);

private:
    void SelectFont(FontRole role);
    int NextFreeNumber();
    // The furniture of the page that starts; takes the room it leaves
    // (footermm_, headermm_).
    void DrawPageFurniture();
    void CollectUsedMarkers(const QString& name);
    void NewPage();
    // The page number goes up by one. The frame of the page that starts
    // goes over the page before when that one is drawn; in a pass over
    // every page the new page is then offered to the caller.
    void AdvancePage();
    // Asks the caller of a pass what to do with the page that starts.
    void OfferPage();
    // Draws the lines of a description or free text, each broken to `width`
    // millimetres, one below the other, changing pages as they fill.
    void DrawLines(const QString& text, double width, int x, double lineHeight);
    bool OnPage() const { return pageno_ == page_.seiteedvalue; }
    int P(double mm) const;
    int MarginPx(double mm) const;
    // The largest type size in points: the height of the page.
    int MaxFontPoints() const;
    // Puts the margins onto the page (see MaxMarginShare).
    void ClampMargins();
    double LimitMM() const { return page_.heightmm - bottommm_ - footermm_; }
    // The width that free texts are broken to.
    double FreeTextWidthMM() const { return page_.widthmm - rightmm_ - maxpricemm_ - leftmm_; }
    QString NumberText(int32_t number);

    void MeasureColumns();
    void LayoutCategory(int index, bool first);
    // Draws the heading of category `index` at `y` millimetres (with the
    // continuation mark when `continued`) on the requested page; returns the
    // room it takes.
    double DrawCategoryHeading(int index, double y, bool continued);
    // The room from the top of a category's heading to the end of its first
    // product line: the heading, the free texts right below it and the
    // room that the first product's break test asks for. A category without
    // products keeps its heading with the category after it, when one
    // follows on the same page (a run of them down to the first product,
    // when a page holds it).
    // `least` gets the room down to the end of the first product's first
    // line only.
    double KeptWithHeadingMM(int index, double* least = nullptr);
    // That room for the category `index` alone; `product` tells whether it
    // has a product.
    double HeadingBlockMM(int index, double* least, bool* product);
    // Draws the heading of the category that goes on over the page, when it
    // is due, at the top of the page.
    void RepeatHeading();
    double DueHeadingMM() const { return headingDue_ ? headingRoomMM_ : 0.0; }
    void LayoutProduct(const TProduktRec& p);
    void LayoutFreeText(const TProduktRec& p);
    // After the menu: the QR code below the last page's content, or on a
    // page of its own when it does not fit there; nothing when no page
    // holds it.
    void PlaceQrCode();
    // The lines of a product's name (more than one only when names fit
    // their column), with the leader end and the description width that go
    // with them (set only then); the name's font is on the canvas after.
    QStringList NameLines(const TProduktRec& p, double& leaderEnd, double& descriptionWidth);
    // Quantity and price of a normal product, drawn at `y` (measured only
    // when `y` is negative); the result is the leader end in millimetres
    // (0 when drawing for names that fit, which measured it before), and
    // leaderEndPx_ the same in pixels on the requested page.
    double PriceAndQuantity(const TProduktRec& p, const QString& quantity, int y);
    // Breaks the name (lines' only entry) into the lines of its column from
    // `start` to `leaderEnd` millimetres; the result is the width of the
    // description lines.
    double FitName(QStringList& lines, double start, double leaderEnd);
    // Where the decimal separator of a price text stands; -1 without one.
    static qsizetype SeparatorAt(const QString& price);

    MenuDocument& doc_;
    TLayoutView view_;
    std::unique_ptr<TTextFitting> fitting_;
    std::unique_ptr<TPageFurniture> furniture_;
    TCanvas* canvas0_ = nullptr;
    TPageRequest page_;

    // The working state of one call.
    int32_t pageno_ = 1;
    double ymm_ = 0;
    double leftmm_ = 0, topmm_ = 0, rightmm_ = 0, bottommm_ = 0;
    int32_t leftpx_ = 0, toppx_ = 0, rightpx_ = 0, bottompx_ = 0;
    double footermm_ = 0;
    double headermm_ = 0;
    int32_t autonr_ = 0;
    QSet<int32_t> usednumbers_;
    QSet<QString> usedmarkers_;
    int32_t maxnumpx_ = 0;
    double maxnummm_ = 0;
    int32_t maxpricepx_ = 0;
    double maxpricemm_ = 0;
    double lastneed_ = 0;
    // Keeping headings with their products: the category whose products are
    // being laid out (-1 between categories), whether its heading is due at
    // the top of the page that started, and the room the heading takes.
    bool keepWithNext_ = false;
    int category_ = -1;
    int lastCategory_ = -1; // the last category laid out
    // No product of the category is laid out yet: on its page stand only
    // its heading and free texts.
    bool underHeading_ = false;
    // The category laid out last had no product: with keep with next, it
    // has kept the next one with itself.
    bool keptByPrevious_ = false;
    bool headingDue_ = false;
    double headingRoomMM_ = 0;
    // The typesetting switches of the menu.
    bool fittingNames_ = false;
    bool alignedColumns_ = false;
    int32_t maxfractionpx_ = 0; // widest price part from its separator on
    int32_t leaderEndPx_ = 0;
    std::function<PageStart(int)> startPage_; // set during a pass over every page
    bool stopped_ = false;                    // the caller of the pass stopped it
    bool quit_ = false;                       // … and ended it
};

// One call of the layout for `page`.
bool PaintToCanvas(MenuDocument& doc, const TLayoutView& view, TCanvas& canvas,
                   const TPageRequest& page);
// One call of the layout that draws every page (see TMenuLayout::PaintAllPages).
// `breaks`, when given, are the line breaks that CountPages kept for the same
// menu and paper.
int PaintAllPages(MenuDocument& doc, const TLayoutView& view, TCanvas& canvas,
                  const TPageRequest& page, const std::function<bool(int)>& startPage,
                  const QList<TBrokenLine>* breaks = nullptr);
// The number of pages of the menu laid out for `page` (its size in
// millimetres decides; nothing is drawn). With `limit`, the count ends as
// soon as it passes the limit (limit + 1 then). `keep`, when given, receives
// the line breaks for PaintAllPages.
int CountPages(MenuDocument& doc, const TLayoutView& view, const TPageRequest& page,
               int limit = std::numeric_limits<int>::max(), QList<TBrokenLine>* keep = nullptr);
