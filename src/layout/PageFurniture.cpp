#include "layout/PageFurniture.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "foundation/NamedSettings.h"
#include "foundation/Texts.h"
#include "layout/Canvas.h"
#include "layout/TextFitting.h"
#include "layout/Units.h"
#include "texture/Texture.h"

QStringList TPageFurniture::MarkerTokens(const QString& name) {
    QStringList tokens;
    int depth = 0;
    QString token;
    for (const QChar ch : name) {
        if (ch == u'(')
            ++depth;
        if (ch == u')' && depth > 0) {
            --depth;
            if (!token.isEmpty())
                tokens.append(token);
            token.clear();
        }
        if (ch == u';' && depth > 0) {
            if (!token.isEmpty())
                tokens.append(token);
            token.clear();
        }
        if (depth > 0 && ch != u'(' && ch != u';' && ch != u' ')
            token += ch;
    }
    return tokens;
}

TPageFurniture::TPageFurniture(const MenuDocument& doc, TTextFitting& fitting)
    : doc_(doc), fitting_(fitting) {}

TPageFurniture::~TPageFurniture() = default;

void TPageFurniture::Begin(const TFurniturePage& page) {
    page_ = page;
    legendHeadings_ = SwitchOn(doc_, TypesetSwitch::LegendHeadings);
    legendFont_ = legendHeadings_ ? LegendFont(doc_) : doc_.font(FontRole::Legend);
}

void TPageFurniture::SelectFont(FontRole role) {
    fitting_.SelectFont(role, doc_.font(role));
}

TPageRoom TPageFurniture::DrawPageFurniture(bool drawn) {
    drawn_ = drawn;
    const double savedBase = fitting_.BaseSize();
    DrawTexture();

    const TCanvasFont saved = page_.canvas->Font();
    const QString footer = doc_.text(TextSetting::Footer);
    if (!footer.isEmpty()) {
        SelectFont(FontRole::Legend);
        const int th = page_.canvas->TextHeight(QStringLiteral(" "));
        if (drawn_)
            DrawCentred(footer, page_.height - page_.bottompx - th);
        footerpx_ = 2 * th;
        footermm_ = 2 * fitting_.TextHeightMM(QStringLiteral(" "));
        page_.canvas->SetFont(saved);
    } else {
        footerpx_ = 0;
        footermm_ = 0;
    }

    DrawLegend(Legend::Additives);
    DrawLegend(Legend::Allergens);

    const QString header = doc_.text(TextSetting::HeaderLine);
    if (!header.isEmpty()) {
        SelectFont(FontRole::HeaderLine);
        if (drawn_)
            DrawCentred(header, page_.toppx);
        headermm_ = 2 * fitting_.TextHeightMM(QStringLiteral(" "));
        page_.canvas->SetFont(saved);
    } else {
        headermm_ = 0;
    }

    // The frame is the same at every page start: drawn here on the page that
    // starts, and by the layout over the page before (see
    // TMenuLayout::PaintToCanvas).
    if (doc_.flag(FlagSetting::Frame) && drawn_)
        DrawFrame();
    fitting_.SetBaseSize(savedBase);
    return {footermm_, headermm_};
}

