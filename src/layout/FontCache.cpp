#include "layout/FontCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include <QColor>
#include <QFontMetrics>
#include <QHash>
#include <QSet>
#include <QTextLayout>
#include <QVarLengthArray>

size_t qHash(const TFontCache::Key& k, size_t seed = 0) {
    return qHashMulti(seed, k.face, k.pixelSize, k.style);
}

namespace {

// Results checked against the whole text per font before its sums of
// pieces are trusted (0: none, nor any later sample), and the share of the
// later results checked: one in this many.
int pieceChecks = 8;
constexpr int SampledResults = 64;

struct Entry {
    explicit Entry(const QFont& f)
        : font(f), metrics(f), exact(f), height(metrics.height()), ascent(metrics.ascent()) {}
    QFont font;
    QFontMetrics metrics;
    QFontMetricsF exact; // advances unrounded: sums of 64ths of a pixel
    int height;          // the font engine works these out anew at each call
    int ascent;
    QHash<QString, int> widths;
    qsizetype characters = 0; // in the texts of `widths`
    // Widths of single characters: Latin ones in a table (-1 until
    // measured), the others by code.
    std::array<int, 0x250> latinWidths = makeUnknown();
    QHash<char16_t, int> otherWidths;
    // Texts drawn once, and the glyph runs of those drawn again.
    QSet<QString> drawnOnce;
    QHash<QString, QList<QGlyphRun>> runs;
    // Texts measured in pieces (see widthFromPieces): the advances of the
    // pieces and of the joins between them, in 64ths of a pixel.
    QHash<QString, qint64> pieceAdvances;
    qsizetype pieceCharacters = 0; // in the texts of `pieceAdvances`
    QHash<quint64, qint64> joinAdvances;
    // Advances of single characters in 64ths of a pixel, by code (the
    // characters that texts in pieces may hold; unknown until measured).
    QHash<char16_t, qint64> characterAdvances;
    // Whether the sums of pieces are the font engine's widths for this font:
    // for words (pieces between words) and for texts without letters
    // (single characters). The font is tried on sample texts first (see
    // trustPieces); then its first results, and one in every
    // SampledResults after them, are checked against the whole text.
    struct Trust {
        int checksLeft = pieceChecks;
        int untilSample = SampledResults;
        bool trusted = true;
    };
    bool piecesTried = false;
    Trust words;
    Trust symbols;

    static std::array<int, 0x250> makeUnknown() {
        std::array<int, 0x250> a{};
        a.fill(-1);
        return a;
    }
};

// Bounds of the cache: texts and characters kept per font before the font's
// table starts afresh, the longest text kept, and fonts kept before the whole
// cache starts afresh. Wrapping long texts measures many distinct prefixes;
// zooming makes new pixel sizes.
constexpr qsizetype MaxWidthsPerFont = 200000;
constexpr qsizetype MaxCharactersPerFont = qsizetype(4) << 20;
constexpr qsizetype MaxMemoisedLength = 1024;
constexpr qsizetype MaxFonts = 256;
// Glyph runs are kept for texts up to this long, this many per font; the
// texts drawn once are remembered up to this many per font.
constexpr qsizetype MaxShapedLength = 256;
constexpr qsizetype MaxShapedPerFont = 8192;
constexpr qsizetype MaxDrawnOncePerFont = 65536;

qint64 measuredCharacters = 0;

bool memoising = true;

// Characters higher than this (about 14 inches at 2400 pixels per inch) are
// drawn at this height; the font engines do not take more.
constexpr double MaxFontPixels = 32767;

QHash<TFontCache::Key, std::shared_ptr<Entry>>& cache() {
    static QHash<TFontCache::Key, std::shared_ptr<Entry>> c;
    return c;
}

// The entry found last: layout asks for the same font many times in a row.
struct LastEntry {
    TFontCache::Key key;
    Entry* entry = nullptr;
};

LastEntry& lastEntry() {
    static LastEntry last;
    return last;
}

Entry& entryFor(const TFontSetting& font, int pixelSize) {
    // What makes the Qt font: the face, the style and a fixed pitch.
    const uint8_t styleBits = (font.style & (TFontSetting::Bold | TFontSetting::Italic |
                                             TFontSetting::Underline | TFontSetting::StrikeOut)) |
                              (font.pitch == TFontSetting::FixedPitch ? 0x10 : 0);
    LastEntry& last = lastEntry();
    if (last.entry && last.key.pixelSize == pixelSize && last.key.style == styleBits &&
        last.key.face == font.name)
        return *last.entry;
    const TFontCache::Key key{font.name, pixelSize, styleBits};
    auto& c = cache();
    auto it = c.find(key);
    if (it == c.end()) {
        if (c.size() >= MaxFonts)
            c.clear();
        it = c.insert(key, std::make_shared<Entry>(MakeQFont(font, pixelSize)));
    }
    last = {key, it->get()};
    return **it;
}

} // namespace

