/*
 * Records each drawing call as one Item appended to items_ in call order, and draws nothing.
 * Rectangles, lines and arcs take the pen, pen width and brush current at the call through
 * shape(). Text takes only the font's role and size, and images only their target rectangle.
 * Texts() filters the recording, and ToJson turns one item into a JSON object whose keys depend on
 * its kind.
 */
#include "layout/RecordingCanvas.h"

#include <QJsonArray>

// Only the font's resolution is set from dpi; the recorded coordinates stay exactly as the caller
// passed them.
TRecordingCanvas::TRecordingCanvas(int dpi) {
    font_.pixelsPerInch = dpi;
}

QList<TRecordingCanvas::Item> TRecordingCanvas::Texts() const {
    QList<Item> texts;
    for (const Item& i : items_)
        if (i.kind == Item::Kind::Text)
            texts.append(i);
    return texts;
}

// Pen and brush are copied as they stand at the call, so a later pen change does not alter items
// already recorded.
TRecordingCanvas::Item TRecordingCanvas::shape(Item::Kind kind) const {
    Item i;
    i.kind = kind;
    i.pen = PenColor();
    i.penWidth = PenWidth();
    i.brush = BrushColor();
    return i;
}

void TRecordingCanvas::TextOut(int x, int y, const QString& text) {
    Item i;
    i.kind = Item::Kind::Text;
    i.text = text;
    i.font = font_.role;
    i.size = font_.size;
    i.x1 = x;
    i.y1 = y;
    items_.append(i);
}

void TRecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Item i = shape(Item::Kind::Rect);
    i.x1 = x1;
    i.y1 = y1;
    i.x2 = x2;
    i.y2 = y2;
    items_.append(i);
}

void TRecordingCanvas::DrawLine(QPoint from, QPoint to) {
    Item i = shape(Item::Kind::Line);
    i.x1 = from.x();
    i.y1 = from.y();
    i.x2 = to.x();
    i.y2 = to.y();
    items_.append(i);
}

void TRecordingCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Item i = shape(Item::Kind::Arc);
    i.x1 = x1;
    i.y1 = y1;
    i.x2 = x2;
    i.y2 = y2;
    i.x3 = x3;
    i.y3 = y3;
    i.x4 = x4;
    i.y4 = y4;
    items_.append(i);
}

// Width and height go into x2 and y2, not a second corner: a 30×40 target at (10,20) gives x1=10,
// y1=20, x2=30, y2=40. The image's pixels are not kept.
void TRecordingCanvas::StretchImage(const QImage&, const QRect& target) {
    Item i;
    i.kind = Item::Kind::Image;
    i.x1 = target.x();
    i.y1 = target.y();
    i.x2 = target.width();
    i.y2 = target.height();
    items_.append(i);
}

QJsonObject TRecordingCanvas::ToJson(const Item& item) {
    // An invalid colour, such as a brush meaning no filling, is written as JSON null instead of a
    // colour name.
    auto color = [](const QColor& c) {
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
        // The four arc corners are grouped into box, start and end arrays rather than numbered
        // keys.
        return {{"kind", "arc"},
                {"box", QJsonArray{item.x1, item.y1, item.x2, item.y2}},
                {"start", QJsonArray{item.x3, item.y3}},
                {"end", QJsonArray{item.x4, item.y4}},
                {"pen", color(item.pen)},
                {"pen_width", item.penWidth}};
    case Item::Kind::Image:
        return {{"kind", "image"},
                {"x", item.x1},
                {"y", item.y1},
                {"width", item.x2},
                {"height", item.y2}};
    }
    // Reached only for a kind value outside the enum, which gives an empty object.
    return {};
}
