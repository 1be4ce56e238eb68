// The page preview at 1000 % on a generated menu of 500 products with the
// paper texture, each step timed until the window has painted it, beside a
// floor measured in the same run: the same window size and scroll box with a
// page box of the same size that only fills what it is asked to paint (what
// Qt itself costs for the step). The ratio of the two is the figure that
// stays comparable between machines.
//
//   memory   resident memory above the idle window after looking at every
//            part of the page at 1000 % (the peak, /proc/self/status VmHWM)
//   scroll   both scroll bars moved by 40 pixels, as a drag moves them
//   wheel    one wheel notch over the window (20 pixels down or up)
//   zoom     1000 % and 990 % in turn: the page laid out and drawn anew
//   page     pages 1 and 2 in turn at 1000 %
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWindow>

#include "BenchMain.h"
#include "app/MainUnit.h"
#include "common/GeneratedMenu.h"
#include "layout/PageSetup.h"
#include "layout/Preview.h"
#include "layout/TextFitting.h"

namespace {

const QString kTexture = QStringLiteral(MENOLUX_SOURCE_DIR "/assets/paper.jpg");
const QSize kWindow(960, 640);

// A value of /proc/self/status in MB ("VmRSS", "VmHWM").
double statusMegabytes(const QByteArray& key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Starts a new peak of the resident memory at the present resident memory.
void resetPeakMemory() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Every pending event handled, paints included.
void settle() {
    QApplication::processEvents();
    QApplication::processEvents();
}

// The main window with the menu, shown on the preview tab at `zoom` percent.
struct PreviewWindow {
    QTemporaryDir data;
    std::unique_ptr<TMainForm> form;
    QScrollArea* box = nullptr;
    QSpinBox* zoom = nullptr;
    QSpinBox* page = nullptr;

    explicit PreviewWindow(int products, double tileCm = 0) {
        form = std::make_unique<TMainForm>(nullptr, TStartup{QString(), data.path()});
        FillGeneratedMenu(form->document(), products, 42);
        if (tileCm >= 0)
            form->document().setText(TextSetting::TextureFile, kTexture);
        if (tileCm > 0) {
            form->document().setNumber(NumberSetting::TileWidth, tileCm);
            form->document().setNumber(NumberSetting::TileHeight, tileCm);
        }
        form->resize(kWindow);
        form->show();
        settle();
        box = form->findChild<QScrollArea*>(QStringLiteral("ScrollBox1"));
        zoom = form->findChild<QSpinBox*>(QStringLiteral("ZoomEd"));
        page = form->findChild<QSpinBox*>(QStringLiteral("SeiteEd"));
    }
    void showPreview(int percent) {
        form->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        zoom->setValue(percent);
        settle();
        // The middle of the page: text, not margin.
        box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->maximum() / 2);
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum() / 3);
        settle();
    }
};

// The floor: a window of the same size with a scroll box over a page box of
// the size the preview has at 1000 %, which fills each part it paints.
class PlainPage : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
    }
};

struct PlainWindow {
    QWidget window;
    QScrollArea* box = nullptr;
    PlainPage* page = nullptr;

    explicit PlainWindow(int percent) {
        window.resize(kWindow);
        box = new QScrollArea(&window);
        box->setGeometry(200, 60, kWindow.width() - 210, kWindow.height() - 70);
        page = new PlainPage;
        box->setWidget(page);
        resize(percent);
        window.show();
        settle();
        box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->maximum() / 2);
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum() / 3);
        settle();
    }
    void resize(int percent) {
        page->resize(PreviewBoxSize(PreviewBitmapSize(A4PageSetup(), 96, percent)) + QSize(8, 8));
    }
};

// Moves `bar` by `step`, turning back at either end.
void stepBar(QScrollBar* bar, int step, int& direction) {
    if (bar->value() + step * direction > bar->maximum())
        direction = -1;
    else if (bar->value() + step * direction < bar->minimum())
        direction = 1;
    bar->setValue(bar->value() + step * direction);
}

// One case of the memory figure, in a process of its own (a static cache of
// an earlier case would hide in the idle figure): "IDLE ABOVE" in MB on
// standard output.
int measureMemory(double tileCm) {
    PreviewWindow w(500, tileCm);
    // The idle window has its hyphenation dictionary, which it loads in the
    // background from its first showing.
    THyphenator::German();
    malloc_trim(0);
    settle();
    const double idle = statusMegabytes("VmRSS");
    resetPeakMemory();
    w.showPreview(1000);
    // Every part of the page once, row by row of views.
    QScrollBar* h = w.box->horizontalScrollBar();
    QScrollBar* v = w.box->verticalScrollBar();
    for (int y = 0; y <= v->maximum() + v->pageStep() - 1; y += v->pageStep()) {
        v->setValue(y);
        for (int x = 0; x <= h->maximum() + h->pageStep() - 1; x += h->pageStep()) {
            h->setValue(x);
            settle();
        }
    }
    std::printf("%.2f %.2f\n", idle, statusMegabytes("VmHWM") - idle);
    return 0;
}

// The case's tile size in millimetres (a child's environment).
const char* const kMemoryCase = "MENOLUX_BENCH_MEMORY_TILE";

