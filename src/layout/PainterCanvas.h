#pragma once

#include <QPainter>
#include <QPoint>

#include "layout/Canvas.h"

// A canvas over a QPainter: an image (preview, PNG), a printer or a PDF.
class TPainterCanvas : public TCanvas {
public:
    // `painter` must be active on its device for the canvas's lifetime;
    // `dpi` is the device's resolution, which the canvas font starts with.
    TPainterCanvas(QPainter& painter, int dpi);
    // Gives the painter back the font it had.
    ~TPainterCanvas() override;

    void TextOut(int x, int y, const QString& text) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void StretchImage(const QImage& image, const QRect& target) override;

protected:
    void PenChanged() override;
    void BrushChanged() override;
    void DrawLine(QPoint from, QPoint to) override;

private:
    // The part of the logical coordinates that reaches the device: the
    // device's rectangle within the painter's clip.
    QRect VisibleArea() const;

    // Puts the shapes' pen back on the painter after texts.
    void ShapePen();

    QPainter& painter_;
    QFont painterFont_; // the painter's own, before the canvas's texts
    QPen shapePen_;     // for lines, arcs and outlines
    bool raster_;       // drawing pixels (an image), not a printer or a PDF
    // What the last text left on the painter: its font and, while
    // `textPen_`, its colour as the pen.
    QFont textFont_;
    bool textFontSet_ = false;
    QColor textColor_;
    bool textPen_ = false;
};

// Which part of an image stretched into `target` to draw when only `visible`
// shows. A tile no larger than `page` (nor than `maxWhole` pixels) is drawn
// whole (`target` unchanged, the
// whole image as `source`); a larger one only where it meets `visible`, from
// the matching part of the image, so that nothing larger than what shows is
// ever scaled. An empty `target` means nothing shows.
struct TImagePart {
    bool whole = true;
    QRect target;
    QRectF source;
};
// The largest tile that pixels are scaled whole for (32 MB of pixels, kept
// while the page is drawn): a larger tile, as the preview meets at high zoom,
// is scaled only where it shows, so that memory stays bounded whatever the
// page's size. (Printers and PDF scale the image themselves.)
constexpr qint64 MaxWholeTilePixels = qint64(8) << 20;
TImagePart VisibleImagePart(QSize imageSize, const QRect& target, const QRect& visible, QSize page,
                            qint64 maxWhole = MaxWholeTilePixels);

// An image of `size` pixels to draw a page into at `dpi`: text drawn on it
// takes that resolution. Null when there is no memory for it.
QImage PageImage(QSize size, int dpi);