int FontPixelSize(int size, int ppi) {
    const double pixels = std::clamp(double(size) * ppi / 72.0, -MaxFontPixels, MaxFontPixels);
    return int(std::lround(pixels));
}

QFont MakeQFont(const TFontSetting& font, int pixelSize) {
    QFont f = font.toQFont();
    f.setPixelSize(pixelSize > 0 ? pixelSize : 1);
    return f;
}

QColor FontColor(const TFontSetting& font) {
    const auto c = uint32_t(font.color);
    if ((c & 0xFF000000u) == 0xFF000000u) {
        // The classic desktop defaults of the system colours that make sense
        // for text; anything else is drawn in the window-text colour, black.
        switch (c & 0xFFu) {
        case 5:  // window
        case 14: // highlighted text
            return Qt::white;
        case 16: // button shadow
        case 17: // grey text
            return QColor(128, 128, 128);
        case 13: // highlight
            return QColor(0, 0, 128);
        default:
            return Qt::black;
        }
    }
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

namespace {

// Keeps a measurement in a font's table, which starts afresh when it holds
// too many texts or characters.
template <class Value>
void keepBounded(QHash<QString, Value>& table, qsizetype& characters, const QString& text,
                 Value value) {
    if (table.size() >= MaxWidthsPerFont || characters + text.size() > MaxCharactersPerFont) {
        table.clear();
        characters = 0;
    }
    table.insert(text, value);
    characters += text.size();
}

// The advance of `text` in 64ths of a pixel, as the font engine sums it
// (QFontMetrics rounds this sum to whole pixels).
// Measures a piece and keeps its advance under `key`, a text of its own.
qint64 measureAdvance64(Entry& e, const QString& key) {
    measuredCharacters += key.size();
    const qint64 a = qRound64(e.exact.horizontalAdvance(key) * 64);
    keepBounded(e.pieceAdvances, e.pieceCharacters, key, a);
    return a;
}

qint64 advance64(Entry& e, const QString& text) {
    auto it = e.pieceAdvances.constFind(text);
    return it != e.pieceAdvances.constEnd() ? *it : measureAdvance64(e, text);
}

// The advance of the part of `text` from `from` on, `length` long, looked up
// without copying it; kept, it is copied into a text of its own.
qint64 advance64(Entry& e, const QString& text, qsizetype from, qsizetype length) {
    const QString part = QString::fromRawData(text.constData() + from, length);
    auto it = e.pieceAdvances.constFind(part);
    return it != e.pieceAdvances.constEnd()
               ? *it
               : measureAdvance64(e, QString(part.constData(), length));
}

// Characters that texts in pieces may hold: printable Latin ones and the
// symbols around them, all of one direction and each drawn as it stands
// (no controls, no soft hyphen, no combining marks), and the euro sign.
bool pieceable(char16_t c) {
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x250 && c != 0xAD) || c == 0x20AC;
}

bool latinLetter(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u | 0x20) >= u'a' && (u | 0x20) <= u'z';
    return c.script() == QChar::Script_Latin;
}

// Runs of more spaces between two words keep the words in one piece.
constexpr qsizetype MaxJoinSpaces = 8;

// What shaping changes where two pieces meet: the advance of "x y" (with
// the spaces between them, none for two characters side by side) less
// those of "x " and "y".
qint64 joinAdvance(Entry& e, QChar x, qsizetype spaces, QChar y, bool anchored) {
    const quint64 key = quint64(x.unicode()) | (quint64(y.unicode()) << 16) |
                        (quint64(spaces) << 32) | (quint64(anchored) << 40);
    auto it = e.joinAdvances.constFind(key);
    if (it != e.joinAdvances.constEnd())
        return *it;
    // Anchored, a letter stands beside a character that is not one, so that
    // every text shaped is Latin text as the whole is.
    const QString left = (anchored && !latinLetter(x) ? QStringLiteral("n") : QString()) + x +
                         QString(spaces, QLatin1Char(' '));
    const QString right = y + (anchored && !latinLetter(y) ? QStringLiteral("n") : QString());
    const qint64 a = advance64(e, left + right) - advance64(e, left) - advance64(e, right);
    if (e.joinAdvances.size() >= MaxWidthsPerFont)
        e.joinAdvances.clear();
    e.joinAdvances.insert(key, a);
    return a;
}

