#pragma once
// One QApplication for a whole widget-test program. It is never destroyed:
// tearing Qt down from static destructors at exit crashes.

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace corvane::testing {

inline QApplication& qt_application() {
    static int argc = 1;
    static char name[] = "corvane-ui-tests";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// Processes events until `done` holds or the time runs out.
inline bool wait_until(const std::function<bool()>& done, int milliseconds = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}  // namespace corvane::testing
