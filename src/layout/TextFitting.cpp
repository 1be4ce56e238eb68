#include "layout/TextFitting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <future>
#include <memory>
#include <vector>

#include <hyphen.h>

#include <QFile>

#include "layout/Canvas.h"
#include "layout/HyphenPack.h"
#include "layout/Units.h"

// The pack of the German dictionary that the build made (GermanHyphenPack.S).
extern "C" const char menolux_german_hyphen_pack[];     // NOLINT(readability-identifier-naming)
extern "C" const char menolux_german_hyphen_pack_end[]; // NOLINT(readability-identifier-naming)

namespace {

// Measurements for layout decisions are taken at this resolution.
constexpr int LayoutPPI = 300;

// Narrows lo < hi, where fits(lo) holds (or lo is below every length that is
// tried) and fits(hi) does not (or hi is the limit), until hi = lo + 1.
template <class Int, class Fits> void NarrowToBoundary(Int& lo, Int& hi, Fits fits) {
    while (hi - lo > 1) {
        const Int mid = lo + (hi - lo) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
}

} // namespace

QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

void TTextFitting::Begin(TCanvas& canvas, int dpi, double zoom, int maxPoints) {
    canvas_ = &canvas;
    dpi_ = dpi;
    zoom_ = zoom;
    maxPoints_ = maxPoints;
    canvas_->SetFontPixelsPerInch(dpi);
}

void TTextFitting::SelectFont(FontRole role, const TFontSetting& font) {
    canvas_->AssignFont(role, font);
    // No character is taller than the page: larger sizes are taken as the
    // page's height, which keeps measuring and drawing bounded by the page.
    basesize_ = std::min(canvas_->FontSize(), maxPoints_);
    const int size = TruncToInt(basesize_ * zoom_ / 100);
    canvas_->SetFontSize(size < 1 ? 1 : size);
}

template <class Measure> double TTextFitting::MeasureMM(Measure measure) {
    // At the layout resolution and the font's own size; the canvas font is
    // left at the device resolution and its drawing size.
    const int saved = canvas_->FontSize();
    canvas_->SetFontPixelsPerInch(LayoutPPI);
    canvas_->SetFontSize(int(basesize_));
    const int pixels = measure();
    canvas_->SetFontPixelsPerInch(dpi_);
    canvas_->SetFontSize(saved);
    return pixels * MMPerInch / LayoutPPI;
}

double TTextFitting::TextWidthMM(const QString& text) {
    return MeasureMM([&] { return canvas_->TextWidth(text); });
}

double TTextFitting::TextHeightMM(const QString& text) {
    return MeasureMM([&] { return canvas_->TextHeight(text); });
}

// --- leaders and wrapping ---------------------------------------------------------

int TTextFitting::DotLimit(double room) {
    if (!(room > 0))
        return 1;
    const double onePixel = MMPerInch / LayoutPPI;
    return int(std::min(room / onePixel + 2, 1e7));
}

int TTextFitting::DotCount(double room) {
    // The leader is the longest run of dots that fits, at least one: the
    // first count that no longer fits (or the limit), less one. A run is
    // wider the more dots it holds, so that count is found from the estimate
    // that the width of one dot gives, by steps that double and then halve:
    // a few measurements however far the estimate is off.
    const int limit = DotLimit(room);
    const double dot = TextWidthMM(QStringLiteral("."));
    auto fits = [&](int k) { return TextWidthMM(QString(k, QLatin1Char('.'))) <= room; };
    int guess = 1;
    if (dot > 0 && room > 0)
        guess = int(std::clamp(room / dot, 1.0, double(limit)));
    // fits(lo) holds (or lo is 0), and hi is the limit or does not fit.
    int lo = 0;
    int hi = limit;
    if (guess < limit && fits(guess)) {
        lo = guess;
        for (int step = 1; lo + step < hi; step *= 2) {
            if (!fits(lo + step)) {
                hi = lo + step;
                break;
            }
            lo += step;
        }
    } else {
        hi = guess;
        for (int step = 1; hi > 1; step *= 2) {
            const int down = std::max(hi - step, 1);
            if (fits(down)) {
                lo = down;
                break;
            }
            hi = down;
        }
    }
    NarrowToBoundary(lo, hi, fits);
    return hi > 1 ? hi - 1 : 1;
}

QStringList TTextFitting::WrapLines(const QString& line, double w) {
    // Each piece is the longest of the allowed prefixes of what is left that
    // fits; when none fits, the shortest. The allowed prefix lengths of a rest
    // of n characters are n itself; each length that ends after a space,
    // provided a character follows the space; and every length from one up to
    // the first of those spaces (up to n - 1 when there is none). Widths grow
    // with the length, so the longest prefix that fits is found by steps that
    // double, then halve, from the length that the estimated widths (the
    // characters' own advances, no shaping) suggest: the work per piece
    // depends on the piece, not on the length of the line, and is mostly two
    // measurements.
    const qsizetype n = line.size();
    if (n == 0)
        return {QString()};
    QList<qsizetype> spaces; // positions of the spaces in `line`
    for (qsizetype i = 0; i < n; ++i)
        if (line.at(i) == QLatin1Char(' '))
            spaces.append(i);

    // Estimated widths of the line's beginnings, in pixels at the layout
    // resolution: the sums of the characters' own advances.
    std::vector<qint64> estimate;
    {
        const int saved = canvas_->FontSize();
        canvas_->SetFontPixelsPerInch(LayoutPPI);
        canvas_->SetFontSize(int(basesize_));
        canvas_->CharacterWidthSums(line, estimate);
        canvas_->SetFontPixelsPerInch(dpi_);
        canvas_->SetFontSize(saved);
    }
    const double pixelMM = MMPerInch / LayoutPPI;

    QStringList pieces;
    qsizetype start = 0;
    auto firstSpace = spaces.cbegin();
    while (start < n) {
        const qsizetype rest = n - start;
        while (firstSpace != spaces.cend() && *firstSpace < start)
            ++firstSpace;
        // The spaces that end an allowed prefix: from `firstSpace` up to the
        // last one that a character follows.
        const auto lastSpace = std::upper_bound(firstSpace, spaces.cend(), n - 2);
        const qsizetype spaceCount = lastSpace - firstSpace;
        // Lengths 1 … `singles` one by one, then one per space, then `rest`.
        const qsizetype singles = spaceCount > 0 ? *firstSpace - start : rest - 1;
        const qsizetype count = singles + spaceCount + 1;
        auto length = [&](qsizetype k) {
            if (k < singles)
                return k + 1;
            if (k - singles < spaceCount)
                return *(firstSpace + (k - singles)) - start + 1;
            return rest;
        };
        auto fits = [&](qsizetype k) { return TextWidthMM(line.mid(start, length(k))) <= w; };

        // fits(lo) holds (or lo is -1) and fits(hi) does not (or hi is count).
        qsizetype lo = -1;
        qsizetype hi = count;
        auto gallopUp = [&] {
            for (qsizetype step = 1; lo + step < hi; step *= 2) {
                if (!fits(lo + step)) {
                    hi = lo + step;
                    break;
                }
                lo += step;
            }
        };
        // Start from the longest allowed length whose estimated width fits:
        // the estimate differs from the width by the kerning of a few pairs,
        // so that two measurements usually find the boundary.
        qsizetype k = 0;
        for (qsizetype b = count - 1; k < b;) {
            const qsizetype m = k + (b - k + 1) / 2;
            if (double(estimate[size_t(start + length(m))] - estimate[size_t(start)]) * pixelMM <=
                w)
                k = m;
            else
                b = m - 1;
        }
        if (fits(k)) {
            lo = k;
            gallopUp();
        } else {
            hi = k;
            for (qsizetype step = 1; hi > 0; step *= 2) {
                const qsizetype down = std::max<qsizetype>(hi - step, 0);
                if (fits(down)) {
                    lo = down;
                    break;
                }
                hi = down;
            }
        }
        NarrowToBoundary(lo, hi, fits);
        const qsizetype take = std::max<qsizetype>(lo, 0); // the shortest when none fits
        qsizetype len = length(take);
        const qsizetype end = start + len;
        if (hyphenator_ && end < n && line.at(end - 1) != QLatin1Char(' ') &&
            line.at(end) != QLatin1Char(' ')) {
            // A word is cut: at a hyphenation point instead, if one fits.
            if (const qsizetype hyphenated = HyphenatedLength(line, start, len, w)) {
                pieces.append(line.mid(start, hyphenated) + u'-');
                start += hyphenated;
                continue;
            }
        }
        pieces.append(line.mid(start, len));
        start += len;
    }
    return pieces;
}

qsizetype TTextFitting::HyphenatedLength(const QString& line, qsizetype start, qsizetype cut,
                                         double w) {
    // The points come from the whole word, also when an earlier piece took
    // its beginning.
    qsizetype from = start;
    while (from > 0 && line.at(from - 1) != QLatin1Char(' ') &&
           start - from < THyphenator::MaxWordLength)
        --from;
    qsizetype to = start + cut;
    while (to < line.size() && line.at(to) != QLatin1Char(' ') &&
           to - from <= THyphenator::MaxWordLength)
        ++to;
    const QList<qsizetype> points =
        hyphenator_().BreakPoints(QStringView(line).mid(from, to - from));
    for (auto it = points.crbegin(); it != points.crend(); ++it) {
        const qsizetype length = from + *it - start;
        if (length > cut)
            continue;
        if (length <= 0)
            break;
        if (TextWidthMM(line.mid(start, length) + u'-') <= w)
            return length;
    }
    return 0;
}

QStringList TTextFitting::BreakLine(const QString& line, double width) {
    if (givenBreaks_ && nextBreak_ < givenBreaks_->size()) {
        const TBrokenLine& b = givenBreaks_->at(nextBreak_);
        if (b.length == line.size() && b.width == width) {
            ++nextBreak_;
            return b.pieces;
        }
        givenBreaks_ = nullptr; // another menu: break every line anew
    }
    QStringList pieces = WrapLines(line, width);
    if (keptBreaks_ && keptCharacters_ + line.size() <= MaxKeptCharacters) {
        keptCharacters_ += line.size();
        keptBreaks_->append({line.size(), width, pieces});
    }
    return pieces;
}

// --- hyphenation --------------------------------------------------------------------

THyphenator::THyphenator(const QString& dictionary) {
    // The build's pack when it was made from this very file; else libhyphen
    // builds the states from the patterns.
    QFile file(dictionary);
    if (file.open(QIODevice::ReadOnly))
        packed_ = UnpackHyphenDict(
            QByteArrayView(menolux_german_hyphen_pack,
                           menolux_german_hyphen_pack_end - menolux_german_hyphen_pack),
            file.readAll());
    dict_ = packed_ ? packed_->Dict() : hnj_hyphen_load(QFile::encodeName(dictionary).constData());
}

THyphenator::~THyphenator() {
    if (dict_ && !packed_)
        hnj_hyphen_free(static_cast<HyphenDict*>(dict_));
}

namespace {

// The German dictionary, loaded on a thread of its own: the loader's
// hundreds of thousands of small allocations and frees then stay in that
// thread's heap arena; in the one the layout uses they would leave it
// fragmented and make every later allocation slower.
const std::shared_future<std::shared_ptr<const THyphenator>>& germanLoad() {
    static const std::shared_future<std::shared_ptr<const THyphenator>> load =
        std::async(std::launch::async, [] {
            return std::make_shared<const THyphenator>(
                QString::fromLatin1(THyphenator::GermanDictionary));
        }).share();
    return load;
}

} // namespace

const THyphenator& THyphenator::German() {
    return *germanLoad().get();
}

void THyphenator::PreloadGerman() {
    germanLoad();
}

QList<qsizetype> THyphenator::BreakPoints(QStringView text) const {
    if (!dict_)
        return {};
    const QString key = text.toString();
    const std::lock_guard lock(rememberedMutex_);
    if (const auto it = remembered_.constFind(key); it != remembered_.cend())
        return *it;
    if (remembered_.size() >= MaxRemembered)
        remembered_.clear();
    return *remembered_.insert(key, Hyphenate(text));
}

QList<qsizetype> THyphenator::Hyphenate(QStringView text) const {
    QList<qsizetype> points;
    auto* dict = static_cast<HyphenDict*>(dict_);
    // A run of two letters on each side of a break at least.
    constexpr qsizetype MinSide = 2;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!text.at(i).isLetter()) {
            ++i;
            continue;
        }
        const qsizetype run = i;
        while (i < text.size() && text.at(i).isLetter())
            ++i;
        const qsizetype length = i - run;
        if (length < 2 * MinSide || length > MaxWordLength)
            continue;
        // The word in lower case, in the dictionary's encoding; `ends[b]` is
        // the position in `text` after the character that byte b belongs to,
        // or -1 for a byte inside a character.
        QByteArray bytes;
        QList<qsizetype> ends;
        bool encodable = true;
        for (qsizetype k = run; k < i && encodable; ++k) {
            const QChar lower = text.at(k).toLower();
            QByteArray encoded;
            if (dict->utf8)
                encoded = QString(lower).toUtf8();
            else if (lower.unicode() <= 0xFF)
                encoded = QByteArray(1, char(lower.unicode()));
            encodable = !encoded.isEmpty() && !lower.isSurrogate();
            for (qsizetype b = 0; b < encoded.size(); ++b)
                ends.append(b + 1 == encoded.size() ? k + 1 : -1);
            bytes += encoded;
        }
        if (!encodable)
            continue;
        QByteArray hyphens(bytes.size() + 5, '\0');
        char** rep = nullptr;
        int* pos = nullptr;
        int* cut = nullptr;
        if (hnj_hyphen_hyphenate2(dict, bytes.constData(), int(bytes.size()), hyphens.data(),
                                  nullptr, &rep, &pos, &cut) == 0) {
            for (qsizetype b = 0; b + 1 < bytes.size(); ++b) {
                // Odd values allow a break after the byte; a break that
                // changes the letters around it is not taken.
                const qsizetype at = ends.at(b);
                if ((hyphens.at(b) & 1) != 0 && at >= 0 && !(rep && rep[b]) &&
                    at - run >= MinSide && i - at >= MinSide)
                    points.append(at);
            }
        }
        if (rep) {
            for (qsizetype b = 0; b < bytes.size(); ++b)
                std::free(rep[b]); // NOLINT(cppcoreguidelines-no-malloc)
            std::free(rep);        // NOLINT(cppcoreguidelines-no-malloc)
        }
        std::free(pos); // NOLINT(cppcoreguidelines-no-malloc)
        std::free(cut); // NOLINT(cppcoreguidelines-no-malloc)
    }
    return points;
}
