// The whole-menu PDF against its drawing floor. The floor is what Qt's PDF
// writer alone needs for the same pages: the drawing calls of every page are
// recorded once (outside the timing), and each iteration plays them on a
// QPdfWriter through a plain QPainter (setFont, setPen, drawText, drawRect,
// drawLine, drawArc, drawImage and nothing else, fonts made beforehand, font
// and pen set only when they change). Next to it, in turn within the same
// iteration (export, floor, floor, export), the real export (RenderPdf)
// makes the PDF of the same menu, its layout included. The counter `ratio`
// is export ÷ floor in CPU time of the one run; `export_ms` and `floor_ms`
// are the times of one export and one floor. `count_ratio` is the export's
// first pass alone (CountPages: the layout with every measurement and line
// break, nothing drawn, from an empty measurement cache) ÷ floor, also taken
// in turn: what the export spends beyond drawing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "BenchMain.h"
#include "common/GeneratedMenu.h"
#include "layout/Canvas.h"
#include "layout/Export.h"
#include "layout/FontCache.h"
#include "layout/MenuLayout.h"
#include "layout/PageSetup.h"
#include "layout/PdfMetadata.h"

namespace {

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One drawing call, with everything the painter needs made beforehand.
struct Op {
    enum class Kind { Text, Pen, Brush, Rect, Line, Arc, Image };
    Kind kind = Kind::Text;
    QPoint at;  // text: baseline origin; rect, line: first corner
    QPoint to;  // rect: size; line: end
    QRectF box; // arc
    int start = 0, span = 0;
    QString text;
    int font = -1; // index into the recorder's fonts
    QColor color;
    QPen pen;
    QBrush brush;
    QImage image;
    QRect target;
};

// A canvas that keeps the calls of every page as plain painter operations.
class Recorder : public TCanvas {
public:
    explicit Recorder(int dpi) { font_.pixelsPerInch = dpi; }

    std::vector<std::vector<Op>> pages{1};
    std::vector<QFont> fonts;

    void TextOut(int x, int y, const QString& text) override {
        if (text.isEmpty())
            return;
        const int px = font_.PixelSize();
        Op op;
        op.kind = Op::Kind::Text;
        op.at = QPoint(x, y + TFontCache::Ascent(font_.setting, px));
        op.text = text;
        op.font = fontIndex(MakeQFont(font_.setting, px));
        op.color = FontColor(font_.setting);
        pages.back().push_back(op);
    }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        if (x2 <= x1 || y2 <= y1)
            return;
        Op op;
        op.kind = Op::Kind::Rect;
        op.at = QPoint(x1, y1);
        op.to = QPoint(x2 - x1 - 1, y2 - y1 - 1);
        pages.back().push_back(op);
    }
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
        Op op;
        op.kind = Op::Kind::Arc;
        op.box = QRectF(QPointF(x1, y1), QPointF(x2, y2));
        if (op.box.width() <= 0 || op.box.height() <= 0)
            return;
        const QPointF c = op.box.center();
        auto angleOf = [&](int x, int y) {
            return std::atan2(-(y - c.y()) / op.box.height(), (x - c.x()) / op.box.width()) *
                   180.0 / std::numbers::pi;
        };
        const double start = angleOf(x3, y3);
        double span = angleOf(x4, y4) - start;
        if (span <= 0)
            span += 360.0;
        op.start = int(std::lround(start * 16));
        op.span = int(std::lround(span * 16));
        pages.back().push_back(op);
    }
    void StretchImage(const QImage& image, const QRect& target) override {
        Op op;
        op.kind = Op::Kind::Image;
        op.image = image;
        op.target = target;
        pages.back().push_back(op);
    }

protected:
    void PenChanged() override {
        Op op;
        op.kind = Op::Kind::Pen;
        op.pen = QPen(PenColor(), PenWidth());
        op.pen.setCapStyle(Qt::FlatCap);
        pages.back().push_back(op);
    }
    void BrushChanged() override {
        Op op;
        op.kind = Op::Kind::Brush;
        op.brush = BrushColor().isValid() ? QBrush(BrushColor()) : QBrush(Qt::NoBrush);
        pages.back().push_back(op);
    }
    void DrawLine(QPoint from, QPoint to) override {
        Op op;
        op.kind = Op::Kind::Line;
        op.at = from;
        op.to = to;
        pages.back().push_back(op);
    }

private:
    int fontIndex(const QFont& f) {
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == f)
                return int(i);
        fonts.push_back(f);
        return int(fonts.size() - 1);
    }
};

