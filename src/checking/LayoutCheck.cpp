#include "checking/LayoutCheck.h"

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

#include "foundation/MenuDocument.h"
#include "foundation/Texts.h"
#include "layout/MenuLayout.h"
#include "layout/PageSetup.h"
#include "layout/Units.h"

namespace {

// Edges of a box, the right and bottom ones exclusive.
int Left(const QRect& r) {
    return r.x();
}
int Top(const QRect& r) {
    return r.y();
}
int Right(const QRect& r) {
    return r.x() + r.width();
}
int Bottom(const QRect& r) {
    return r.y() + r.height();
}

bool IsSpace(QChar c) {
    return c.isSpace();
}

// A text without its white space: names and free texts are compared so,
// whatever the lines they were broken into.
QString Squeezed(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (const QChar c : text)
        if (!IsSpace(c))
            s += c;
    return s;
}

bool IsHyphen(QChar c) {
    return c == u'-' || c == QChar(0x2010) || c == QChar(0x00AD);
}

// "12. " and the like: the number before a product name.
const QRegularExpression& NumberPrefix() {
    static const QRegularExpression re(QStringLiteral(R"(^-?\d+\.)"));
    return re;
}

} // namespace

bool IsMenuText(FontRole role) {
    switch (role) {
    case FontRole::Heading:
    case FontRole::CategoryName:
    case FontRole::ProductName:
    case FontRole::Description:
    case FontRole::Price:
    case FontRole::DotLeader:
    case FontRole::FreeText:
        return true;
    default:
        return false;
    }
}

// --- recording -----------------------------------------------------------------------

TPageRecorder::TPageRecorder(int dpi, QSize pageSize, const QRect& printable)
    : TDisplayList(dpi), pageSize_(pageSize), printable_(printable) {}

void TPageRecorder::StartPage(int number) {
    TPlacedPage page;
    page.number = number;
    page.size = pageSize_;
    page.printable = printable_;
    pages_.append(page);
}

void TPageRecorder::TextOut(int x, int y, const QString& text) {
    TDisplayList::TextOut(x, y, text);
    if (pages_.isEmpty())
        StartPage(1);
    TPlacedText placed;
    placed.role = font_.role;
    placed.text = text;
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && IsSpace(text[first]))
        ++first;
    while (end > first && IsSpace(text[end - 1]))
        --end;
    if (first < end) {
        const int left = x + TextWidth(text.left(first));
        const int right = x + TextWidth(text.left(end));
        placed.box = QRect(left, y, std::max(right - left, 1), TextHeight(text));
    }
    pages_.last().texts.append(placed);
}

QRect PrintableRect(const MenuDocument& doc, int widthPx, int heightPx, double widthMM,
                    double heightMM, int dpi) {
    // As the layout puts the margins onto the page: on it, and two opposite
    // ones leaving a share of it between them.
    double left = doc.number(NumberSetting::LeftMargin);
    double right = doc.number(NumberSetting::RightMargin);
    double top = doc.number(NumberSetting::TopMargin);
    double bottom = doc.number(NumberSetting::BottomMargin);
    TMenuLayout::ClampMarginPair(left, right, widthMM);
    TMenuLayout::ClampMarginPair(top, bottom, heightMM);
    auto px = [dpi](double mm) { return TruncToInt(mm / MMPerInch * dpi); };
    const int l = px(left), t = px(top);
    return QRect(l, t, widthPx - px(right) - l, heightPx - px(bottom) - t);
}

namespace {

// The room of the menu's own texts on `page`: the printable room less the
// header line with the empty line below it, and less the footer with the
// empty line above it and the legends.
QRect MenuRoom(const TPlacedPage& page, const QString& footer) {
    int top = Top(page.printable);
    int bottom = Bottom(page.printable);
    for (const TPlacedText& t : page.texts) {
        if (IsMenuText(t.role) || t.box.isEmpty())
            continue;
        if (t.role == FontRole::HeaderLine)
            top = std::max(top, Bottom(t.box) + t.box.height());
        else if (t.role == FontRole::Legend && !footer.isEmpty() && t.text == footer)
            bottom = std::min(bottom, Top(t.box) - t.box.height());
        else
            bottom = std::min(bottom, Top(t.box));
    }
    return QRect(page.printable.x(), top, page.printable.width(), bottom - top);
}

QList<TPlacedPage> RecordPages(MenuDocument& doc, const TPageSetup& paper, int dpi) {
    const TPageRequest request = paper.Request(dpi, 100, 1, true);
    const QRect printable =
        PrintableRect(doc, request.width, request.height, request.widthmm, request.heightmm, dpi);
    TPageRecorder recorder(dpi, QSize(request.width, request.height), printable);
    TMenuLayout layout(doc, TLayoutView());
    layout.PaintPages(recorder, request, [&recorder](int n) {
        recorder.StartPage(n);
        return TMenuLayout::PageStart::Draw;
    });
    QList<TPlacedPage> pages = recorder.Pages();
    const QString footer = doc.text(TextSetting::Footer);
    for (TPlacedPage& page : pages)
        page.menuRoom = MenuRoom(page, footer);
    return pages;
}

} // namespace

