/*
 * Records each canvas call as a Call in calls_, with the state it needs and a reach box of the
 * pixels it may touch. Replay plays the calls onto another canvas shifted by an origin and skips
 * calls whose reach misses the visible part. Items, Texts and ToJson turn the drawing calls into
 * plain items.
 */
#include "layout/DisplayList.h"

#include <algorithm>

#include <QJsonArray>

TDisplayList::TDisplayList(int dpi) {
    font_.pixelsPerInch = dpi;
}

void TDisplayList::TextOut(int x, int y, const QString& text) {
    Call c;
    c.kind = Call::Kind::Text;
    c.x1 = x;
    c.y1 = y;
    c.text = text;
    // The whole font is kept, so replay draws each text with the font that was in force when it
    // was recorded.
    c.font = font_;
    // Glyphs may reach beyond the measured box (italic overhang, accents,
    // descenders): allow a whole character height on every side.
    const int px = std::max(font_.PixelSize(), 1);
    // An empty text keeps a null reach and is never skipped, and Replay draws nothing for it. For
    // example, a 50×14 text at (10, 20) with px 16 reaches from (-6, 4), 82 wide and 46 high.
    if (!text.isEmpty())
        c.reach = QRect(x, y, TextWidth(text), TextHeight(text)).adjusted(-px, -px, px, px);
    calls_.append(c);
}

void TDisplayList::PenChanged() {
    Call c;
    c.kind = Call::Kind::Pen;
    c.pen = PenColor();
    c.penWidth = PenWidth();
    calls_.append(c);
}

void TDisplayList::BrushChanged() {
    Call c;
    c.kind = Call::Kind::Brush;
    c.brush = BrushColor();
    calls_.append(c);
}

namespace {

// The box of (x1, y1)-(x2, y2), widened by a pen of `penWidth`.
QRect shapeReach(int x1, int y1, int x2, int y2, int penWidth) {
    // Half the pen width plus two pixels of slack, around the box with its corners put in order. A
    // width-3 pen grows each side by 3, so x from 10 to 20 becomes 7 to 23.
    const int grow = penWidth / 2 + 2;
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QPoint(std::max(x1, x2), std::max(y1, y2)))
        .adjusted(-grow, -grow, grow, grow);
}

} // namespace

// Every shape call keeps the pen and brush in force for Items and ToJson. Replay draws with the
// canvas state set by the replayed Pen and Brush calls, and uses these values only for cut
// rectangles.
TDisplayList::Call TDisplayList::shape(Call::Kind kind) const {
    Call c;
    c.kind = kind;
    c.pen = PenColor();
    c.penWidth = PenWidth();
    c.brush = BrushColor();
    return c;
}

void TDisplayList::Rectangle(int x1, int y1, int x2, int y2) {
    Call c = shape(Call::Kind::Rect);
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.reach = shapeReach(x1, y1, x2, y2, c.penWidth);
    calls_.append(c);
}

void TDisplayList::DrawLine(QPoint from, QPoint to) {
    Call c = shape(Call::Kind::Line);
    c.x1 = from.x();
    c.y1 = from.y();
    c.x2 = to.x();
    c.y2 = to.y();
    c.reach = shapeReach(c.x1, c.y1, c.x2, c.y2, c.penWidth);
    calls_.append(c);
}

void TDisplayList::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Call c = shape(Call::Kind::Arc);
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.x3 = x3;
    c.y3 = y3;
    c.x4 = x4;
    c.y4 = y4;
    // The reach is the ellipse's whole box; the two ray points only choose where the arc starts
    // and ends.
    c.reach = shapeReach(x1, y1, x2, y2, c.penWidth);
    calls_.append(c);
}

void TDisplayList::StretchImage(const QImage& image, const QRect& target) {
    Call c;
    c.kind = Call::Kind::Image;
    c.image = image;
    c.x1 = target.x();
    c.y1 = target.y();
    // For images x2 and y2 hold the width and height, not a corner, and Replay and ToJson read
    // them that way.
    c.x2 = target.width();
    c.y2 = target.height();
    c.reach = target;
    calls_.append(c);
}

