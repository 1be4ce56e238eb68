// Turns the translation source (translations/menolux.tsv) into the
// translate.dat that comes with the program:
//   make_translations SOURCE.tsv OUTPUT.dat
// The table's columns 0 to 4 (German, English, French, Dutch, Swedish) come
// from the source's five cells; columns 5 to 19 stay empty. A fault of the
// source is told as SOURCE:LINE: ... and writes nothing.
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "files/TranslationFile.h"
#include "files/TranslationSource.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_translations SOURCE.tsv OUTPUT.dat\n");
        return 2;
    }
    const QString sourcePath = QString::fromLocal8Bit(argv[1]);
    const QString outputPath = QString::fromLocal8Bit(argv[2]);
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(source.errorString()));
        return 1;
    }
    QString error;
    const std::vector<TSourceRow> rows = ReadTranslationSource(source.readAll(), &error);
    if (!error.isEmpty()) {
        // "line 12: ..." becomes "SOURCE:12: ...", as compilers name places.
        std::fprintf(stderr, "%s:%s\n", argv[1], qPrintable(error.mid(5)));
        return 1;
    }
    const QByteArray bytes = TranslationFileBytes(int(rows.size()), [&rows](int r, int column) {
        return QStringView(rows[std::size_t(r)].texts[std::size_t(column)]);
    });
    QDir().mkpath(QFileInfo(outputPath).absolutePath());
    QSaveFile out(outputPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
