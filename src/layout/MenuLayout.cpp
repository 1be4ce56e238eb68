#include "layout/MenuLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <QLocale>

#include "foundation/NamedSettings.h"
#include "foundation/QrMatrix.h"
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

void TMenuLayout::ClampMarginPair(double& a, double& b, double extent) {
    extent = std::max(extent, 0.0);
    a = std::isnan(a) ? 0 : std::clamp(a, 0.0, extent);
    b = std::isnan(b) ? 0 : std::clamp(b, 0.0, extent);
    const double most = extent * MaxMarginShare;
    if (a + b > most) {
        const double scale = most / (a + b);
        a *= scale;
        b *= scale;
    }
}

void TMenuLayout::ClampMargins() {
    // A margin lies on the page, and two opposite margins leave at least a
    // quarter of the page between them.
    ClampMarginPair(leftmm_, rightmm_, page_.widthmm);
    ClampMarginPair(topmm_, bottommm_, page_.heightmm);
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
            if (fittingNames_ && LimitMM() < ymm_ + lineHeight && ymm_ > topmm_ + headermm_) {
                // A line that would reach into the footer starts the next page.
                NewPage();
                if (quit_)
                    return;
            }
            RepeatHeading();
            if (OnPage())
                canvas0_->TextOut(x, P(ymm_), piece);
            ymm_ += lineHeight;
            if (!fittingNames_ && LimitMM() < ymm_) {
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
    fittingNames_ = SwitchOn(doc_, TypesetSwitch::FittingNames);
    alignedColumns_ = SwitchOn(doc_, TypesetSwitch::AlignedColumns);
    fitting_->SetHyphenator(SwitchOn(doc_, TypesetSwitch::Hyphenation)
                                ? std::function<const THyphenator&()>(&THyphenator::German)
                                : nullptr);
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
                       toppx_, rightpx_, bottompx_, view_.texture, &usedmarkers_,
                       page_.widthmm - leftmm_ - rightmm_});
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
        lastCategory_ = view_.selectedCategory;
        LayoutCategory(view_.selectedCategory, true);
    } else {
        lastCategory_ = doc_.categoryCount() - 1;
        for (int i = 0; i < doc_.categoryCount() && !quit_; ++i)
            LayoutCategory(i, i == 0);
    }
    if (!quit_)
        PlaceQrCode();
    // 11. A page beyond the last gets the frame that every page start draws.
    if (!startPage_ && pageno_ < page_.seiteedvalue && doc_.flag(FlagSetting::Frame))
        furniture_->DrawFrame();
    return pageno_ > page_.seiteedvalue;
}

void TMenuLayout::MeasureColumns() {
    autonr_ = 0;
    int32_t digitspx = 0;
    int32_t wholepx = 0; // of a price with its four spaces, up to its separator
    double digitsmm = 0;
    double wholemm = 0;
    double fractionmm = 0;
    for (int i = 0; i < doc_.categoryCount(); ++i) {
        TDynaArray* prods = doc_.products(i);
        prods->First();
        while (prods->WhileNext()) {
            const TProduktRec& p = *doc_.aprod();
            SelectFont(FontRole::ProductName);
            const QString num = NumberText(p.number);
            maxnumpx_ = std::max(maxnumpx_, canvas0_->TextWidth(num));
            maxnummm_ = std::max(maxnummm_, fitting_->TextWidthMM(num));
            if (alignedColumns_) {
                const QString digits = num.chopped(2);
                digitspx = std::max(digitspx, canvas0_->TextWidth(digits));
                digitsmm = std::max(digitsmm, fitting_->TextWidthMM(digits));
            }
            SelectFont(FontRole::Price);
            if (p.price > 0) {
                const QString price = QStringLiteral("    ") + CardPrice(doc_, p.price);
                maxpricepx_ = std::max(maxpricepx_, canvas0_->TextWidth(price));
                maxpricemm_ = std::max(maxpricemm_, fitting_->TextWidthMM(price));
                if (const qsizetype sep = alignedColumns_ ? SeparatorAt(price) : -1; sep >= 0) {
                    wholepx = std::max(wholepx, canvas0_->TextWidth(price.left(sep)));
                    wholemm = std::max(wholemm, fitting_->TextWidthMM(price.left(sep)));
                    maxfractionpx_ = std::max(maxfractionpx_, canvas0_->TextWidth(price.mid(sep)));
                    fractionmm = std::max(fractionmm, fitting_->TextWidthMM(price.mid(sep)));
                }
            }
        }
    }
    if (alignedColumns_) {
        // The columns hold the widest digits and the widest parts of the
        // prices before and after the separator, also when they come from
        // different entries.
        SelectFont(FontRole::ProductName);
        const QString period = QStringLiteral(". ");
        maxnumpx_ = std::max(maxnumpx_, digitspx + canvas0_->TextWidth(period));
        maxnummm_ = std::max(maxnummm_, digitsmm + fitting_->TextWidthMM(period));
        maxpricepx_ = std::max(maxpricepx_, wholepx + maxfractionpx_);
        maxpricemm_ = std::max(maxpricemm_, wholemm + fractionmm);
    }
}

