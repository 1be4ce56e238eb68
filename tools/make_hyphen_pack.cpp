// Lets libhyphen build the state machine of a hyphenation dictionary and
// writes it packed (layout/HyphenPack.h), for the build to put into the
// program. A dictionary that is missing or does not load gives an empty
// pack: the program then loads the dictionary itself.
//
// Usage: make_hyphen_pack DICTIONARY PACK

#include <cstdio>

#include <QFile>

#include "layout/HyphenPack.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_hyphen_pack DICTIONARY PACK\n");
        return 2;
    }
    QByteArray pack;
    QFile dictionary(QString::fromLocal8Bit(argv[1]));
    if (dictionary.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = dictionary.readAll();
        if (HyphenDict* dict = hnj_hyphen_load(argv[1])) {
            pack = PackHyphenDict(*dict, bytes);
            hnj_hyphen_free(dict);
        }
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(pack) != pack.size() ||
        !out.flush()) {
        std::fprintf(stderr, "make_hyphen_pack: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