// Text with words: cut between words, each piece keeping the spaces after
// it. Every piece holds a Latin letter and a letter stands at one side of
// every cut, so that each piece is shaped as Latin text, as it is within
// the whole (fonts may shape text without letters by other rules). None for
// fewer than two pieces.
std::optional<qint64> wordsAdvance(Entry& e, const QString& text) {
    const qsizetype n = text.size();
    if (text.at(0) == QLatin1Char(' '))
        return std::nullopt;
    struct Cut {
        qsizetype at;
        qsizetype spaces;
    };
    QVarLengthArray<Cut, 32> cuts;
    bool pieceHasLetter = false;
    qsizetype i = 0;
    while (i < n) {
        // One word and the spaces after it.
        for (; i < n && text.at(i) != QLatin1Char(' '); ++i)
            pieceHasLetter = pieceHasLetter || latinLetter(text.at(i));
        const qsizetype wordEnd = i;
        while (i < n && text.at(i) == QLatin1Char(' '))
            ++i;
        if (i == n)
            break;
        const qsizetype spaces = i - wordEnd;
        if (pieceHasLetter && spaces <= MaxJoinSpaces &&
            (latinLetter(text.at(wordEnd - 1)) || latinLetter(text.at(i)))) {
            cuts.append({i, spaces});
            pieceHasLetter = false;
        }
    }
    if (!cuts.isEmpty() && !pieceHasLetter)
        cuts.removeLast(); // the last piece joins the one before
    if (cuts.isEmpty())
        return std::nullopt;
    qint64 sum = 0;
    qsizetype pieceStart = 0;
    for (const Cut& cut : cuts) {
        sum += advance64(e, text, pieceStart, cut.at - pieceStart) +
               joinAdvance(e, text.at(cut.at - cut.spaces - 1), cut.spaces, text.at(cut.at), true);
        pieceStart = cut.at;
    }
    return sum + advance64(e, text, pieceStart, text.size() - pieceStart);
}

qint64 characterAdvance64(Entry& e, QChar c) {
    auto it = e.characterAdvances.constFind(c.unicode());
    if (it != e.characterAdvances.constEnd())
        return *it;
    return *e.characterAdvances.insert(c.unicode(), advance64(e, QString(c)));
}

// Text without letters (numbers, prices, leaders): character by character,
// with the join of each pair.
qint64 symbolsAdvance(Entry& e, const QString& text) {
    qint64 sum = characterAdvance64(e, text.at(0));
    for (qsizetype i = 1; i < text.size(); ++i)
        sum += characterAdvance64(e, text.at(i)) +
               joinAdvance(e, text.at(i - 1), 0, text.at(i), false);
    return sum;
}

// Whether the sums of pieces can be this font's widths. A font engine that
// rounds each glyph's advance to whole pixels (with medium or full hinting)
// rounds the kerning of a pair into both glyphs, differently at the ends of
// a text than within it: its widths are not sums of pieces. Such a font is
// known by its advances (the few fonts whose sample characters happen to
// measure whole pixels unrounded are measured whole too). Every other font
// is tried on texts that kern across cuts, and on runs of kerned digits,
// before its sums are used.
void trustPieces(Entry& e) {
    e.piecesTried = true;
    bool wholePixels = true;
    for (const QChar c : QStringLiteral("neoa1W.m"))
        wholePixels = wholePixels && characterAdvance64(e, c) % 64 == 0;
    if (wholePixels) {
        e.words.trusted = false;
        e.symbols.trusted = false;
        return;
    }
    for (const QString& text : {QStringLiteral("AVAVA To Ty Wa. Yo, \"Vo\" fi ffl"),
                                QStringLiteral("T. W, (Vy) L'A 7 Tag")}) {
        const std::optional<qint64> sum = wordsAdvance(e, text);
        e.words.trusted =
            e.words.trusted && sum && int((*sum + 32) >> 6) == e.metrics.horizontalAdvance(text);
    }
    for (const QString& text : {QStringLiteral("1111. "), QStringLiteral("11,11 \u20ac"),
                                QStringLiteral("1.1.1 -7, 10/4 "), QStringLiteral(".......")}) {
        const std::optional<qint64> sum = symbolsAdvance(e, text);
        e.symbols.trusted =
            e.symbols.trusted && sum && int((*sum + 32) >> 6) == e.metrics.horizontalAdvance(text);
    }
}