void TPageFurniture::DrawTexture() {
    const TTexture* texture = page_.texture;
    if (!drawn_ || !texture || texture->isEmpty())
        return;
    const double z = page_.zoom;
    const int dpi = page_.dpi;
    // However large the settings, a tile stays far inside the range of int,
    // so that its corners can be computed without overflow.
    static constexpr double MaxTile = 1 << 30;
    auto tileSize = [](double v) { return TruncToInt(std::min(v, MaxTile)); };
    const int tw =
        tileSize(z * (doc_.number(NumberSetting::TileWidth) * 10 / MMPerInch * dpi) / 100);
    int tht = tileSize(z * (doc_.number(NumberSetting::TileHeight) * 10 / MMPerInch * dpi) / 100);
    if (doc_.flag(FlagSetting::TextureKeepsAspect))
        tht = tileSize(double((qint64(texture->height()) * tw) / texture->width()));
    // A tile below one pixel would never cover the page: no texture then.
    if (tw < 1 || tht < 1)
        return;
    const qint64 across = (qint64(page_.width) + tw - 1) / tw;
    const qint64 down = (qint64(page_.height) + tht - 1) / tht;
    if (across * down <= MaxTilesPerPage) {
        for (int y = 0; y < page_.height; y += tht)
            for (int x = 0; x < page_.width; x += tw)
                page_.canvas->StretchImage(texture->image(), QRect(x, y, tw, tht));
        return;
    }
    // Tiny tiles (a wide image kept in proportion can give tiles one pixel
    // high): the tile is scaled once and repeated into a block of tiles,
    // drawn at its own size, so that a page takes at most
    // MaxTileBlocksAcross² calls. On pixels this is exactly what the single
    // tiles give.
    // A block holds at most MaxTileBlockPixels (or one tile), so that its
    // memory stays bounded on the largest pages, which then take more
    // blocks.
    const qint64 tileArea = qint64(tw) * tht;
    const int kx = int(std::clamp<qint64>((across + MaxTileBlocksAcross - 1) / MaxTileBlocksAcross,
                                          1, std::max<qint64>(MaxTileBlockPixels / tileArea, 1)));
    const int ky =
        int(std::clamp<qint64>((down + MaxTileBlocksAcross - 1) / MaxTileBlocksAcross, 1,
                               std::max<qint64>(MaxTileBlockPixels / (kx * tileArea), 1)));
    const QSize blockSize(kx * tw, ky * tht);
    if (textureBlock_.size() != blockSize || textureBlockKey_ != texture->image().cacheKey()) {
        const QImage tile = texture->scaled(QSize(tw, tht));
        textureBlock_ = QImage(blockSize, tile.format());
        QPainter painter(&textureBlock_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (int y = 0; y < ky; ++y)
            for (int x = 0; x < kx; ++x)
                painter.drawImage(x * tw, y * tht, tile);
        textureBlockKey_ = texture->image().cacheKey();
    }
    for (qint64 y = 0; y < page_.height; y += blockSize.height())
        for (qint64 x = 0; x < page_.width; x += blockSize.width())
            page_.canvas->StretchImage(textureBlock_, QRect(QPoint(int(x), int(y)), blockSize));
}

void TPageFurniture::DrawCentred(const QString& text, int y) {
    const int w = page_.canvas->TextWidth(text);
    page_.canvas->TextOut(((page_.width - page_.leftpx - page_.rightpx - w) / 2) + page_.leftpx, y,
                          text);
}

void TPageFurniture::DrawLegend(Legend which) {
    const QList<TLegendEntry>& entries = doc_.legend(which);
    if (entries.isEmpty())
        return;
    const TCanvasFont saved = page_.canvas->Font();
    fitting_.SelectFont(FontRole::Legend, legendFont_);
    page_.canvas->SetBrush(QColor());
    const int th = page_.canvas->TextHeight(QStringLiteral(" "));
    // The grid is the same on every page: worked out at the first page start.
    TLegendGrid& grid = legendGrids_[which == Legend::Additives ? 0 : 1];
    if (!grid.made)
        grid = PlanLegend(which);
    const int base = page_.height - page_.bottompx - th - footerpx_;
    if (drawn_)
        for (const TLegendGrid::Cell& cell : grid.cells)
            page_.canvas->TextOut(cell.x, base - cell.row * th, cell.text);
    // The heading: one more line above the rows, in bold.
    const int lines = grid.rows + (grid.heading.isEmpty() ? 0 : 1);
    if (drawn_ && !grid.heading.isEmpty()) {
        TFontSetting bold = legendFont_;
        bold.style |= TFontSetting::Bold;
        fitting_.SelectFont(FontRole::Legend, bold);
        page_.canvas->TextOut(page_.leftpx, base - grid.rows * th, grid.heading);
        fitting_.SelectFont(FontRole::Legend, legendFont_);
    }
    footerpx_ += lines * th;
    if (footermm_ != grid.footermmBefore) {
        // Adds the lines one at a time, as the grid was built, so that the
        // room is the same to the last bit on every page.
        const double thmm = fitting_.TextHeightMM(QStringLiteral(" "));
        grid.footermmBefore = footermm_;
        for (int r = 0; r < lines; ++r)
            footermm_ += thmm;
        grid.footermmAfter = footermm_;
    }
    footermm_ = grid.footermmAfter;
    page_.canvas->SetFont(saved);
}

QString TPageFurniture::ElidedToWidth(const QString& text, double widthmm) const {
    if (fitting_.TextWidthMM(text) <= widthmm)
        return text;
    // The longest start that fits with "…", found by halving.
    const QString ellipsis = QStringLiteral("…");
    auto fits = [&](qsizetype n) {
        return fitting_.TextWidthMM(text.left(n) + ellipsis) <= widthmm;
    };
    qsizetype lo = 1, hi = text.size();
    while (hi - lo > 1) {
        const qsizetype mid = lo + (hi - lo) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    // Never half a surrogate pair.
    if (text.at(lo - 1).isHighSurrogate() && lo > 1)
        --lo;
    return text.left(lo) + ellipsis;
}

TPageFurniture::TLegendGrid TPageFurniture::PlanLegend(Legend which) {
    const QList<TLegendEntry>& entries = doc_.legend(which);
    const bool onlyContained = doc_.flag(FlagSetting::OnlyUsedMarkers);
    TLegendGrid grid;
    grid.made = true;
    // The marker of an entry comes from its position: 1, 2, 3 … or A, B, C …
    auto marker = [&](qsizetype i) {
        return which == Legend::Additives ? QString::number(i + 1) : QString(QChar(65 + int(i)));
    };
    QList<bool> shown(entries.size());
    int n = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        shown[i] = (page_.usedmarkers->contains(marker(i)) || !onlyContained) &&
                   !(which == Legend::Allergens && entries[i].text.isEmpty());
        n += shown[i];
    }
    auto text = [&](qsizetype i) { return marker(i) + QStringLiteral(") ") + entries[i].text; };
    const int inner = page_.width - page_.leftpx - page_.rightpx;
    // Three columns; a legend with headings takes fewer when an entry would
    // run into the next column, and shortens an entry wider than the page.
    // Decided in millimetres, so that every zoom takes the same columns.
    int columns = 3;
    double widest = 0;
    if (legendHeadings_) {
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (shown[i])
                widest = std::max(widest, fitting_.TextWidthMM(text(i)));
        const double gap = fitting_.TextWidthMM(QStringLiteral("  "));
        while (columns > 1 && widest > page_.innermm / columns - gap)
            --columns;
    }
    // Rows of `columns` columns, filled from the last entry upwards, so that
    // the entries read in list order and only the last row can be short.
    int v = (columns - n % columns) % columns;
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        if (!shown[i])
            continue;
        const int c = v % columns;
        const int x = (inner * (columns - 1 - c)) / columns + page_.leftpx;
        QString cell = text(i);
        if (legendHeadings_ && widest > page_.innermm)
            cell = ElidedToWidth(cell, page_.innermm);
        grid.cells.append({x, grid.rows, cell});
        if (c == columns - 1)
            ++grid.rows;
        ++v;
    }
    if (legendHeadings_ && !grid.cells.isEmpty())
        grid.heading = TranslateText(which == Legend::Additives ? QStringLiteral("Zusatzstoffe:")
                                                                : QStringLiteral("Allergene:"));
    return grid;
}

