// The web page of a generated menu of N products (markers, long words, free
// texts). For 5,000 products the target is well under a second.
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "common/GeneratedMenu.h"
#include "foundation/MenuDocument.h"
#include "web/WebPage.h"

namespace {

void BM_WebPage(benchmark::State& state) {
    MenuDocument doc;
    doc.setLegend(Legend::Allergens, {{"A", "Eier"}, {"B", "Milch"}, {"C", "Senf"}});
    FillGeneratedMenu(doc, int(state.range(0)), 7);
    for (auto _ : state)
        benchmark::DoNotOptimize(WebPageHtml(doc));
}
BENCHMARK(BM_WebPage)->Apply(GrowthSizes);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
