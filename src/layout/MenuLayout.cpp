#include "layout/MenuLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <QLocale>

#include "foundation/NamedSettings.h"
#include "foundation/Texts.h"

TMenuLayout::TMenuLayout(MenuDocument& doc, const TLayoutView& view)
    : TMenuLayout(doc, view, std::make_unique<TTextFitting>()) {}

TMenuLayout::TMenuLayout(MenuDocument& doc, const TLayoutView& view,
                         std::unique_ptr<TTextFitting> fitting)
    : doc_(doc), view_(view), fitting_(std::move(fitting)) {}

TMenuLayout::~TMenuLayout() = default;

TTextFitting& TMenuLayout::BeginMeasuring(TCanvas& canvas, int dpi, FontRole role) {
    canvas0_ = &canvas;
    page_.dpi = dpi;
    fitting_->Begin(canvas, dpi, page_.zoomedvalue, MaxFontPoints());
    SelectFont(role);
    return *fitting_;
}

std::unique_ptr<TPageFurniture> TMenuLayout::MakeFurniture(const MenuDocument& doc,
                                                           TTextFitting& fitting) {
    return std::make_unique<TPageFurniture>(doc, fitting);
}

void TMenuLayout::SelectFont(FontRole role) {
    fitting_->SelectFont(role, doc_.font(role));
}

int TMenuLayout::NextFreeNumber() {
    do
        ++autonr_;
    while (usednumbers_.contains(autonr_));
    return autonr_;
}

int TMenuLayout::P(double mm) const {
    return RoundHalfEven(mm / MMPerInch * page_.dpi * page_.zoomedvalue / 100);
}

int TMenuLayout::MaxFontPoints() const {
    return std::max(TruncToInt(page_.heightmm / MMPerInch * 72), 1);
}

void TMenuLayout::ClampMargins() {
    // A margin lies on the page, and two opposite margins leave at least a
    // quarter of the page between them.
    auto clampPair = [](double& a, double& b, double extent) {
        extent = std::max(extent, 0.0);
        a = std::isnan(a) ? 0 : std::clamp(a, 0.0, extent);
        b = std::isnan(b) ? 0 : std::clamp(b, 0.0, extent);
        const double most = extent * MaxMarginShare;
        if (a + b > most) {
            const double scale = most / (a + b);
            a *= scale;
            b *= scale;
        }
    };
    clampPair(leftmm_, rightmm_, page_.widthmm);
    clampPair(topmm_, bottommm_, page_.heightmm);
}

int TMenuLayout::MarginPx(double mm) const {
    return TruncToInt(page_.zoomedvalue * (mm / MMPerInch * page_.dpi) / 100);
}

void TMenuLayout::CollectUsedMarkers(const QString& name) {
    for (const QString& token : TPageFurniture::MarkerTokens(name))
        usedmarkers_.insert(token);
}

void TMenuLayout::DrawPageFurniture() {
    const TPageRoom room = furniture_->DrawPageFurniture(OnPage());
    footermm_ = room.footermm;
    headermm_ = room.headermm;
}

void TMenuLayout::NewPage() {
    ymm_ = topmm_ + headermm_;
    AdvancePage();
    DrawPageFurniture();
}

void TMenuLayout::DrawLines(const QString& text, double width, int x, double lineHeight) {
    for (const QString& line : SplitLines(text)) {
        if (quit_)
            return;
        for (const QString& piece : fitting_->BreakLine(line, width)) {
            RepeatHeading();
            if (OnPage())
                canvas0_->TextOut(x, P(ymm_), piece);
            ymm_ += lineHeight;
            if (LimitMM() < ymm_) {
                // The text goes on one line below the top of the next page.
                AdvancePage();
                if (quit_)
                    return;
                DrawPageFurniture();
                ymm_ = topmm_ + headermm_ + lineHeight;
            }
        }
    }
}

void TMenuLayout::AdvancePage() {
    ++pageno_;
    // A category that goes on over the page gets its heading again there.
    headingDue_ = keepWithNext_ && category_ >= 0;
    // The start of a page draws the frame over the page before.
    if (doc_.flag(FlagSetting::Frame) && page_.seiteedvalue == pageno_ - 1)
        furniture_->DrawFrame();
    if (startPage_)
        OfferPage();
}

void TMenuLayout::OfferPage() {
    const PageStart what = stopped_ ? PageStart::Stop : startPage_(pageno_);
    stopped_ = what == PageStart::Stop || what == PageStart::Quit;
    quit_ = quit_ || what == PageStart::Quit;
    // A page that is not drawn never equals the page number.
    page_.seiteedvalue = what == PageStart::Draw ? pageno_ : -1;
}

// --- the call -----------------------------------------------------------------------