void TPageFurniture::DrawFrame() {
    TCanvas& canvas = *page_.canvas;
    const int w = page_.width;
    const int h = page_.height;
    const int leftpx = page_.leftpx;
    const int toppx = page_.toppx;
    const int rightpx = page_.rightpx;
    const int bottompx = page_.bottompx;
    const int left = leftpx / 2;
    const int top = toppx / 2;
    const int right = w - (rightpx / 2);
    const int bottom = h - (bottompx / 2);
    canvas.SetPen(Qt::black, TruncToInt(page_.zoom * page_.dpi / MMPerInch / 100));
    canvas.MoveTo(leftpx, top);
    canvas.LineTo(w - rightpx, top);
    canvas.MoveTo(right, toppx);
    canvas.LineTo(right, h - bottompx);
    canvas.MoveTo(leftpx, bottom);
    canvas.LineTo(w - rightpx, bottom);
    canvas.MoveTo(left, toppx);
    canvas.LineTo(left, h - bottompx);
    // Quarter ellipses around the corners of the frame, curving inwards.
    canvas.Arc(0, 0, leftpx, toppx, left, toppx, leftpx, top);
    canvas.Arc(w - rightpx, 0, w, toppx, w - rightpx, top, right, toppx);
    canvas.Arc(0, h - bottompx, leftpx, h, leftpx, bottom, left, h - bottompx);
    canvas.Arc(w - rightpx, h - bottompx, w, h, right, h - bottompx, w - rightpx, bottom);
}
