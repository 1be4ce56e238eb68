#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "foundation/FontSetting.h"

class TCanvas;
class THyphenPackDict;

// Where German words may break with a hyphen: the patterns of Debian's
// hyphen-de, applied by libhyphen. A hyphenator whose dictionary cannot be
// loaded finds no break points.
class THyphenator {
public:
    explicit THyphenator(const QString& dictionary);
    ~THyphenator();
    THyphenator(const THyphenator&) = delete;
    THyphenator& operator=(const THyphenator&) = delete;

    // The German hyphenator; its dictionary is loaded at the first call, or
    // by PreloadGerman, and loading takes seconds: a first call while it
    // loads waits for it.
    static const THyphenator& German();
    // Starts loading the German dictionary in the background, so that a
    // program that will lay out menus (the window) does not wait at the
    // first word it breaks. The process waits for the load before it ends.
    static void PreloadGerman();
    static constexpr const char* GermanDictionary = "/usr/share/hyphen/hyph_de_DE.dic";

    bool Loaded() const { return dict_ != nullptr; }
    // Whether the dictionary came from the pack the build made of it
    // rather than from libhyphen's seconds-long load.
    bool Packed() const { return packed_ != nullptr; }
    // The positions in `text` before which a hyphen may break a word: inside
    // each run of letters, at least two letters from either end of the run.
    QList<qsizetype> BreakPoints(QStringView text) const;

    // Longer runs of letters are no words and are not hyphenated.
    static constexpr qsizetype MaxWordLength = 100;

private:
    QList<qsizetype> Hyphenate(QStringView text) const;

    std::unique_ptr<THyphenPackDict> packed_;
    void* dict_ = nullptr; // the loaded HyphenDict
    // The points of the texts asked about last: a layout asks about the
    // same words again and again.
    static constexpr qsizetype MaxRemembered = 4096;
    mutable std::mutex rememberedMutex_;
    mutable QHash<QString, QList<qsizetype>> remembered_;
};

// Splits a description into lines at CR, LF and CR LF; a break at the very
// end adds no empty line.
QStringList SplitLines(const QString& text);

// The pieces that one line of a description or free text was broken into, as
// one layout call found them.
struct TBrokenLine {
    qsizetype length = 0; // of the line
    double width = 0;     // millimetres it was broken to
    QStringList pieces;
};

// How texts fit into the room the layout gives them: measuring in
// millimetres, breaking lines, counting the dots of a leader. Every
// measurement is taken at 300 pixels per inch at the font's own (unscaled)
// size, so that each decision is the same at every zoom and on every device;
// the font on the canvas stays at the device's resolution and the zoomed size
// for drawing.
//
// One object serves one layout; it measures on the canvas that the layout
// draws on.
class TTextFitting {
public:
    virtual ~TTextFitting() = default;

    // Measures on `canvas`, whose texts are drawn at `dpi` pixels per inch and
    // scaled by `zoom` percent; no type size goes beyond `maxPoints`.
    void Begin(TCanvas& canvas, int dpi, double zoom, int maxPoints);
    // Puts `font` on the canvas as font `role`: its own size (at most
    // maxPoints) is kept for measuring, the zoomed size is drawn.
    void SelectFont(FontRole role, const TFontSetting& font);
    // The size in points of the font on the canvas before the zoom; a caller
    // that selects fonts of its own puts it back afterwards.
    double BaseSize() const { return basesize_; }
    void SetBaseSize(double size) { basesize_ = size; }

    // Width and height of a text in millimetres in the current font, measured
    // at 300 pixels per inch at the font's unscaled size.
    double TextWidthMM(const QString& text);
    double TextHeightMM(const QString& text);

    // How many dots a leader holds in `room` millimetres: the most dots that
    // fit, but at least one.
    virtual int DotCount(double room);
    // Breaks one line into pieces no wider than `w` millimetres: after the
    // last space that lets a piece fit, or between characters when a word
    // alone is too wide. An empty line gives one empty piece.
    virtual QStringList WrapLines(const QString& line, double w);

    // Words wider than their line break at the points of the hyphenator
    // that `hyphenator` gives, with a hyphen, where WrapLines would cut them
    // between characters; without one they are cut. It is asked only when a
    // word is to be cut (loading a dictionary takes seconds).
    void SetHyphenator(std::function<const THyphenator&()> hyphenator) {
        hyphenator_ = std::move(hyphenator);
    }

    // The longest leader that the dot count ever builds for `room`: with a
    // dot narrower than one pixel at 300 pixels per inch (or of width 0) the
    // leader would otherwise grow without end.
    static int DotLimit(double room);

    // Line breaks shared between two layouts over the same menu and paper:
    // the first keeps the pieces of every line it breaks, in order, and the
    // second takes them instead of breaking the lines again. A pass that
    // only counts the pages so saves the drawing pass most of its
    // measuring. At most MaxKeptCharacters are kept; the lines after are
    // broken again.
    void KeepLineBreaks(QList<TBrokenLine>* kept) { keptBreaks_ = kept; }
    void UseLineBreaks(const QList<TBrokenLine>* breaks) { givenBreaks_ = breaks; }
    static constexpr qsizetype MaxKeptCharacters = qsizetype(16) << 20;
    // WrapLines, or the pieces that the layout given by UseLineBreaks found
    // for the line.
    QStringList BreakLine(const QString& line, double width);

private:
    template <class Measure> double MeasureMM(Measure measure);
    // The length of the longest piece of `line` from `start`, up to `cut`
    // characters, that ends at a hyphenation point and fits into `w`
    // millimetres with its hyphen; 0 when none does.
    qsizetype HyphenatedLength(const QString& line, qsizetype start, qsizetype cut, double w);

    TCanvas* canvas_ = nullptr;
    int dpi_ = 96;
    double zoom_ = 100;
    int maxPoints_ = 1;
    double basesize_ = 0;
    QList<TBrokenLine>* keptBreaks_ = nullptr;
    qsizetype keptCharacters_ = 0;
    const QList<TBrokenLine>* givenBreaks_ = nullptr;
    qsizetype nextBreak_ = 0;
    std::function<const THyphenator&()> hyphenator_;
};