int TMenuLayout::PaintPages(TCanvas& canvas, const TPageRequest& page,
                            const std::function<PageStart(int)>& startPage) {
    startPage_ = startPage;
    stopped_ = false;
    quit_ = false;
    PaintToCanvas(canvas, page);
    startPage_ = nullptr;
    return stopped_ ? -pageno_ : pageno_;
}

int TMenuLayout::PaintAllPages(TCanvas& canvas, const TPageRequest& page,
                               const std::function<bool(int)>& startPage) {
    return PaintPages(canvas, page, [&](int n) {
        return n == 1 || startPage(n) ? PageStart::Draw : PageStart::Stop;
    });
}

QString TMenuLayout::NumberText(int32_t number) {
    const int32_t shown = number != 0 ? number : NextFreeNumber();
    return QString::number(shown) + QStringLiteral(". ");
}

bool TMenuLayout::PaintToCanvas(TCanvas& canvas, const TPageRequest& page) {
    canvas0_ = &canvas;
    page_ = page;
    keepWithNext_ = SwitchOn(doc_, TypesetSwitch::KeepWithNext);
    fitting_->Begin(canvas, page_.dpi, page_.zoomedvalue, MaxFontPoints());
    canvas0_->SetPageSize(QSize(page_.width, page_.height));
    pageno_ = 1;
    if (startPage_)
        OfferPage();

    // 1. Every explicit number of the menu.
    for (int i = 0; i < doc_.categoryCount(); ++i) {
        TDynaArray* prods = doc_.products(i);
        prods->First();
        while (prods->WhileNext())
            if (doc_.aprod()->number != 0)
                usednumbers_.insert(doc_.aprod()->number);
    }
    // 2. The white page (in a pass over every page, only under page 1).
    if (!page_.printit && (!startPage_ || OnPage())) {
        canvas0_->SetBrush(Qt::white);
        canvas0_->SetPen(Qt::black, 1);
        canvas0_->Rectangle(0, 0, page_.width, page_.height);
    }
    // 3. Margins.
    leftmm_ = doc_.number(NumberSetting::LeftMargin);
    topmm_ = doc_.number(NumberSetting::TopMargin);
    rightmm_ = doc_.number(NumberSetting::RightMargin);
    bottommm_ = doc_.number(NumberSetting::BottomMargin);
    ClampMargins();
    leftpx_ = MarginPx(leftmm_);
    toppx_ = MarginPx(topmm_);
    rightpx_ = MarginPx(rightmm_);
    bottompx_ = MarginPx(bottommm_);
    // 4, 5. Markers, then the furniture of page 1.
    pageno_ = 1;
    for (int i = 0; i < doc_.categoryCount(); ++i) {
        TDynaArray* prods = doc_.products(i);
        prods->First();
        while (prods->WhileNext())
            CollectUsedMarkers(TextOf(doc_.aprod()->name));
    }
    if (!furniture_)
        furniture_ = MakeFurniture(doc_, *fitting_);
    furniture_->Begin({canvas0_, page_.dpi, page_.width, page_.height, page_.zoomedvalue, leftpx_,
                       toppx_, rightpx_, bottompx_, view_.texture, &usedmarkers_});
    DrawPageFurniture();
    // 6, 7. Heading.
    SelectFont(FontRole::Heading);
    ymm_ = topmm_ + headermm_;
    const QString caption = doc_.text(TextSetting::Heading);
    if (!caption.isEmpty()) {
        if (OnPage()) {
            int x = P(leftmm_);
            if (doc_.flag(FlagSetting::HeadingCentred))
                x = ((page_.width - leftpx_ - rightpx_ - canvas0_->TextWidth(caption)) / 2) +
                    leftpx_;
            canvas0_->TextOut(x, P(ymm_), caption);
        }
        ymm_ += 2 * fitting_->TextHeightMM(QStringLiteral(" "));
    }
    // 8. Column widths over the whole menu.
    MeasureColumns();
    // 9, 10. The categories.
    autonr_ = 0;
    lastneed_ = 0;
    if (view_.onlySelected && view_.selectedCategory >= 0 &&
        view_.selectedCategory < doc_.categoryCount()) {
        LayoutCategory(view_.selectedCategory, true);
    } else {
        for (int i = 0; i < doc_.categoryCount() && !quit_; ++i)
            LayoutCategory(i, i == 0);
    }
    // 11. A page beyond the last gets the frame that every page start draws.
    if (!startPage_ && pageno_ < page_.seiteedvalue && doc_.flag(FlagSetting::Frame))
        furniture_->DrawFrame();
    return pageno_ > page_.seiteedvalue;
}

