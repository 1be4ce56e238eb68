#pragma once

#include <vector>

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>

#include "foundation/FontSetting.h"

// Pixel height of the characters of a font of `size` points at `ppi` pixels
// per inch: size * ppi / 72, rounded half away from zero, within ±32767.
int FontPixelSize(int size, int ppi);

// The Qt font for a font setting at a pixel size (at least 1).
QFont MakeQFont(const TFontSetting& font, int pixelSize);

// The drawing colour of a font setting: 0x00BBGGRR, or system colour nn for
// 0xFF0000nn (with the usual desktop defaults).
QColor FontColor(const TFontSetting& font);

// Measurements of texts, cached per font and pixel size and per text. Layout
// measures the same names, prices and leaders again on every redraw; the cache
// makes those lookups. Its size is bounded: long texts are not kept, and a
// font's table starts afresh when it holds too many texts or characters. Not
// thread-safe: used from one thread.
//
// A text of Latin words, or one without letters (a number, a price, a
// leader), is not shaped whole: its width is summed from the advances of
// its pieces (its words, its characters) and of the joins between them,
// each measured once. Wrapping tries many lengths of the same line and
// every product has its own number and price, while the pieces repeat.
// Where the font kerns by pairs and its advances are not rounded to whole
// pixels, the sum is the width the font engine gives the whole text. Each
// font is tried on sample texts before its sums are used (a font engine
// with medium or full hinting rounds each glyph and is measured whole), and
// its first results and a share of the later ones are checked against the
// whole text; a font whose sums differ is measured whole from then on.
class TFontCache {
public:
    struct Key {
        QString face;
        int pixelSize;
        uint8_t style;
        bool operator==(const Key& o) const = default;
    };

    static int TextWidth(const TFontSetting& font, int pixelSize, const QString& text);
    // A quick estimate of the widths of the beginnings of `text`: sums[i]
    // adds up the advances of its first i characters, each measured on its
    // own (no shaping: kerning and ligatures left out). `sums` gets
    // size + 1 entries.
    static void CharacterWidthSums(const TFontSetting& font, int pixelSize, QStringView text,
                                   std::vector<qint64>& sums);
    // A text shaped once for drawing: its glyph runs placed with the
    // baseline at y = 0. Texts are drawn again and again (prices, leaders,
    // quantities, headings): a text seen a second time is shaped and kept;
    // null the first time, for a long text or one underlined or struck out
    // (glyph runs leave out the lines).
    static const QList<QGlyphRun>* GlyphRuns(const TFontSetting& font, int pixelSize,
                                             const QString& text);
    // The Qt font of a font setting at a pixel size, made once.
    static const QFont& Font(const TFontSetting& font, int pixelSize);
    static int TextHeight(const TFontSetting& font, int pixelSize);
    // The font's ascent, for placing a text by its top edge.
    static int Ascent(const TFontSetting& font, int pixelSize);
    // Forgets every measurement (for example after fonts were installed).
    static void Clear();
    // How many characters were measured with the font engine (not taken from
    // the cache) since the program started: the measuring work done.
    static qint64 MeasuredCharacters();
    // With memoising off every width is measured anew and whole (for
    // comparisons).
    static void SetMemoising(bool on);
    // How many results of each font are checked against the whole text
    // before its sums of pieces are trusted (for fonts whose measurements
    // start after the call); 0 checks none, nor any later result of any font
    // (for tests). Returns the number before.
    static int SetPieceChecks(int count);
};