QList<TPlacedPage> RecordLayout(MenuDocument& doc, const TPageSetup& paper, int dpi) {
    QList<TPlacedPage> pages = RecordPages(doc, paper, dpi);
    AssignTexts(doc, pages);
    return pages;
}

// --- which record a text belongs to ---------------------------------------------------

namespace {

// Walks the menu's records in the order the layout draws them, and the texts
// drawn, side by side. A product draws its number, then its name (in one or
// more pieces), then price, quantity, leader and description; a free text
// the lines of its text; a category its heading before its records.
class TTextAssignment {
public:
    TTextAssignment(MenuDocument& doc, QList<QPair<int, int>>* cutNames)
        : doc_(doc), cutNames_(cutNames) {}

    void Take(TPlacedText& text) {
        if (!IsMenuText(text.role) || text.role == FontRole::Heading)
            return;
        switch (text.role) {
        case FontRole::CategoryName:
            if (category_ < 0 || Exhausted()) {
                Finish();
                if (category_ + 1 < doc_.categoryCount()) {
                    ++category_;
                    record_ = -1;
                }
            }
            text.category = category_;
            text.position = -1;
            return;
        case FontRole::ProductName:
            TakeName(text);
            break;
        case FontRole::FreeText:
            TakeFreeText(text);
            break;
        default:
            break;
        }
        text.category = category_;
        text.position = record_;
    }

    // After the last text.
    void Finish() {
        if (record_ >= 0 && isProduct_ && (!sawName_ || cut_ || consumed_ < key_.size()))
            if (cutNames_ && !cutNames_->contains(qMakePair(category_, record_)))
                cutNames_->append(qMakePair(category_, record_));
        isProduct_ = false;
    }

private:
    int Count(int k) const {
        const TDynaArray* products = doc_.products(k);
        return products ? int(products->count()) : 0;
    }
    const TProduktRec& Record(int k, int j) const {
        return *static_cast<const TProduktRec*>(doc_.products(k)->GetObject(uint32_t(j)));
    }
    static bool DrawsNothing(const TProduktRec& p) {
        return p.price < 0 && TextOf(p.description).isEmpty();
    }
    // The records after the current one draw nothing.
    bool Exhausted() const {
        for (int j = record_ + 1; j < Count(category_); ++j)
            if (!DrawsNothing(Record(category_, j)))
                return false;
        return true;
    }
    // The next product of the category after the current record (or the
    // next free text that draws); -1 for none.
    int Next(bool product) const {
        if (category_ < 0)
            return -1;
        for (int j = record_ + 1; j < Count(category_); ++j) {
            const TProduktRec& p = Record(category_, j);
            if (product ? p.price >= 0 : p.price < 0 && !DrawsNothing(p))
                return j;
        }
        return -1;
    }
    void Begin(int j) {
        Finish();
        record_ = j;
        const TProduktRec& p = Record(category_, j);
        isProduct_ = p.price >= 0;
        key_ = Squeezed(TextOf(isProduct_ ? p.name : p.description));
        consumed_ = 0;
        sawName_ = false;
        cut_ = false;
    }
    bool Complete() const { return consumed_ >= key_.size(); }
    // Matches `piece` (without white space) at what the record has drawn so
    // far; a hyphen that ends a piece may stand at a break. False, and
    // nothing taken, when it does not match.
    bool Match(const QString& piece) {
        qsizetype at = consumed_;
        for (qsizetype i = 0; i < piece.size(); ++i) {
            if (at < key_.size() && key_[at] == piece[i])
                ++at;
            else if (!(i + 1 == piece.size() && IsHyphen(piece[i])))
                return false;
        }
        consumed_ = at;
        return true;
    }
    // Whether `piece` begins the name of product `j`.
    bool Begins(int j, const QString& piece) const {
        if (j < 0)
            return false;
        QString name = Squeezed(TextOf(Record(category_, j).name));
        QString p = piece;
        if (!p.isEmpty() && IsHyphen(p.back()))
            p.chop(1);
        return !p.isEmpty() && name.startsWith(p);
    }