void TMenuLayout::MeasureColumns() {
    autonr_ = 0;
    for (int i = 0; i < doc_.categoryCount(); ++i) {
        TDynaArray* prods = doc_.products(i);
        prods->First();
        while (prods->WhileNext()) {
            const TProduktRec& p = *doc_.aprod();
            SelectFont(FontRole::ProductName);
            const QString num = NumberText(p.number);
            maxnumpx_ = std::max(maxnumpx_, canvas0_->TextWidth(num));
            maxnummm_ = std::max(maxnummm_, fitting_->TextWidthMM(num));
            SelectFont(FontRole::Price);
            if (p.price > 0) {
                const QString price = QStringLiteral("    ") + CardPrice(doc_, p.price);
                maxpricepx_ = std::max(maxpricepx_, canvas0_->TextWidth(price));
                maxpricemm_ = std::max(maxpricemm_, fitting_->TextWidthMM(price));
            }
        }
    }
}

void TMenuLayout::LayoutCategory(int index, bool first) {
    category_ = -1;
    // Kept with what follows it, the heading goes to the next page when
    // that does not fit below it; what no page holds breaks as it always
    // did.
    const double kept = keepWithNext_ ? KeptWithHeadingMM(index) : -1;
    if (kept >= 0 && topmm_ + headermm_ + kept <= LimitMM()) {
        if (LimitMM() < ymm_ + kept)
            NewPage();
        else if (doc_.flag(FlagSetting::NewPagePerCategory) && !first)
            NewPage();
    } else if (LimitMM() < ymm_ + 2 * lastneed_) {
        NewPage();
    } else if (doc_.flag(FlagSetting::NewPagePerCategory) && !first) {
        NewPage();
    }

    ymm_ += DrawCategoryHeading(index, ymm_, false);
    category_ = index;

    TDynaArray* prods = doc_.products(index);
    for (uint32_t j = 0; j < prods->count() && !quit_; ++j) {
        const TProduktRec& p = *static_cast<const TProduktRec*>(prods->GetObject(j));
        if (p.price < 0)
            LayoutFreeText(p);
        else
            LayoutProduct(p);
    }
    category_ = -1;
    headingDue_ = false;
    ymm_ += fitting_->TextHeightMM(QStringLiteral(" "));
}

double TMenuLayout::DrawCategoryHeading(int index, double y, bool continued) {
    SelectFont(FontRole::CategoryName);
    if (OnPage()) {
        QString name = doc_.categoryName(index);
        if (doc_.flag(FlagSetting::CategoryCapitals))
            name = QLocale().toUpper(name);
        if (continued)
            name += u' ' + TranslateText(QStringLiteral("(Fortsetzung)"));
        const int x = doc_.flag(FlagSetting::CategoryHeadingCentred)
                          ? (page_.width - canvas0_->TextWidth(name)) / 2
                          : P(leftmm_);
        canvas0_->TextOut(x, P(y), name);
    }
    headingRoomMM_ = 2 * fitting_->TextHeightMM(QStringLiteral(" "));
    return headingRoomMM_;
}

void TMenuLayout::RepeatHeading() {
    if (!headingDue_)
        return;
    headingDue_ = false;
    // Nothing of the page is laid out yet: the heading takes its top, in
    // its own font, and pushes down what follows; the caller's font stays
    // on the canvas.
    const TCanvasFont saved = canvas0_->Font();
    const double savedBase = fitting_->BaseSize();
    ymm_ += DrawCategoryHeading(category_, topmm_ + headermm_, true);
    canvas0_->SetFont(saved);
    fitting_->SetBaseSize(savedBase);
}

double TMenuLayout::KeptWithHeadingMM(int index) {
    SelectFont(FontRole::CategoryName);
    double need = 2 * fitting_->TextHeightMM(QStringLiteral(" "));
    TDynaArray* prods = doc_.products(index);
    for (uint32_t j = 0; j < prods->count(); ++j) {
        const TProduktRec& p = *static_cast<const TProduktRec*>(prods->GetObject(j));
        if (p.price >= 0) {
            // The room that the product's own break test asks for.
            SelectFont(FontRole::ProductName);
            const double h = fitting_->TextHeightMM(QStringLiteral(" "));
            return need + (TextOf(p.description).isEmpty() ? 1.5 * h : 3 * h);
        }
        // A free text: its lines as LayoutFreeText breaks them, and the half
        // line after them.
        SelectFont(FontRole::FreeText);
        const double fh = fitting_->TextHeightMM(QStringLiteral(" "));
        qsizetype pieces = 0;
        for (const QString& line : SplitLines(TextOf(p.description)))
            pieces += fitting_->BreakLine(line, FreeTextWidthMM()).size();
        need += double(pieces) * fh + 0.5 * fh;
    }
    return need;
}

