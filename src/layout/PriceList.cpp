#include "layout/PriceList.h"

#include <algorithm>
#include <cmath>

#include <QLocale>

#include "foundation/NamedSettings.h"
#include "foundation/Texts.h"
#include "layout/MenuLayout.h"
#include "layout/TextFitting.h"
#include "layout/Units.h"

QString PriceListPrice(const MenuDocument& doc, double price) {
    if (price == 0)
        return GetMessageText(10);
    return CardPrice(doc, price);
}

namespace {

// Product `j` of `products`, read without moving the array's position.
const TProduktRec& productAt(const TDynaArray& products, uint32_t j) {
    return *reinterpret_cast<const TProduktRec*>(static_cast<const char*>(products.poi()) +
                                                 std::size_t(j) * products.size());
}

// One pass over the menu that draws the list page by page. Positions and
// widths are device pixels; y_ is the top of the next line.
class TPriceListLayout {
public:
    TPriceListLayout(const MenuDocument& doc, TCanvas& canvas, const TPageSetup& paper,
                     const std::function<bool(int)>& startPage)
        : doc_(doc), canvas_(canvas), paper_(paper), startPage_(startPage) {}

    int Run();

private:
    int Px(double mm) const { return TruncToInt(mm / MMPerInch * paper_.pdpi); }
    void SetMargins();
    void SelectFont(FontRole role);
    int LineHeight() const { return canvas_.TextHeight(QStringLiteral(" ")); }
    // `text` broken into lines no wider than `width` pixels in the current
    // font: at its own line breaks, after the last space that lets a line
    // fit, or between characters where a word alone is too wide. An empty
    // text is one empty line.
    QStringList Wrap(const QString& text, int width) const;
    // Starts the next page; false when the caller stopped the output.
    bool NewPage();
    // Makes room for `height` pixels below y_: a new page when they do not
    // fit on this one and it holds something already.
    bool Room(int height);
    void MeasureColumns();
    bool LayoutHeading();
    bool LayoutCategory(int index);
    bool LayoutProduct(const TProduktRec& p);

    const MenuDocument& doc_;
    TCanvas& canvas_;
    TPageSetup paper_;
    const std::function<bool(int)>& startPage_;

