// Start-up: the time from starting `menolux` to its first painted window
// (offscreen), with no menu, with the sample menu and with a generated menu
// of 5,000 products, each run paired with the start of an empty Qt window of
// the same size (`empty_window`), the two run in turn. The figure to compare
// between machines is the ratio of the two: program ÷ empty window, in wall
// time (`ratio`) and in CPU time of the child processes (`cpu_ratio`).
// The reported time is the program's wall time per start.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchMain.h"
#include "GeneratedMenuFile.h"

namespace {

// User and system time of all waited-for children so far, in seconds.
double childrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One start up to the first paint: wall and CPU seconds; false when the
// program did not end as it should.
bool timeStart(const QString& program, const QStringList& args, double* wall, double* cpu) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MENOLUX_EXIT_AFTER_PAINT"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double cpuBefore = childrenCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    const bool ok = process.waitForFinished(30000) &&
                    process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    *wall = double(timer.nsecsElapsed()) / 1e9;
    *cpu = childrenCpuSeconds() - cpuBefore;
    return ok;
}

// The menu of each case: none, the sample, 5,000 generated products.
QString menuFile(int64_t which, const QTemporaryDir& dir) {
    if (which == 0)
        return QString();
    if (which == 1)
        return QStringLiteral(MENOLUX_SOURCE_DIR "/examples/sample.mnx");
    const QString path = dir.filePath(QStringLiteral("menu.mnx"));
    return SaveGeneratedMenu(int(which), path) ? path : QStringLiteral("-");
}

// The program installed into a folder of its own (`bin/menolux` beside
// `share/menolux/` with the default texture), so that what it keeps per
// user goes to the run's data folder and not beside the built program.
QString installedProgram(const QTemporaryDir& dir) {
    const QString built = QStringLiteral(MENOLUX_PROGRAM);
    const QString data = dir.filePath(QStringLiteral("share/menolux"));
    const QString program = dir.filePath(QStringLiteral("bin/menolux"));
    if (!QDir().mkpath(data) || !QDir().mkpath(dir.filePath(QStringLiteral("bin"))) ||
        !QFile::copy(built, program) ||
        !QFile::copy(QFileInfo(built).dir().filePath(QStringLiteral("paper.jpg")),
                     data + QStringLiteral("/paper.jpg")))
        return QString();
    return program;
}

void BM_StartToPaint(benchmark::State& state) {
    const QTemporaryDir dir;
    const QString menu = menuFile(state.range(0), dir);
    if (menu == QStringLiteral("-")) {
        state.SkipWithError("cannot write the menu");
        return;
    }
    const QStringList args = menu.isEmpty() ? QStringList() : QStringList{menu};
    const QString program = installedProgram(dir);
    if (program.isEmpty()) {
        state.SkipWithError("cannot install the program into a temporary folder");
        return;
    }
    const QString peer = QStringLiteral(EMPTY_WINDOW_PROGRAM);
    double wall = 0, cpu = 0, peerWall = 0, peerCpu = 0;
    // The first start writes translate.dat into the user's data folder; not
    // timed.
    if (!timeStart(program, args, &wall, &cpu) || !timeStart(peer, {}, &wall, &cpu)) {
        state.SkipWithError("a start failed");
        return;
    }
    double sumWall = 0, sumCpu = 0, sumPeerWall = 0, sumPeerCpu = 0;
    for (auto _ : state) {
        if (!timeStart(peer, {}, &peerWall, &peerCpu) || !timeStart(program, args, &wall, &cpu)) {
            state.SkipWithError("a start failed");
            return;
        }
        state.SetIterationTime(wall);
        sumWall += wall;
        sumCpu += cpu;
        sumPeerWall += peerWall;
        sumPeerCpu += peerCpu;
    }
    const double n = double(state.iterations());
    state.counters["cpu_ms"] = sumCpu / n * 1000;
    state.counters["empty_window_ms"] = sumPeerWall / n * 1000;
    state.counters["empty_window_cpu_ms"] = sumPeerCpu / n * 1000;
    state.counters["ratio"] = sumWall / sumPeerWall;
    state.counters["cpu_ratio"] = sumCpu / sumPeerCpu;
}
// 0: no menu, 1: the sample menu, else that many generated products.
BENCHMARK(BM_StartToPaint)
    ->Arg(0)
    ->Arg(1)
    ->Arg(5000)
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