void setUpWriter(QPdfWriter& writer, const TPageSetup& paper) {
    SetPdfMetadata(writer, {QString(), QStringLiteral("de"), false});
    writer.setResolution(paper.pdpi);
    writer.setPageLayout(
        QPageLayout(QPageSize(QSizeF(paper.WidthMM(), paper.HeightMM()), QPageSize::Millimeter),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

// The floor: the recorded pages on a PDF writer, nothing else.
qsizetype replayFloor(const Recorder& rec, const TPageSetup& paper) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    setUpWriter(writer, paper);
    QPainter painter(&writer);
    // Font and pen change only when they change; texts take their colour as
    // the pen, shapes get theirs back.
    QPen pen(Qt::black, 0);
    painter.setPen(pen);
    painter.setBrush(Qt::white);
    int font = -1;
    QColor textColor;
    bool textPen = false;
    auto shapePen = [&] {
        if (textPen) {
            painter.setPen(pen);
            textPen = false;
        }
    };
    for (size_t p = 0; p < rec.pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        for (const Op& op : rec.pages[p]) {
            switch (op.kind) {
            case Op::Kind::Text:
                if (op.font != font) {
                    painter.setFont(rec.fonts[size_t(op.font)]);
                    font = op.font;
                }
                if (!textPen || op.color != textColor) {
                    painter.setPen(op.color);
                    textColor = op.color;
                    textPen = true;
                }
                painter.drawText(op.at, op.text);
                break;
            case Op::Kind::Pen:
                pen = op.pen;
                painter.setPen(pen);
                textPen = false;
                break;
            case Op::Kind::Brush:
                painter.setBrush(op.brush);
                break;
            case Op::Kind::Rect:
                shapePen();
                painter.drawRect(QRect(op.at, QSize(op.to.x(), op.to.y())));
                break;
            case Op::Kind::Line:
                shapePen();
                painter.drawLine(op.at, op.to);
                break;
            case Op::Kind::Arc:
                shapePen();
                painter.drawArc(op.box, op.start, op.span);
                break;
            case Op::Kind::Image:
                painter.drawImage(op.target, op.image);
                break;
            }
        }
    }
    painter.end();
    return pdf.size();
}

struct Menu {
    MenuDocument doc;
    TPageSetup paper = A4PageSetup();
    Recorder recording{A4PageSetup().pdpi};
    explicit Menu(int products) {
        FillGeneratedMenu(doc, products, 42);
        doc.setFlag(FlagSetting::Frame, true);
        TPageRequest request = paper.Request(paper.pdpi, 100, 1, true);
        request.isprintout = true;
        PaintAllPages(doc, TLayoutView(), recording, request, [&](int page) {
            if (page > 1)
                recording.pages.emplace_back();
            return true;
        });
    }
};

void BM_PdfAgainstFloor(benchmark::State& state) {
    static std::map<int64_t, std::unique_ptr<Menu>> menus;
    auto& menu = menus[state.range(0)];
    if (!menu)
        menu = std::make_unique<Menu>(int(state.range(0)));
    double exportSeconds = 0;
    double floorSeconds = 0;
    double countSeconds = 0;
    qsizetype exportBytes = 0;
    qsizetype floorBytes = 0;
    for (auto _ : state) {
        // In turn, so that both meet the same load of the machine: export,
        // floor, floor, export, so that each goes first once. The second
        // floor follows a floor, while an export never follows an export
        // (the page count stands between iterations): if anything, the
        // caches favour the floor. Each export starts with no measurements
        // kept, as a run of the program does.
        auto runExport = [&] {
            state.PauseTiming();
            TFontCache::Clear();
            state.ResumeTiming();
            const double t0 = threadCpuSeconds();
            QByteArray pdf;
            const bool made = RenderPdf(menu->doc, TExportRequest(), &pdf, nullptr);
            exportSeconds += threadCpuSeconds() - t0;
            exportBytes = pdf.size();
            return made;
        };
        auto runFloor = [&] {
            const double t0 = threadCpuSeconds();
            floorBytes = replayFloor(menu->recording, menu->paper);
            floorSeconds += threadCpuSeconds() - t0;
        };
        bool made = runExport();
        runFloor();
        runFloor();
        made = runExport() && made;
        if (!made) {
            state.SkipWithError("no PDF");
            return;
        }
        state.PauseTiming();
        TFontCache::Clear();
        state.ResumeTiming();
        const double t0 = threadCpuSeconds();
        QList<TBrokenLine> breaks;
        TPageRequest request = menu->paper.Request(menu->paper.pdpi, 100, 1, true);
        request.isprintout = true;
        benchmark::DoNotOptimize(
            CountPages(menu->doc, TLayoutView(), request, TExportRequest().maxPages, &breaks));
        countSeconds += threadCpuSeconds() - t0;
    }
    const double n = double(state.iterations());
    state.counters["pages"] = double(menu->recording.pages.size());
    state.counters["export_ms"] = exportSeconds * 1000 / (2 * n);
    state.counters["floor_ms"] = floorSeconds * 1000 / (2 * n);
    state.counters["count_ms"] = countSeconds * 1000 / n;
    state.counters["ratio"] = floorSeconds > 0 ? exportSeconds / floorSeconds : 0;
    state.counters["count_ratio"] = floorSeconds > 0 ? 2 * countSeconds / floorSeconds : 0;
    state.counters["export_kb"] = double(exportBytes) / 1024;
    state.counters["floor_kb"] = double(floorBytes) / 1024;
}

BENCHMARK(BM_PdfAgainstFloor)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