namespace {

// A rectangle with a thin outline, cut by the edge of the drawing: drawn as
// its filling and four outline strips, each of them filled. A thin outline
// that is clipped loses the pixel where two of its sides meet; fillings are
// exact however they are clipped.
void cutRectangle(TCanvas& canvas, int x1, int y1, int x2, int y2, const QColor& pen, int penWidth,
                  const QColor& brush) {
    if (x2 <= x1 || y2 <= y1)
        return;
    if (brush.isValid()) {
        // The filling is drawn with a thin pen of the brush's own colour, so no outline of another
        // colour shows.
        canvas.SetPen(brush, 0);
        canvas.Rectangle(x1, y1, x2, y2);
    }
    canvas.SetPen(pen, 0);
    canvas.SetBrush(pen);
    // Four one-pixel strips, each filled with the pen colour. For example, (0, 0)-(10, 5) gives
    // (0, 0)-(10, 1), (0, 4)-(10, 5), (0, 0)-(1, 5) and (9, 0)-(10, 5).
    canvas.Rectangle(x1, y1, x2, y1 + 1);
    canvas.Rectangle(x1, y2 - 1, x2, y2);
    canvas.Rectangle(x1, y1, x1 + 1, y2);
    canvas.Rectangle(x2 - 1, y1, x2, y2);
    canvas.SetPen(pen, penWidth);
    canvas.SetBrush(brush);
}

} // namespace

void TDisplayList::Replay(TCanvas& canvas, QPoint origin, const QRect& visible) const {
    // Page coordinates move by -origin, so the page point `origin` lands at canvas (0, 0).
    // `visible` and every reach stay in page coordinates.
    const int dx = -origin.x();
    const int dy = -origin.y();
    // The canvas shows part of the page: what it draws depends on the whole
    // page's size (how texture tiles are scaled), not on its own.
    canvas.SetPageSize(PageSize());
    // A cut rectangle sets the pen again when it is done, which gives the
    // same pen only after a call has set one.
    bool penSet = false;
    for (const Call& c : calls_) {
        penSet = penSet || c.kind == Call::Kind::Pen;
        // Pen and Brush calls, and empty texts, have a null reach and always run. This keeps the
        // canvas state right even when the shapes around them are skipped.
        if (!c.reach.isNull() && !c.reach.intersects(visible))
            continue;
        switch (c.kind) {
        case Call::Kind::Text:
            if (c.text.isEmpty())
                break;
            canvas.SetFont(c.font);
            canvas.TextOut(c.x1 + dx, c.y1 + dy, c.text);
            break;
        case Call::Kind::Pen:
            canvas.SetPen(c.pen, c.penWidth);
            break;
        case Call::Kind::Brush:
            canvas.SetBrush(c.brush);
            break;
        case Call::Kind::Rect:
            // Only thin outlines (width 0 or 1) are cut, and only when the rectangle is not wholly
            // inside `visible`. The test takes (x2 - 1, y2 - 1) as the last pixel the rectangle
            // covers.
            if (penSet && c.penWidth <= 1 &&
                !visible.contains(QRect(QPoint(c.x1, c.y1), QPoint(c.x2 - 1, c.y2 - 1))))
                cutRectangle(canvas, c.x1 + dx, c.y1 + dy, c.x2 + dx, c.y2 + dy, c.pen, c.penWidth,
                             c.brush);
            else
                canvas.Rectangle(c.x1 + dx, c.y1 + dy, c.x2 + dx, c.y2 + dy);
            break;
        case Call::Kind::Line:
            // It goes through MoveTo and LineTo, so the target canvas's pen position ends where it
            // did when the line was recorded.
            canvas.MoveTo(c.x1 + dx, c.y1 + dy);
            canvas.LineTo(c.x2 + dx, c.y2 + dy);
            break;
        case Call::Kind::Arc:
            canvas.Arc(c.x1 + dx, c.y1 + dy, c.x2 + dx, c.y2 + dy, c.x3 + dx, c.y3 + dy, c.x4 + dx,
                       c.y4 + dy);
            break;
        case Call::Kind::Image:
            canvas.StretchImage(c.image, QRect(c.x1 + dx, c.y1 + dy, c.x2, c.y2));
            break;
        }
    }
}

