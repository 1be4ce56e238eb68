/*
 * The non-virtual part of TCanvas. Measurement goes to TFontCache with the current setting and
 * pixel size. Pen, brush and line calls first update the stored state, then call the subclass
 * hook.
 */
#include "layout/Canvas.h"

#include "layout/FontCache.h"

int TCanvasFont::PixelSize() const {
    return FontPixelSize(size, pixelsPerInch);
}

void TCanvas::AssignFont(FontRole role, const TFontSetting& setting) {
    font_.role = role;
    font_.setting = setting;
    font_.size = setting.size;
}

int TCanvas::TextWidth(const QString& text) const {
    return TFontCache::TextWidth(font_.setting, font_.PixelSize(), text);
}

void TCanvas::CharacterWidthSums(QStringView text, std::vector<qint64>& sums) const {
    TFontCache::CharacterWidthSums(font_.setting, font_.PixelSize(), text, sums);
}

int TCanvas::TextHeight(const QString& text) const {
    // An empty text is 0 high without asking the cache; any other text gets the font's height
    // whatever its characters.
    return text.isEmpty() ? 0 : TFontCache::TextHeight(font_.setting, font_.PixelSize());
}

void TCanvas::SetPen(const QColor& color, int width) {
    penColor_ = color;
    penWidth_ = width;
    PenChanged();
}

void TCanvas::SetBrush(const QColor& color) {
    brushColor_ = color;
    BrushChanged();
}

void TCanvas::LineTo(int x, int y) {
    const QPoint to(x, y);
    DrawLine(penPosition_, to);
    penPosition_ = to;
}