    void TakeName(const TPlacedText& text) {
        QString piece = Squeezed(text.text);
        const QRegularExpressionMatch number = NumberPrefix().match(piece);
        const bool numberOnly = number.hasMatch() && number.capturedLength() == piece.size();
        const bool continues = isProduct_ && record_ >= 0 && (!sawName_ || !Complete());
        if (numberOnly || !continues) {
            const int next = Next(true);
            if (next < 0)
                return;
            Begin(next);
            if (numberOnly)
                return;
        } else if (sawName_ && !Complete()) {
            if (Match(piece))
                return;
            // A piece that does not go on with this name: the name stopped
            // short, and the piece begins the next one or is not the name.
            cut_ = true;
            const int next = Next(true);
            const QString rest = number.hasMatch() ? piece.mid(number.capturedLength()) : piece;
            if (!Begins(next, piece) && !Begins(next, rest)) {
                consumed_ = key_.size();
                return;
            }
            Begin(next);
        }
        // The number may stand in the same text as the name.
        if (consumed_ == 0 && number.hasMatch() && !key_.startsWith(number.captured()))
            piece = piece.mid(number.capturedLength());
        sawName_ = true;
        if (!Match(piece)) {
            cut_ = true;
            consumed_ = key_.size();
        }
    }

    void TakeFreeText(const TPlacedText& text) {
        const QString piece = Squeezed(text.text);
        if (record_ >= 0 && !isProduct_ && !Complete() && Match(piece))
            return;
        const int next = Next(false);
        if (next < 0)
            return;
        Begin(next);
        Match(piece);
    }

    MenuDocument& doc_;
    QList<QPair<int, int>>* cutNames_;
    int category_ = -1;
    int record_ = -1;
    bool isProduct_ = false;
    QString key_; // the name or free text, without white space
    qsizetype consumed_ = 0;
    bool sawName_ = false;
    bool cut_ = false;
};

} // namespace

void AssignTexts(MenuDocument& doc, QList<TPlacedPage>& pages, QList<QPair<int, int>>* cutNames) {
    TTextAssignment assignment(doc, cutNames);
    for (TPlacedPage& page : pages)
        for (TPlacedText& text : page.texts)
            assignment.Take(text);
    assignment.Finish();
}

// --- the rules ---------------------------------------------------------------------

namespace {

TLayoutFault Fault(TLayoutFault::Kind kind, const TPlacedPage& page, int text, int other = -1) {
    TLayoutFault f;
    f.kind = kind;
    f.page = page.number;
    f.text = text;
    f.other = other;
    const TPlacedText& t = page.texts[text];
    const TPlacedText* owner = &t;
    if (t.category < 0 && other >= 0)
        owner = &page.texts[other];
    f.category = owner->category;
    f.position = owner->position;
    return f;
}

} // namespace

QList<TLayoutFault> FindOverlaps(const TPlacedPage& page, int slack) {
    QList<int> order;
    for (int i = 0; i < page.texts.size(); ++i)
        if (!page.texts[i].box.isEmpty())
            order.append(i);
    std::stable_sort(order.begin(), order.end(), [&page](int a, int b) {
        return Top(page.texts[a].box) < Top(page.texts[b].box);
    });
    QList<TLayoutFault> faults;
    for (qsizetype m = 0; m < order.size(); ++m) {
        const QRect& a = page.texts[order[m]].box;
        for (qsizetype n = m + 1; n < order.size(); ++n) {
            const QRect& b = page.texts[order[n]].box;
            if (Top(b) >= Bottom(a) - slack)
                break;
            const int across = std::min(Right(a), Right(b)) - std::max(Left(a), Left(b));
            const int down = std::min(Bottom(a), Bottom(b)) - std::max(Top(a), Top(b));
            if (across > slack && down > slack)
                faults.append(Fault(TLayoutFault::Kind::Overlap, page, std::min(order[m], order[n]),
                                    std::max(order[m], order[n])));
        }
    }
    std::sort(faults.begin(), faults.end(), [](const TLayoutFault& a, const TLayoutFault& b) {
        return std::pair(a.text, a.other) < std::pair(b.text, b.other);
    });
    return faults;
}

namespace {

QList<TLayoutFault> FindOutsideOf(const TPlacedPage& page, const QRect& menuRoom, int slack) {
    QList<TLayoutFault> faults;
    for (int i = 0; i < page.texts.size(); ++i) {
        const TPlacedText& t = page.texts[i];
        if (t.box.isEmpty())
            continue;
        const QRect& room = IsMenuText(t.role) ? menuRoom : page.printable;
        if (Left(t.box) < Left(room) - slack || Right(t.box) > Right(room) + slack ||
            Top(t.box) < Top(room) - slack || Bottom(t.box) > Bottom(room) + slack)
            faults.append(Fault(TLayoutFault::Kind::Outside, page, i));
    }
    return faults;
}

} // namespace