TDisplayList::Item TDisplayList::item(const Call& call) {
    Item i;
    i.x1 = call.x1;
    i.y1 = call.y1;
    i.x2 = call.x2;
    i.y2 = call.y2;
    i.x3 = call.x3;
    i.y3 = call.y3;
    i.x4 = call.x4;
    i.y4 = call.y4;
    switch (call.kind) {
    case Call::Kind::Text:
        i.kind = Item::Kind::Text;
        i.text = call.text;
        // A text item keeps only the font's role and point size, not the full setting or its
        // resolution.
        i.font = call.font.role;
        i.size = call.font.size;
        break;
    case Call::Kind::Image:
        i.kind = Item::Kind::Image;
        break;
    case Call::Kind::Rect:
    case Call::Kind::Line:
    case Call::Kind::Arc:
        i.kind = call.kind == Call::Kind::Rect   ? Item::Kind::Rect
                 : call.kind == Call::Kind::Line ? Item::Kind::Line
                                                 : Item::Kind::Arc;
        i.pen = call.pen;
        i.penWidth = call.penWidth;
        i.brush = call.brush;
        break;
    case Call::Kind::Pen:
    case Call::Kind::Brush:
        // Pen and Brush calls leave i.kind at Item's default; Items and Texts never pass them
        // here.
        break; // not items
    }
    return i;
}

QList<TDisplayList::Item> TDisplayList::Items() const {
    QList<Item> items;
    for (const Call& c : calls_)
        if (c.kind != Call::Kind::Pen && c.kind != Call::Kind::Brush)
            items.append(item(c));
    return items;
}

QList<TDisplayList::Item> TDisplayList::Texts() const {
    QList<Item> texts;
    for (const Call& c : calls_)
        if (c.kind == Call::Kind::Text)
            texts.append(item(c));
    return texts;
}

QJsonObject TDisplayList::ToJson(const Item& item) {
    auto color = [](const QColor& c) {
        // An invalid colour, such as a brush that fills nothing, is written as JSON null. A valid
        // colour is written as its "#rrggbb" name.
        return c.isValid() ? QJsonValue(c.name()) : QJsonValue(QJsonValue::Null);
    };
    switch (item.kind) {
    case Item::Kind::Text:
        return {{"kind", "text"},
                {"text", item.text},
                {"x", item.x1},
                {"y", item.y1},
                {"font", FontRoleName(item.font)},
                {"size", item.size}};
    case Item::Kind::Rect:
        return {{"kind", "rect"},
                {"x1", item.x1},
                {"y1", item.y1},
                {"x2", item.x2},
                {"y2", item.y2},
                {"pen", color(item.pen)},
                {"pen_width", item.penWidth},
                {"brush", color(item.brush)}};
    case Item::Kind::Line:
        return {{"kind", "line"},
                {"x1", item.x1},
                {"y1", item.y1},
                {"x2", item.x2},
                {"y2", item.y2},
                {"pen", color(item.pen)},
                {"pen_width", item.penWidth}};
    case Item::Kind::Arc:
        return {{"kind", "arc"},
                {"box", QJsonArray{item.x1, item.y1, item.x2, item.y2}},
                {"start", QJsonArray{item.x3, item.y3}},
                {"end", QJsonArray{item.x4, item.y4}},
                {"pen", color(item.pen)},
                {"pen_width", item.penWidth}};
    case Item::Kind::Image:
        // An image item gives its position and size; its pixels are not written.
        return {{"kind", "image"},
                {"x", item.x1},
                {"y", item.y1},
                {"width", item.x2},
                {"height", item.y2}};
    }
    return {};
}
