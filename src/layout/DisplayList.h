#pragma once

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include "layout/Canvas.h"

// The one recording of the layout's drawing: a canvas that keeps every
// drawing call, with the full font of each text and the pen and brush of each
// shape, and draws nothing. It is drawn again later, in parts, without laying
// the page out again (Replay), and read out call by call for the tests and
// the layout JSON (Items). Replaying onto a canvas that starts in the same
// state as the one the layout would have drawn on gives the same pixels.
class TDisplayList : public TCanvas {
public:
    // One drawing call as the read-out shows it; setting the pen or the
    // brush and moving the pen are not items.
    struct Item {
        enum class Kind { Text, Rect, Line, Arc, Image };
        Kind kind = Kind::Text;
        // Text: the text, its font and point size.
        QString text;
        FontRole font = FontRole::Heading;
        int size = 0;
        // Text and image: top-left corner (x1, y1); rect, line and arc:
        // (x1, y1)-(x2, y2); arc also (x3, y3) and (x4, y4); image size in
        // (x2, y2) as width and height.
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
        // Rect, line and arc: the pen and brush they were drawn with.
        QColor pen;
        int penWidth = 0;
        QColor brush; // invalid: no filling
    };

    explicit TDisplayList(int dpi);

    bool isEmpty() const { return calls_.isEmpty(); }

    // Draws every kept call onto `canvas`, moved by -`origin`: the pixel at
    // `origin` of the page lands on the canvas's (0, 0). Calls whose drawing
    // lies wholly outside `visible` (page coordinates) are left out.
    void Replay(TCanvas& canvas, QPoint origin, const QRect& visible) const;

    // The drawing calls in order.
    QList<Item> Items() const;
    // The texts drawn, in order.
    QList<Item> Texts() const;
    // {"kind":"text","text":…,"x":…,"y":…,"font":"FontDialog3","size":12} and
    // the like for the other kinds.
    static QJsonObject ToJson(const Item& item);

    void TextOut(int x, int y, const QString& text) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void StretchImage(const QImage& image, const QRect& target) override;

protected:
    void PenChanged() override;
    void BrushChanged() override;
    void DrawLine(QPoint from, QPoint to) override;

private:
    // A kept call: an item, or setting the pen (`pen`, `penWidth`) or the
    // brush (`brush`).
    struct Call {
        enum class Kind { Text, Pen, Brush, Rect, Line, Arc, Image };
        Kind kind = Kind::Text;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
        QString text;
        TCanvasFont font;
        QColor pen;
        int penWidth = 0;
        QColor brush;
        QImage image;
        // Where the call may put pixels, in page coordinates; an empty
        // rectangle means everywhere (state changes; an empty text, which
        // draws nothing).
        QRect reach;
    };

    // A rect, line or arc call with the pen and brush as they stand.
    Call shape(Call::Kind kind) const;
    static Item item(const Call& call);

    QList<Call> calls_;
};
