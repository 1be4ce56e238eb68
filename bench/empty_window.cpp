// The peer of the program's start-up in bench_startup: a Qt window of the
// same size with nothing in it, which ends as soon as it has painted itself
// once, as `menolux` does with MENOLUX_EXIT_AFTER_PAINT set.
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class ExitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && !armed_) {
            armed_ = true;
            QTimer::singleShot(0, [] {
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool armed_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.installEventFilter(new ExitAfterFirstPaint(&app));
    QWidget window;
    window.resize(960, 640);
    window.show();
    return QApplication::exec();
}
