#pragma once

#include <cstdio>
#include <cstdlib>

#include <QEvent>
#include <QObject>
#include <QTimer>

// Ends the process as soon as the first widget has painted itself, without
// closing anything (nothing is saved): how bench/bench_startup times the start
// up to a painted window, of the program (MENOLUX_EXIT_AFTER_PAINT) and of an
// empty Qt window beside it. Installed on the application.
class ExitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && !armed_) {
            armed_ = true;
            // Every widget of one repaint is painted and shown before the
            // next timer.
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