QList<TLayoutFault> FindOutside(const TPlacedPage& page, int slack) {
    return FindOutsideOf(page, page.menuRoom.isNull() ? page.printable : page.menuRoom, slack);
}

QList<TLayoutFault> FindHeadingAtFoot(const TPlacedPage& page, const TPlacedPage* next) {
    if (!next)
        return {};
    // The last texts of the menu on the page, free texts of the heading's
    // category passed over.
    bool freeText = false;
    for (int i = int(page.texts.size()) - 1; i >= 0; --i) {
        const TPlacedText& t = page.texts[i];
        if (!IsMenuText(t.role) || t.box.isEmpty())
            continue;
        if (t.role == FontRole::FreeText) {
            freeText = true;
            continue;
        }
        if (t.role != FontRole::CategoryName)
            return {};
        // The free texts below belong to the heading: the heading with
        // them ends the page when its products follow on the next page, and
        // when the category begins with them (in a category without
        // products the next category follows). A heading repeated above the
        // rest of a free text that ends its category ends nothing.
        if (freeText) {
            const auto first =
                std::find_if(next->texts.begin(), next->texts.end(), [](const TPlacedText& n) {
                    return IsMenuText(n.role) && n.role != FontRole::Heading && !n.box.isEmpty();
                });
            const bool goesOn = first != next->texts.end() && first->category == t.category;
            for (int j = i + 1; j < page.texts.size(); ++j) {
                const TPlacedText& below = page.texts[j];
                if (below.role != FontRole::FreeText || below.box.isEmpty())
                    continue;
                if (below.category != t.category || (!goesOn && below.position != 0))
                    return {};
                break;
            }
        }
        return {Fault(TLayoutFault::Kind::HeadingAtFoot, page, i)};
    }
    return {};
}

QList<TLayoutFault> FindCutNames(const QList<TPlacedPage>& pages,
                                 const QList<QPair<int, int>>& cutNames) {
    QList<TLayoutFault> faults;
    QList<QPair<int, int>> found;
    for (const TPlacedPage& page : pages) {
        const QRect sheet(QPoint(0, 0), page.size);
        for (int i = 0; i < page.texts.size(); ++i) {
            const TPlacedText& t = page.texts[i];
            const QPair<int, int> product(t.category, t.position);
            const bool listed = cutNames.contains(product);
            if (t.role != FontRole::ProductName || t.position < 0 || found.contains(product))
                continue;
            if (listed || (!t.box.isEmpty() && !sheet.contains(t.box))) {
                found.append(product);
                faults.append(Fault(TLayoutFault::Kind::NameCut, page, i));
            }
        }
    }
    // A cut name of which no text was drawn at all.
    for (const QPair<int, int>& product : cutNames)
        if (!found.contains(product)) {
            TLayoutFault f;
            f.kind = TLayoutFault::Kind::NameCut;
            f.category = product.first;
            f.position = product.second;
            faults.append(f);
        }
    return faults;
}

namespace {

QList<TLayoutFault> Check(const QList<TPlacedPage>& pages, const QList<QPair<int, int>>& cutNames,
                          int slack) {
    QList<TLayoutFault> faults;
    for (const TPlacedPage& page : pages) {
        faults += FindOverlaps(page, slack);
        faults += FindOutside(page, slack);
        faults += FindHeadingAtFoot(page, &page == &pages.last() ? nullptr : &page + 1);
    }
    faults += FindCutNames(pages, cutNames);
    std::stable_sort(faults.begin(), faults.end(),
                     [](const TLayoutFault& a, const TLayoutFault& b) { return a.page < b.page; });
    return faults;
}

} // namespace

QList<TLayoutFault> CheckPages(const QList<TPlacedPage>& pages,
                               const QList<QPair<int, int>>& cutNames, int slack) {
    return Check(pages, cutNames, slack);
}

QList<TLayoutFault> CheckLayout(MenuDocument& doc, const TPageSetup& paper,
                                QList<TPlacedPage>* pagesOut) {
    QList<TPlacedPage> pages = RecordPages(doc, paper, 300);
    QList<QPair<int, int>> cutNames;
    AssignTexts(doc, pages, &cutNames);
    QList<TLayoutFault> faults = Check(pages, cutNames, 1);
    if (pagesOut)
        *pagesOut = pages;
    return faults;
}