// The width of a text from the advances of its pieces. Words and symbols
// repeat across a menu, so the pieces are measured once, where the whole
// text would be shaped anew for every length that wrapping tries and for
// every number and price. Where a font shapes such text by pairs of
// neighbouring glyphs (kerning) with advances not rounded to pixels, the
// sum is the width the font engine gives the whole text: trustPieces and
// the checks of the results keep to such fonts, and a font found to differ
// is measured whole from then on. -1 when the text is not one for pieces.
int widthFromPieces(Entry& e, const QString& text) {
    if (text.size() < 2)
        return -1;
    bool letters = false;
    for (QChar c : text) {
        if (!pieceable(c.unicode()))
            return -1;
        letters = letters || latinLetter(c);
    }
    if (!e.piecesTried)
        trustPieces(e);
    Entry::Trust& trust = letters ? e.words : e.symbols;
    if (!trust.trusted)
        return -1;
    const std::optional<qint64> sum = letters ? wordsAdvance(e, text) : symbolsAdvance(e, text);
    // Beyond 2^31 64ths of a pixel the font engine's own sum overflows.
    constexpr qint64 Limit = qint64(1) << 30;
    if (!sum || *sum > Limit || *sum < -Limit)
        return -1;
    const int w = int((*sum + 32) >> 6); // rounded as the font engine rounds
    if (trust.checksLeft > 0)
        --trust.checksLeft;
    else if (pieceChecks == 0 || --trust.untilSample > 0)
        return w;
    else
        trust.untilSample = SampledResults;
    measuredCharacters += text.size();
    const int whole = e.metrics.horizontalAdvance(text);
    if (whole != w) {
        // Widths kept from earlier sums are measured anew too.
        trust.trusted = false;
        e.widths.clear();
        e.characters = 0;
    }
    return whole;
}

} // namespace

int TFontCache::TextWidth(const TFontSetting& font, int pixelSize, const QString& text) {
    if (text.isEmpty())
        return 0;
    Entry& e = entryFor(font, pixelSize);
    const bool memoise = memoising && text.size() <= MaxMemoisedLength;
    if (memoise) {
        auto it = e.widths.constFind(text);
        if (it != e.widths.constEnd())
            return *it;
    }
    int w = memoise ? widthFromPieces(e, text) : -1;
    if (w < 0) {
        measuredCharacters += text.size();
        w = e.metrics.horizontalAdvance(text);
    }
    if (memoise)
        keepBounded(e.widths, e.characters, text, w);
    return w;
}

namespace {

int characterWidth(Entry& e, QChar c) {
    const char16_t u = c.unicode();
    if (u < e.latinWidths.size()) {
        int& w = e.latinWidths[u];
        if (w < 0)
            w = e.metrics.horizontalAdvance(c);
        return w;
    }
    auto it = e.otherWidths.constFind(u);
    if (it != e.otherWidths.constEnd())
        return *it;
    const int w = e.metrics.horizontalAdvance(c);
    if (e.otherWidths.size() < MaxWidthsPerFont)
        e.otherWidths.insert(u, w);
    return w;
}

} // namespace

void TFontCache::CharacterWidthSums(const TFontSetting& font, int pixelSize, QStringView text,
                                    std::vector<qint64>& sums) {
    Entry& e = entryFor(font, pixelSize);
    sums.assign(size_t(text.size()) + 1, 0);
    for (qsizetype i = 0; i < text.size(); ++i)
        sums[size_t(i) + 1] = sums[size_t(i)] + characterWidth(e, text.at(i));
}

const QList<QGlyphRun>* TFontCache::GlyphRuns(const TFontSetting& font, int pixelSize,
                                              const QString& text) {
    if (text.isEmpty() || text.size() > MaxShapedLength ||
        (font.style & (TFontSetting::Underline | TFontSetting::StrikeOut)))
        return nullptr;
    Entry& e = entryFor(font, pixelSize);
    auto it = e.runs.constFind(text);
    if (it != e.runs.constEnd())
        return &*it;
    if (!e.drawnOnce.contains(text)) {
        if (e.drawnOnce.size() >= MaxDrawnOncePerFont)
            e.drawnOnce.clear();
        e.drawnOnce.insert(text);
        return nullptr;
    }
    if (e.runs.size() >= MaxShapedPerFont)
        e.runs.clear();
    QTextLayout layout(text, e.font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> shaped = layout.glyphRuns();
    const qreal ascent = line.ascent();
    for (QGlyphRun& run : shaped) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p.ry() -= ascent;
        run.setPositions(positions);
    }
    e.drawnOnce.remove(text);
    return &*e.runs.insert(text, shaped);
}

const QFont& TFontCache::Font(const TFontSetting& font, int pixelSize) {
    return entryFor(font, pixelSize).font;
}

int TFontCache::TextHeight(const TFontSetting& font, int pixelSize) {
    return entryFor(font, pixelSize).height;
}

int TFontCache::Ascent(const TFontSetting& font, int pixelSize) {
    return entryFor(font, pixelSize).ascent;
}

void TFontCache::Clear() {
    lastEntry() = {};
    cache().clear();
}

qint64 TFontCache::MeasuredCharacters() {
    return measuredCharacters;
}

void TFontCache::SetMemoising(bool on) {
    memoising = on;
}

int TFontCache::SetPieceChecks(int count) {
    return std::exchange(pieceChecks, std::max(count, 0));
}