void TMenuLayout::LayoutProduct(const TProduktRec& p) {
    const QString name = TextOf(p.name);
    const QString description = TextOf(p.description);
    const QString quantity = TextOf(p.quantity);

    // 1, 2. Room for the product line (and the first description line).
    SelectFont(FontRole::ProductName);
    const double h = fitting_->TextHeightMM(QStringLiteral(" "));
    const double step = description.isEmpty() ? 1.5 * h : 2 * h;
    lastneed_ = description.isEmpty() ? step : step + h;
    if (LimitMM() < ymm_ + lastneed_ + DueHeadingMM())
        NewPage();
    RepeatHeading();
    const int y = P(ymm_);

    // 3, 4. Number and name.
    double nameEnd;
    if (p.number >= 0) {
        const QString num = NumberText(p.number);
        if (OnPage()) {
            canvas0_->TextOut(P(leftmm_) + maxnumpx_ - canvas0_->TextWidth(num), y, num);
            canvas0_->TextOut(P(leftmm_) + maxnumpx_, y, name);
        }
        nameEnd = leftmm_ + maxnummm_ + fitting_->TextWidthMM(name + u' ');
    } else {
        if (OnPage())
            canvas0_->TextOut(P(leftmm_), y, name);
        nameEnd = leftmm_ + fitting_->TextWidthMM(name + u' ');
    }

    // 5. Price and quantity.
    SelectFont(FontRole::Price);
    double leaderEnd;
    const int right = page_.width - rightpx_;
    if (p.price == 0) {
        const QString price = QStringLiteral("    ") + GetMessageText(10);
        const int pw = canvas0_->TextWidth(price);
        if (OnPage()) {
            canvas0_->TextOut(right - pw, y, price);
            canvas0_->TextOut(right - pw - canvas0_->TextWidth(quantity), y, quantity);
        }
        leaderEnd = page_.widthmm - rightmm_ - fitting_->TextWidthMM(price) -
                    fitting_->TextWidthMM(quantity);
    } else {
        const QString price = CardPrice(doc_, p.price);
        if (OnPage()) {
            canvas0_->TextOut(right - canvas0_->TextWidth(price), y, price);
            canvas0_->TextOut(right - maxpricepx_ - canvas0_->TextWidth(quantity), y, quantity);
        }
        leaderEnd = page_.widthmm - rightmm_ - maxpricemm_ - fitting_->TextWidthMM(quantity);
    }

    // 6. Dot leader.
    SelectFont(FontRole::DotLeader);
    const double start = nameEnd + fitting_->TextWidthMM(QStringLiteral("."));
    const int dots = fitting_->DotCount(leaderEnd - start);
    if (!doc_.flag(FlagSetting::NoDotLeaders) && OnPage())
        canvas0_->TextOut(P(start), y, QString(dots, QLatin1Char('.')));

    // 7. Description.
    SelectFont(FontRole::Description);
    const double dh = fitting_->TextHeightMM(QStringLiteral(" "));
    if (!description.isEmpty()) {
        ymm_ += 1.5 * h;
        DrawLines(description, leaderEnd - leftmm_ - maxnummm_, P(leftmm_ + maxnummm_), dh);
        ymm_ -= dh;
    }
    // 8.
    ymm_ += step;
}

void TMenuLayout::LayoutFreeText(const TProduktRec& p) {
    SelectFont(FontRole::FreeText);
    const double fh = fitting_->TextHeightMM(QStringLiteral(" "));
    const QString description = TextOf(p.description);
    if (!description.isEmpty())
        DrawLines(description, FreeTextWidthMM(), P(leftmm_), fh);
    ymm_ += 0.5 * fh;
}

bool PaintToCanvas(MenuDocument& doc, const TLayoutView& view, TCanvas& canvas,
                   const TPageRequest& page) {
    TMenuLayout layout(doc, view);
    return layout.PaintToCanvas(canvas, page);
}

int PaintAllPages(MenuDocument& doc, const TLayoutView& view, TCanvas& canvas,
                  const TPageRequest& page, const std::function<bool(int)>& startPage,
                  const QList<TBrokenLine>* breaks) {
    TMenuLayout layout(doc, view);
    layout.Fitting().UseLineBreaks(breaks);
    return layout.PaintAllPages(canvas, page, startPage);
}

int CountPages(MenuDocument& doc, const TLayoutView& view, const TPageRequest& page, int limit,
               QList<TBrokenLine>* keep) {
    TNullCanvas canvas(page.dpi);
    TMenuLayout layout(doc, view);
    layout.Fitting().KeepLineBreaks(keep);
    const int pages = layout.PaintPages(canvas, page, [limit](int n) {
        return n > limit ? TMenuLayout::PageStart::Quit : TMenuLayout::PageStart::Skip;
    });
    return pages < 0 ? -pages : pages;
}
