// CSV export and import of a menu of N products with two-line descriptions
// in categories of 200. For 10,000 products (50 categories) the target is
// under 100 ms each; 50, 500 and 5,000 show how the cost grows.
// Also reads one endless quoted field of 50 MB, which must stay linear.
#include <QByteArray>
#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "editing/MenuEditor.h"
#include "files/CsvFile.h"
#include "foundation/DynaArray.h"
#include "foundation/MenuDocument.h"
#include "foundation/ProduktRec.h"

namespace {

// Each pass of the outer loop adds one category and the inner loop fills it with up to 200
// products, stopping as soon as `count` is reached. For example, a count of 450 gives three
// categories with 200, 200 and 50 products.
void fillMenu(MenuDocument& doc, int count) {
    int n = 0;
    for (int i = 0; n < count; ++i) {
        TDynaArray& products =
            *doc.products(doc.addCategory(QStringLiteral("Kategorie %1").arg(i)));
        for (int j = 0; j < 200 && n < count; ++j) {
            auto& rec = *static_cast<TProduktRec*>(products.Add());
            // `n` is raised before it is used, so products are numbered from 1.
            ++n;
            // The name holds quotes and a semicolon, and the description below holds a CRLF, so
            // the writer has to quote and escape these fields.
            SetText(rec.name, QStringLiteral("Produkt \"Nummer\" %1 (1; 3)").arg(n));
            SetText(rec.description,
                    QStringLiteral("Eine ausführliche Beschreibung des Gerichts %1, mit frischen "
                                   "Zutaten,\r\nserviert mit Beilagen nach Wahl.")
                        .arg(n));
            SetText(rec.quantity, QStringLiteral("%1 g").arg(100 + n % 400));
            // Prices run from 3.5 to 27.5 (3.5 + 96 × 0.25) in steps of 0.25, and quantities run
            // from 100 g to 499 g.
            rec.price = 3.5 + (n % 97) * 0.25;
            rec.number = n;
        }
    }
}

void BM_ExportCsv(benchmark::State& state) {
    // The default locale is set before the menu is written, so that export and import run under
    // the same locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    MenuDocument doc;
    fillMenu(doc, int(state.range(0)));
    // The header is built once, outside the loop, so that only WriteCsv is timed.
    const QStringList header = CsvHeader();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteCsv(doc, header));
}
BENCHMARK(BM_ExportCsv)->Apply(GrowthSizes);

void BM_ImportCsv(benchmark::State& state) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QByteArray csv;
    {
        MenuDocument source;
        fillMenu(source, int(state.range(0)));
        csv = WriteCsv(source, CsvHeader());
    }
    for (auto _ : state) {
        // Each iteration starts from an empty document, undo stack and editor, so one import never
        // adds to the categories of the last. The timing covers both ReadCsv and importCsv.
        MenuDocument doc;
        QUndoStack stack;
        TMenuEditor editor(doc, stack);
        editor.importCsv(ReadCsv(csv));
        benchmark::DoNotOptimize(doc.categoryCount());
    }
}
BENCHMARK(BM_ImportCsv)->Apply(GrowthSizes);

void BM_ReadEndlessQuotedField(benchmark::State& state) {
    // A header line comes first, then a record whose quoted field is never closed before the 50
    // MiB of 'x'.
    QByteArray bytes = "h\r\nK,\"";
    bytes += QByteArray(50 * 1024 * 1024, 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadCsv(bytes));
}
BENCHMARK(BM_ReadEndlessQuotedField)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// No widgets are needed here, so a QCoreApplication is enough.
int main(int argc, char** argv) {
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