void BM_PreviewMemoryAt1000Percent(benchmark::State& state) {
    for (auto _ : state) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kMemoryCase), QString::number(state.range(0)));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        const QList<QByteArray> figures = child.waitForFinished(-1)
                                              ? child.readAllStandardOutput().trimmed().split(' ')
                                              : QList<QByteArray>();
        if (figures.size() != 2) {
            state.SkipWithError("the measuring process failed");
            return;
        }
        state.counters["idle_MB"] = figures[0].toDouble();
        state.counters["above_idle_MB"] = figures[1].toDouble();
    }
    const QSize page = PreviewBitmapSize(A4PageSetup(), 96, 1000);
    state.counters["whole_page_MB"] = page.width() * 4.0 * page.height() / (1024.0 * 1024.0);
}
// The tile size in millimetres: -1 no texture; 0 the texture's tiles as the
// generated menu has them (wider than the page, so only the part in view is
// scaled); 100 and 105: square tiles of 10 and 10.5 cm, which a page at
// 1000 % keeps scaled whole (14.3 and 15.7 million pixels, 55 and 60 MB).
BENCHMARK(BM_PreviewMemoryAt1000Percent)
    ->Arg(-1)
    ->Arg(0)
    ->Arg(100)
    ->Arg(105)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(1); // the same figure each time, within 1 %

void BM_ScrollStepAt1000Percent(benchmark::State& state) {
    PreviewWindow w(500);
    w.showPreview(1000);
    int dh = 1, dv = 1;
    for (auto _ : state) {
        stepBar(w.box->horizontalScrollBar(), 40, dh);
        stepBar(w.box->verticalScrollBar(), 40, dv);
        settle();
    }
}
BENCHMARK(BM_ScrollStepAt1000Percent)->Unit(benchmark::kMillisecond);

void BM_ScrollStepFloor(benchmark::State& state) {
    PlainWindow w(1000);
    int dh = 1, dv = 1;
    for (auto _ : state) {
        stepBar(w.box->horizontalScrollBar(), 40, dh);
        stepBar(w.box->verticalScrollBar(), 40, dv);
        settle();
    }
}
BENCHMARK(BM_ScrollStepFloor)->Unit(benchmark::kMillisecond);

void BM_WheelStepAt1000PercentView(benchmark::State& state) {
    PreviewWindow w(500);
    w.showPreview(1000);
    QScrollBar* bar = w.box->verticalScrollBar();
    QWindow* window = w.form->windowHandle();
    const QPointF at(kWindow.width() / 2.0, kWindow.height() / 2.0);
    int direction = -1; // down
    for (auto _ : state) {
        if (bar->value() + 20 > bar->maximum())
            direction = 1;
        else if (bar->value() - 20 < bar->minimum())
            direction = -1;
        QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, 120 * direction),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window, &wheel);
        settle();
    }
}
BENCHMARK(BM_WheelStepAt1000PercentView)->Unit(benchmark::kMillisecond);

// The floor of a wheel notch: the scroll bar moved by the notch's 20 pixels.
void BM_WheelStepFloor(benchmark::State& state) {
    PlainWindow w(1000);
    int dv = 1;
    for (auto _ : state) {
        stepBar(w.box->verticalScrollBar(), 20, dv);
        settle();
    }
}
BENCHMARK(BM_WheelStepFloor)->Unit(benchmark::kMillisecond);

void BM_ZoomChangeAt1000Percent(benchmark::State& state) {
    PreviewWindow w(500);
    w.showPreview(1000);
    bool full = true;
    for (auto _ : state) {
        full = !full;
        w.zoom->setValue(full ? 1000 : 990);
        settle();
    }
}
BENCHMARK(BM_ZoomChangeAt1000Percent)->Unit(benchmark::kMillisecond);

void BM_ZoomChangeFloor(benchmark::State& state) {
    PlainWindow w(1000);
    bool full = true;
    for (auto _ : state) {
        full = !full;
        w.resize(full ? 1000 : 990);
        w.page->update();
        settle();
    }
}
BENCHMARK(BM_ZoomChangeFloor)->Unit(benchmark::kMillisecond);

void BM_PageChangeAt1000Percent(benchmark::State& state) {
    PreviewWindow w(500);
    w.showPreview(1000);
    bool first = true;
    for (auto _ : state) {
        first = !first;
        w.page->setValue(first ? 1 : 2);
        settle();
    }
}
BENCHMARK(BM_PageChangeAt1000Percent)->Unit(benchmark::kMillisecond);

// The floor of a zoom or page change: the whole view painted again.
void BM_PageChangeFloor(benchmark::State& state) {
    PlainWindow w(1000);
    for (auto _ : state) {
        w.page->update();
        settle();
    }
}
BENCHMARK(BM_PageChangeFloor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(kMemoryCase)) {
        const double tileCm = qEnvironmentVariableIntValue(kMemoryCase) / 10.0;
        qunsetenv(kMemoryCase);
        return RunWithApplication<QApplication>(argc, argv, [&] { return measureMemory(tileCm); });
    }
    return RunBenchmarks<QApplication>(argc, argv);
}
