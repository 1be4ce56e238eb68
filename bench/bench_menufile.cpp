// Saving and opening a menu of N products with descriptions in categories of
// 200, and a database of N / 10 products. For 10,000 products (50 categories
// and a database of 1000) the target is under 50 ms each; 50, 500 and 5,000
// show how the cost grows.
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "files/MenuFile.h"
#include "foundation/MenuDocument.h"

namespace {

// With 200 products per category, 10,000 products give 50 categories.
constexpr int ProductsPerCategory = 200;

void fillProduct(TProduktRec& rec, int n) {
    SetText(rec.name, QStringLiteral("Produkt Nummer %1 (1; 3)(A; C)").arg(n));
    SetText(rec.description,
            QStringLiteral("Eine ausführliche Beschreibung des Gerichts %1 mit frischen Zutaten "
                           "aus der Region,\r\nserviert mit Beilagen nach Wahl.")
                .arg(n));
    SetText(rec.quantity, QStringLiteral("%1 g").arg(100 + n % 400));
    rec.price = 3.5 + (n % 97) * 0.25;
    // Every tenth product gets number 0 and the others keep `n`, so the file holds both zero and
    // non-zero numbers. For example, n = 20 gives 0 and n = 21 gives 21.
    rec.number = n % 10 == 0 ? 0 : n;
}

// `n` keeps counting into the database. For 500 products, the menu holds 1 to 500 and the database
// holds 50 records numbered 501 to 550. Integer division gives 5 database records for 50 products.
void fillMenu(MenuDocument& doc, int products) {
    int n = 0;
    for (int i = 0; n < products; ++i) {
        TDynaArray& kat = *doc.products(doc.addCategory(QStringLiteral("Kategorie %1").arg(i)));
        for (int j = 0; j < ProductsPerCategory && n < products; ++j)
            fillProduct(*static_cast<TProduktRec*>(kat.Add()), ++n);
    }
    for (int j = 0; j < products / 10; ++j)
        fillProduct(*static_cast<TProduktRec*>(doc.database().Add()), ++n);
    // Both legends are filled so that their entries are also saved and read.
    doc.setLegend(Legend::Additives, {{"1", "Farbstoff"}, {"2", "Konservierungsstoff"}});
    doc.setLegend(Legend::Allergens, {{"A", "Gluten"}, {"B", "Krebstiere"}, {"C", "Eier"}});
}

// `path` is declared after `dir`, so the directory exists when the path is built. Both the
// directory and menu.mnx go away with the Files object.
struct Files {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("menu.mnx"));
};

void BM_SaveMenuFile(benchmark::State& state) {
    Files files;
    MenuDocument doc;
    fillMenu(doc, int(state.range(0)));
    for (auto _ : state) {
        // Every iteration writes the same path again.
        if (!SaveMenuFile(doc, files.path))
            state.SkipWithError("save failed");
    }
    // The byte count is the size of MenuFileBytes for the same document, multiplied by the number
    // of iterations.
    state.SetBytesProcessed(int64_t(state.iterations()) * MenuFileBytes(doc).size());
}

void BM_OpenMenuFile(benchmark::State& state) {
    Files files;
    {
        // The menu is saved once, before the timing starts. Only the file on disk is left when the
        // block ends.
        MenuDocument doc;
        fillMenu(doc, int(state.range(0)));
        if (!SaveMenuFile(doc, files.path))
            state.SkipWithError("save failed");
    }
    // The same target document is passed to OpenMenuFile in every iteration.
    MenuDocument target;
    for (auto _ : state) {
        if (!OpenMenuFile(files.path, target))
            state.SkipWithError("open failed");
    }
    // Items count only the menu's products, not the N / 10 database records.
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// One category of 200,000 bare products (4.8 MB): filling a single long
// product array must stay linear.
void BM_ReadLongCategory(benchmark::State& state) {
    MenuDocument source;
    TDynaArray& products = *source.products(source.addCategory(QStringLiteral("Lang")));
    // Only the price is set, so each record is bare.
    for (int j = 0; j < 200000; ++j)
        static_cast<TProduktRec*>(products.Add())->price = j;
    // The bytes are built once and read from memory, so no disk access is timed.
    const QByteArray bytes = MenuFileBytes(source);
    for (auto _ : state) {
        // A fresh document and group list are used in each iteration.
        MenuDocument fresh;
        MenuFileGroups groups;
        if (!ReadMenuFile(bytes, fresh, &groups))
            state.SkipWithError("read failed");
    }
}

} // namespace

// Both benchmarks run the growth sizes from GrowthSizes.
BENCHMARK(BM_SaveMenuFile)->Apply(GrowthSizes);
BENCHMARK(BM_OpenMenuFile)->Apply(GrowthSizes);

// Five repetitions, with only their aggregates shown.
BENCHMARK(BM_ReadLongCategory)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

// This main does not go through RunWithApplication, so no Qt application, platform setting or
// temporary folders are set up.
BENCHMARK_MAIN();