void TMenuLayout::LayoutCategory(int index, bool first) {
    category_ = -1;
    // Kept with what follows it, the heading goes to the next page when
    // that does not fit below it; what no page holds breaks as it always
    // did.
    // A first product taller than a page goes on over the page from below
    // the heading: the heading goes where the product's first line fits.
    double least = -1;
    double kept = keepWithNext_ ? KeptWithHeadingMM(index, &least) : -1;
    if (topmm_ + headermm_ + kept > LimitMM())
        kept = least;
    if (kept >= 0 && topmm_ + headermm_ + kept <= LimitMM()) {
        // Without fitting names a description's lines below its first are
        // drawn wherever they fall: the heading keeps the room it always
        // kept above the foot as well.
        // (Not below a category without products, which has kept this one
        // with itself.)
        if (LimitMM() < ymm_ + kept ||
            (!fittingNames_ && !keptByPrevious_ && LimitMM() < ymm_ + 2 * lastneed_))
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
    underHeading_ = keepWithNext_;

    TDynaArray* prods = doc_.products(index);
    keptByPrevious_ = keepWithNext_;
    for (uint32_t j = 0; j < prods->count() && !quit_; ++j) {
        const TProduktRec& p = *static_cast<const TProduktRec*>(prods->GetObject(j));
        if (p.price < 0) {
            LayoutFreeText(p);
        } else {
            LayoutProduct(p);
            keptByPrevious_ = false;
        }
    }
    category_ = -1;
    headingDue_ = false;
    underHeading_ = false;
    ymm_ += fitting_->TextHeightMM(QStringLiteral(" "));
}

double TMenuLayout::DrawCategoryHeading(int index, double y, bool continued) {
    SelectFont(FontRole::CategoryName);
    if (OnPage()) {
        QString name = doc_.categoryName(index);
        if (doc_.flag(FlagSetting::CategoryCapitals))
            name = QLocale().toUpper(name);
        // The note goes after the name while both fit between the margins.
        if (continued) {
            const QString noted = name + u' ' + TranslateText(QStringLiteral("(Fortsetzung)"));
            if (fitting_->TextWidthMM(noted) <= page_.widthmm - leftmm_ - rightmm_)
                name = noted;
        }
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

double TMenuLayout::KeptWithHeadingMM(int index, double* least) {
    bool product = false;
    const double own = HeadingBlockMM(index, least, &product);
    // No product: the heading (and its free texts) goes with the next
    // category's heading and first product, unless it ends the menu or the
    // next category starts a page of its own; so does a run of categories
    // without products, down to the first product. A run that no page holds
    // breaks as it always did (looked at only as far as a page reaches).
    double need = own;
    for (int k = index;
         !product && k < lastCategory_ && !doc_.flag(FlagSetting::NewPagePerCategory); ++k) {
        // The line after the category, in the font selected last.
        SelectFont(doc_.products(k)->count() == 0 ? FontRole::CategoryName : FontRole::FreeText);
        need += fitting_->TextHeightMM(QStringLiteral(" "));
        need += HeadingBlockMM(k + 1, nullptr, &product);
        if (topmm_ + headermm_ + need > LimitMM())
            return own;
    }
    return need;
}

double TMenuLayout::HeadingBlockMM(int index, double* least, bool* product) {
    *product = false;
    SelectFont(FontRole::CategoryName);
    double need = 2 * fitting_->TextHeightMM(QStringLiteral(" "));
    TDynaArray* prods = doc_.products(index);
    for (uint32_t j = 0; j < prods->count(); ++j) {
        const TProduktRec& p = *static_cast<const TProduktRec*>(prods->GetObject(j));
        if (p.price >= 0) {
            // The room that the product's own break test asks for.
            SelectFont(FontRole::ProductName);
            const double h = fitting_->TextHeightMM(QStringLiteral(" "));
            double leaderEnd = 0;
            double descriptionWidth = 0;
            const qsizetype nameLines = NameLines(p, leaderEnd, descriptionWidth).size();
            if (least)
                *least = need + 1.5 * h;
            *product = true;
            return need + (TextOf(p.description).isEmpty() ? 1.5 * h : 3 * h) +
                   double(nameLines - 1) * h;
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
    const QString description = TextOf(p.description);
    const QString quantity = TextOf(p.quantity);

    // 1, 2. Room for the product line (and the first description line).
    SelectFont(FontRole::ProductName);
    const double h = fitting_->TextHeightMM(QStringLiteral(" "));
    const double step = description.isEmpty() ? 1.5 * h : 2 * h;
    lastneed_ = description.isEmpty() ? step : step + h;
    const double nameStart = p.number >= 0 ? leftmm_ + maxnummm_ : leftmm_;
    double leaderEnd = 0;
    double descriptionWidth = 0;
    const QStringList nameLines = NameLines(p, leaderEnd, descriptionWidth);
    lastneed_ += double(nameLines.size() - 1) * h;
    // The category's first product does not leave its heading (and free
    // texts) alone at the foot of the page: when its first line fits, it
    // starts there and goes on over the page. Only names that fit break their
    // lines over the page; without them, the product breaks as it always did.
    if (LimitMM() < ymm_ + lastneed_ + DueHeadingMM() &&
        !(underHeading_ && fittingNames_ && ymm_ + DueHeadingMM() + 1.5 * h <= LimitMM()))
        NewPage();
    underHeading_ = false;
    RepeatHeading();
    int y = P(ymm_);

    // 3, 4. Number and name.
    const int nameX = p.number >= 0 ? P(leftmm_) + maxnumpx_ : P(leftmm_);
    if (p.number >= 0) {
        const QString num = NumberText(p.number);
        if (OnPage()) {
            const int x = alignedColumns_ ? nameX - canvas0_->TextWidth(QStringLiteral(". ")) -
                                                canvas0_->TextWidth(num.chopped(2))
                                          : nameX - canvas0_->TextWidth(num);
            canvas0_->TextOut(x, y, num);
        }
    }
    for (qsizetype k = 0; k < nameLines.size() && !quit_; ++k) {
        if (k > 0) {
            // A name too long for the rest of the page goes on on the next.
            if (LimitMM() < ymm_ + 2 * h) {
                NewPage();
                RepeatHeading();
            } else {
                ymm_ += h;
            }
            y = P(ymm_);
        }
        if (OnPage() && (k == 0 || !nameLines.at(k).isEmpty()))
            canvas0_->TextOut(nameX, y, nameLines.at(k));
    }
    const double nameEnd = nameStart + fitting_->TextWidthMM(nameLines.last() + u' ');

    // 5. Price and quantity.
    if (const double measured = PriceAndQuantity(p, quantity, y); !fittingNames_)
        leaderEnd = measured;
    if (!fittingNames_)
        descriptionWidth = leaderEnd - leftmm_ - maxnummm_;

    // 6. Dot leader.
    SelectFont(FontRole::DotLeader);
    const double dot = fitting_->TextWidthMM(QStringLiteral("."));
    const double start = nameEnd + dot;
    const int dots = fitting_->DotCount(leaderEnd - (alignedColumns_ ? dot : 0) - start);
    if (!doc_.flag(FlagSetting::NoDotLeaders) && OnPage() && (!fittingNames_ || dots >= 3)) {
        const QString leader(dots, QLatin1Char('.'));
        // Aligned leaders end one dot before the quantity or price column
        // (and never start before the name ends).
        const int x =
            alignedColumns_
                ? std::max(P(start), leaderEndPx_ - canvas0_->TextWidth(QStringLiteral(".")) -
                                         canvas0_->TextWidth(leader))
                : P(start);
        canvas0_->TextOut(x, y, leader);
    }

    // 7. Description.
    SelectFont(FontRole::Description);
    const double dh = fitting_->TextHeightMM(QStringLiteral(" "));
    if (!description.isEmpty()) {
        ymm_ += 1.5 * h;
        DrawLines(description, descriptionWidth, P(leftmm_ + maxnummm_), dh);
        ymm_ -= dh;
    }
    // 8.
    ymm_ += step;
}

QStringList TMenuLayout::NameLines(const TProduktRec& p, double& leaderEnd,
                                   double& descriptionWidth) {
    QStringList lines{TextOf(p.name)};
    if (fittingNames_) {
        leaderEnd = PriceAndQuantity(p, TextOf(p.quantity), -1);
        SelectFont(FontRole::ProductName);
        descriptionWidth = FitName(lines, p.number >= 0 ? leftmm_ + maxnummm_ : leftmm_, leaderEnd);
    }
    return lines;
}

double TMenuLayout::PriceAndQuantity(const TProduktRec& p, const QString& quantity, int y) {
    SelectFont(FontRole::Price);
    // Pixels only for drawing; the leader end only when names that fit have
    // not measured it before.
    const bool draw = y >= 0 && OnPage();
    const bool measure = y < 0 || !fittingNames_;
    const int right = page_.width - rightpx_;
    if (p.price == 0) {
        const QString price = QStringLiteral("    ") + GetMessageText(10);
        if (draw) {
            const int pw = canvas0_->TextWidth(price);
            leaderEndPx_ = right - pw - canvas0_->TextWidth(quantity);
            canvas0_->TextOut(right - pw, y, price);
            canvas0_->TextOut(leaderEndPx_, y, quantity);
        }
        return measure ? page_.widthmm - rightmm_ - fitting_->TextWidthMM(price) -
                             fitting_->TextWidthMM(quantity)
                       : 0;
    }
    const QString price = CardPrice(doc_, p.price);
    if (draw) {
        leaderEndPx_ = right - maxpricepx_ - canvas0_->TextWidth(quantity);
        int x = right - canvas0_->TextWidth(price);
        // Aligned prices put their decimal separators into one column.
        if (const qsizetype sep = alignedColumns_ ? SeparatorAt(price) : -1; sep >= 0)
            x = right - maxfractionpx_ - canvas0_->TextWidth(price.left(sep));
        canvas0_->TextOut(x, y, price);
        canvas0_->TextOut(leaderEndPx_, y, quantity);
    }
    return measure ? page_.widthmm - rightmm_ - maxpricemm_ - fitting_->TextWidthMM(quantity) : 0;
}

qsizetype TMenuLayout::SeparatorAt(const QString& price) {
    // The price's digits end before the space that precedes the currency;
    // two decimals and a separator that is no digit before them.
    qsizetype digits = 0;
    while (digits < price.size() && price.at(digits) == u' ')
        ++digits;
    qsizetype end = price.indexOf(u' ', digits);
    if (end < 0)
        end = price.size();
    const qsizetype sep = end - 3;
    if (sep <= digits || price.at(sep).isDigit() || !price.at(end - 1).isDigit() ||
        !price.at(end - 2).isDigit())
        return -1;
    return sep;
}

double TMenuLayout::FitName(QStringList& lines, double start, double leaderEnd) {
    // The font of the name is on the canvas. A name that reaches the
    // quantity or price breaks within its column; when quantity and price
    // leave the name less than half of the line, they get a line of their
    // own below it.
    const double full = page_.widthmm - rightmm_ - start;
    const double column = leaderEnd - start;
    const bool ownLine = column < full / 2;
    const double descriptionWidth =
        (ownLine ? page_.widthmm - rightmm_ : leaderEnd) - leftmm_ - maxnummm_;
    QString name = lines.first();
    if (fitting_->TextWidthMM(name + u' ') <= column)
        return descriptionWidth;
    // The markers in parentheses stay together.
    int depth = 0;
    for (QChar& c : name) {
        if (c == u'(')
            ++depth;
        else if (c == u')')
            depth = std::max(depth - 1, 0);
        else if (c == u' ' && depth > 0)
            c = QChar(0xA0);
    }
    const double room = ownLine ? full : column - fitting_->TextWidthMM(QStringLiteral(" "));
    lines = fitting_->WrapLines(name, room);
    for (QString& line : lines)
        line.replace(QChar(0xA0), u' ');
    if (ownLine)
        lines.append(QString());
    return descriptionWidth;
}

void TMenuLayout::LayoutFreeText(const TProduktRec& p) {
    SelectFont(FontRole::FreeText);
    const double fh = fitting_->TextHeightMM(QStringLiteral(" "));
    const QString description = TextOf(p.description);
    const int32_t page = pageno_;
    if (!description.isEmpty())
        DrawLines(description, FreeTextWidthMM(), P(leftmm_), fh);
    // A free text that went on over the page stands there below the
    // repeated heading alone: the next product keeps to them as to a
    // heading.
    if (pageno_ != page && category_ >= 0)
        underHeading_ = keepWithNext_;
    ymm_ += 0.5 * fh;
}

void TMenuLayout::PlaceQrCode() {
    if (!QrCodeOnCard(doc_))
        return;
    const TQrMatrix code = TQrMatrix::Encode(MenuWebAddress(doc_).toUtf8());
    if (code.isNull())
        return;
    const int modules = code.size() + 2 * TQrMatrix::QuietZone;
    const double side = std::max(QrCodeSideMM, modules * QrModuleMinMM);
    const double right = page_.widthmm - rightmm_;
    const double left = right - side;
    // The room of a page below its header (the same on every page).
    if (left < leftmm_ || topmm_ + headermm_ + side + QrCodeGapMM > LimitMM())
        return;
    // Below the content of the last page, which runs across the whole width.
    if (LimitMM() < ymm_ + side + QrCodeGapMM) {
        NewPage();
        if (quit_)
            return;
    }
    if (!OnPage())
        return;
    const double top = LimitMM() - QrCodeGapMM - side;
    const double module = side / modules;
    // Module edges in pixels: neighbouring modules meet without a gap.
    QList<int> xs(modules + 1), ys(modules + 1);
    for (int i = 0; i <= modules; ++i) {
        xs[i] = P(left + i * module);
        ys[i] = P(top + i * module);
    }
    // White under the quiet zone (a texture would hide it), then the dark
    // modules, a row's neighbours as one rectangle: sharp edges on every
    // device.
    canvas0_->SetPen(Qt::white, 0);
    canvas0_->SetBrush(Qt::white);
    canvas0_->Rectangle(xs[0], ys[0], xs[modules], ys[modules]);
    canvas0_->SetPen(Qt::black, 0);
    canvas0_->SetBrush(Qt::black);
    const int q = TQrMatrix::QuietZone;
    for (int y = 0; y < code.size(); ++y)
        for (int x = 0; x < code.size();) {
            if (!code.dark(x, y)) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < code.size() && code.dark(end, y))
                ++end;
            canvas0_->Rectangle(xs[q + x], ys[q + y], xs[q + end], ys[q + y + 1]);
            x = end;
        }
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
