#pragma once

#include <QImage>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "foundation/MenuDocument.h"

class TCanvas;
class TTextFitting;
class TTexture;

// The page that the furniture goes onto: the same for every page of one
// layout call.
struct TFurniturePage {
    TCanvas* canvas = nullptr;
    int dpi = 96;  // device resolution
    int width = 0; // the page in device pixels
    int height = 0;
    double zoom = 100; // percent: tile sizes and the frame's line width
    int leftpx = 0;    // the margins in device pixels
    int toppx = 0;
    int rightpx = 0;
    int bottompx = 0;
    const TTexture* texture = nullptr;          // the prepared background, if any
    const QSet<QString>* usedmarkers = nullptr; // the marker tokens of every product name
    // The room between the side margins in millimetres, on which decisions
    // are made alike at every zoom.
    double innermm = 0;
};

// The room that the furniture of a page takes from the menu.
struct TPageRoom {
    double footermm = 0; // above the bottom margin: footer and legends
    double headermm = 0; // below the top margin: the header line
};

// What every page carries besides the menu: the tiled background texture, the
// footer line, the additive and allergen legends above it, the header line and
// the frame with hollowed corners. The layout calls it at every page start;
// it draws onto the requested page only, and on every page it works out the
// room it takes, the same on each.
class TPageFurniture {
public:
    // Fonts are put on the canvas and texts measured through `fitting`.
    TPageFurniture(const MenuDocument& doc, TTextFitting& fitting);
    virtual ~TPageFurniture();

    // The page of the layout call that starts.
    void Begin(const TFurniturePage& page);
    // Texture, footer, legends, header and frame of the page that starts,
    // drawn when `drawn`; the room they take either way. The font on the
    // canvas and its unscaled size are left as they were.
    TPageRoom DrawPageFurniture(bool drawn);
    // The frame alone (the start of a page draws it over the page before).
    void DrawFrame();

    // The marker tokens of a product name: what stands inside parentheses,
    // split at ";", without spaces; an unclosed token is dropped. "Salat
    // (1; 3) (A;C)" gives 1, 3, A, C.
    static QStringList MarkerTokens(const QString& name);

    // Up to this many tiles a page draws each tile of its texture; beyond
    // that, it draws blocks of tiles, at most MaxTileBlocksAcross in each
    // direction.
    static constexpr qint64 MaxTilesPerPage = 4096;
    static constexpr qint64 MaxTileBlocksAcross = 16;
    static constexpr qint64 MaxTileBlockPixels = qint64(16) << 20;

protected:
    // Where the entries of a legend go, above the footer: the same on every
    // page of a call.
    struct TLegendGrid {
        struct Cell {
            int x = 0;
            int row = 0; // rows above the lowest one
            QString text;
        };
        bool made = false;
        QList<Cell> cells;
        int rows = 0;    // complete rows, each one line of room
        QString heading; // the line above the rows; empty for none
        // The room in millimetres before and after the rows, once computed.
        double footermmBefore = -1;
        double footermmAfter = 0;
    };
    // Works out the grid of a legend (virtual so that tests can count the
    // work).
    virtual TLegendGrid PlanLegend(Legend which);

private:
    // `text` shortened with "…" to at most `widthmm` in the current font.
    QString ElidedToWidth(const QString& text, double widthmm) const;
    void SelectFont(FontRole role);
    void DrawTexture();
    // One line of text centred between the margins.
    void DrawCentred(const QString& text, int y);
    void DrawLegend(Legend which);

    const MenuDocument& doc_;
    TTextFitting& fitting_;
    TFurniturePage page_;
    bool drawn_ = false; // the page that starts is the requested one
    // The legends have headings and their own font (legendFont_; else the
    // footer's).
    bool legendHeadings_ = false;
    TFontSetting legendFont_;
    double footermm_ = 0;
    int32_t footerpx_ = 0;
    double headermm_ = 0;
    TLegendGrid legendGrids_[2]; // additives, allergens
    // Tiles of the texture repeated into one image, for pages that would
    // otherwise take more than MaxTilesPerPage tiles.
    QImage textureBlock_;
    qint64 textureBlockKey_ = 0;
};
