// The peer of the program's start-up in bench_startup: a Qt window of the
// same size with nothing in it, which ends as soon as it has painted itself
// once, as `menolux` does with MENOLUX_EXIT_AFTER_PAINT set.
#include <QApplication>
#include <QWidget>

#include "app/ExitAfterFirstPaint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.installEventFilter(new ExitAfterFirstPaint(&app));
    QWidget window;
    window.resize(960, 640);
    window.show();
    return QApplication::exec();
}