    int pageno_ = 1;
    bool stopped_ = false;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0; // the room inside the margins
    int maxPoints_ = 1;                               // no type is larger
    int y_ = 0;
    int pitch_ = 0; // one line of a product: the taller of its fonts
    int nameWidth_ = 1, quantityWidth_ = 0, priceWidth_ = 1;
    int quantityRight_ = 0; // quantities end here, prices at right_
};

void TPriceListLayout::SetMargins() {
    // Margins as the card takes them: on the page, and two opposite ones
    // leave at least a quarter of it between them.
    double left = doc_.number(NumberSetting::LeftMargin);
    double right = doc_.number(NumberSetting::RightMargin);
    double top = doc_.number(NumberSetting::TopMargin);
    double bottom = doc_.number(NumberSetting::BottomMargin);
    TMenuLayout::ClampMarginPair(left, right, paper_.WidthMM());
    TMenuLayout::ClampMarginPair(top, bottom, paper_.HeightMM());
    left_ = Px(left);
    top_ = Px(top);
    right_ = paper_.pw - Px(right);
    bottom_ = paper_.ph - Px(bottom);
    // A line of the largest type takes at most about two thirds of the room
    // between top and bottom margin, so that every line fits on a page.
    maxPoints_ = std::max(1, TruncToInt((bottom_ - top_) * 72.0 / paper_.pdpi / 2));
}

void TPriceListLayout::SelectFont(FontRole role) {
    canvas_.AssignFont(role, doc_.font(role));
    canvas_.SetFontSize(std::clamp(canvas_.FontSize(), 1, maxPoints_));
}

QStringList TPriceListLayout::Wrap(const QString& text, int width) const {
    QStringList pieces;
    for (const QString& line : SplitLines(text)) {
        const qsizetype size = line.size();
        qsizetype start = 0;
        while (start < size) {
            const qsizetype rest = size - start;
            auto fits = [&](qsizetype n) { return canvas_.TextWidth(line.mid(start, n)) <= width; };
            // The longest run from `start` that fits: doubling from a short
            // one, then halving between the last that fit and the first
            // that did not, so that a long text is measured piece by piece.
            qsizetype lo = 0;
            qsizetype hi = std::min<qsizetype>(64, rest);
            while (hi < rest && fits(hi)) {
                lo = hi;
                hi = std::min(hi * 2, rest);
            }
            if (hi == rest && fits(rest)) {
                pieces << line.mid(start);
                break;
            }
            while (hi - lo > 1) {
                const qsizetype mid = lo + (hi - lo) / 2;
                if (fits(mid))
                    lo = mid;
                else
                    hi = mid;
            }
            // Break after the last space that fits, else between characters
            // (at least one, never inside a surrogate pair).
            qsizetype cut = lo;
            qsizetype next = lo;
            const qsizetype space = QStringView(line).mid(start, lo + 1).lastIndexOf(u' ');
            if (space > 0) {
                cut = space;
                next = cut + 1;
            } else {
                if (cut == 0)
                    cut = 1;
                if (cut < rest && line.at(start + cut - 1).isHighSurrogate() &&
                    line.at(start + cut).isLowSurrogate())
                    cut += cut > 1 ? -1 : 1;
                next = cut;
            }
            QString piece = line.mid(start, cut);
            while (piece.endsWith(u' '))
                piece.chop(1);
            pieces << piece;
            start += next;
            while (start < size && line.at(start) == u' ')
                ++start;
        }
    }
    if (pieces.isEmpty())
        pieces << QString();
    return pieces;
}

bool TPriceListLayout::NewPage() {
    ++pageno_;
    if (!startPage_(pageno_)) {
        stopped_ = true;
        return false;
    }
    y_ = top_;
    return true;
}

bool TPriceListLayout::Room(int height) {
    if (y_ > top_ && y_ + height > bottom_)
        return NewPage();
    return true;
}

void TPriceListLayout::MeasureColumns() {
    const int width = right_ - left_;
    SelectFont(FontRole::ProductName);
    const int nameHeight = LineHeight();
    SelectFont(FontRole::Price);
    pitch_ = std::max({nameHeight, LineHeight(), 1});
    int widestPrice = 0;
    int widestQuantity = 0;
    for (int k = 0; k < doc_.categoryCount(); ++k) {
        const TDynaArray* products = doc_.products(k);
        for (uint32_t j = 0; j < products->count(); ++j) {
            const auto& p = productAt(*products, j);
            if (p.price < 0)
                continue;
            widestPrice = std::max(widestPrice, canvas_.TextWidth(PriceListPrice(doc_, p.price)));
            widestQuantity = std::max(widestQuantity, canvas_.TextWidth(TextOf(p.quantity)));
        }
    }
    // Quantity and price take at most a quarter of the width each; longer
    // ones are wrapped. The columns keep four spaces of the price font
    // between them (at least 2 mm, at most a sixteenth of the width).
    const int gap =
        std::min(std::max(canvas_.TextWidth(QStringLiteral("    ")), Px(2)), width / 16);
    priceWidth_ = std::clamp(widestPrice, 1, std::max(width / 4, 1));
    quantityWidth_ = std::min(widestQuantity, width / 4);
    quantityRight_ = right_ - priceWidth_ - gap;
    nameWidth_ =
        std::max(quantityRight_ - (quantityWidth_ > 0 ? quantityWidth_ + gap : 0) - left_, 1);
}

bool TPriceListLayout::LayoutHeading() {
    const QString heading = doc_.text(TextSetting::Heading);
    if (heading.isEmpty())
        return true;
    SelectFont(FontRole::Heading);
    const int h = LineHeight();
    const int width = right_ - left_;
    for (const QString& line : Wrap(heading, width)) {
        if (!Room(h))
            return false;
        const int x = doc_.flag(FlagSetting::HeadingCentred)
                          ? left_ + std::max((width - canvas_.TextWidth(line)) / 2, 0)
                          : left_;
        canvas_.TextOut(x, y_, line);
        y_ += h;
    }
    y_ += h / 2;
    return true;
}

bool TPriceListLayout::LayoutCategory(int index) {
    const TDynaArray* products = doc_.products(index);
    bool hasProducts = false;
    for (uint32_t j = 0; j < products->count() && !hasProducts; ++j)
        hasProducts = productAt(*products, j).price >= 0;

    SelectFont(FontRole::CategoryName);
    const int h = LineHeight();
    const int width = right_ - left_;
    QString name = doc_.categoryName(index);
    if (doc_.flag(FlagSetting::CategoryCapitals))
        name = QLocale().toUpper(name);
    const QStringList lines = Wrap(name, width);
    // A blank line before the name, except at the top of a page; the name
    // stays with the first line of its first product.
    const int need = int(lines.size()) * h + h / 2 + (hasProducts ? pitch_ : 0);
    if (y_ > top_) {
        if (y_ + h + need > bottom_) {
            if (!NewPage())
                return false;
        } else {
            y_ += h;
        }
    }
    for (const QString& line : lines) {
        if (!Room(h))
            return false;
        const int x = doc_.flag(FlagSetting::CategoryHeadingCentred)
                          ? left_ + std::max((width - canvas_.TextWidth(line)) / 2, 0)
                          : left_;
        canvas_.TextOut(x, y_, line);
        y_ += h;
    }
    y_ += h / 2;

    for (uint32_t j = 0; j < products->count(); ++j) {
        const auto& p = productAt(*products, j);
        // Free texts are no products.
        if (p.price >= 0 && !LayoutProduct(p))
            return false;
    }
    return true;
}

bool TPriceListLayout::LayoutProduct(const TProduktRec& p) {
    SelectFont(FontRole::ProductName);
    const QStringList names = Wrap(TextOf(p.name), nameWidth_);
    // The card writes quantities in the price font.
    SelectFont(FontRole::Price);
    const QString quantity = TextOf(p.quantity);
    const QStringList quantities =
        quantity.isEmpty() ? QStringList() : Wrap(quantity, quantityWidth_);
    const QStringList prices = Wrap(PriceListPrice(doc_, p.price), priceWidth_);
    const qsizetype lines = std::max({names.size(), quantities.size(), prices.size()});
    // The product on one page when it fits on one.
    if (!Room(int(std::min<qsizetype>(lines, bottom_ - top_)) * pitch_))
        return false;
    for (qsizetype i = 0; i < lines; ++i) {
        if (i > 0 && !Room(pitch_))
            return false;
        if (i < names.size()) {
            SelectFont(FontRole::ProductName);
            canvas_.TextOut(left_, y_, names.at(i));
        }
        SelectFont(FontRole::Price);
        if (i < quantities.size())
            canvas_.TextOut(quantityRight_ - canvas_.TextWidth(quantities.at(i)), y_,
                            quantities.at(i));
        if (i < prices.size())
            canvas_.TextOut(right_ - canvas_.TextWidth(prices.at(i)), y_, prices.at(i));
        y_ += pitch_;
    }
    y_ += pitch_ / 4;
    return true;
}

int TPriceListLayout::Run() {
    canvas_.SetFontPixelsPerInch(paper_.pdpi);
    canvas_.SetPageSize(QSize(paper_.pw, paper_.ph));
    SetMargins();
    y_ = top_;
    MeasureColumns();
    if (LayoutHeading())
        for (int k = 0; k < doc_.categoryCount(); ++k)
            if (!LayoutCategory(k))
                break;
    return stopped_ ? -pageno_ : pageno_;
}

} // namespace

int PaintPriceList(const MenuDocument& doc, TCanvas& canvas, const TPageSetup& paper,
                   const std::function<bool(int)>& startPage) {
    TPriceListLayout layout(doc, canvas, paper, startPage);
    return layout.Run();
}
