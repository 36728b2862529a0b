// How long the GUI thread is held while "Open PGN" loads a large file: the
// window boots as the program does, shows the game browser, and the file is
// chosen as from the open dialog. A 10 ms timer ticks on the event loop from
// just before the choice until a second after the games are listed; the
// longest gap between two ticks is the longest time the window could not
// answer. Run it offscreen or under Xvfb (bench/library_load_gui.sh).
//
//   library_load_gui --pgn FILE [--runs N]
//
// Prints one line per run: "load <s> s, <games> games, longest gap <ms> ms,
// ticks <n>", and reports an error (exit 1) when a gap reaches 50 ms.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/app.h"
#include "core/boot_inputs.h"
#include "core/environment.h"
#include "core/task.h"
#include "effects/boot_reading.h"
#include "effects/system_environment.h"
#include "ui/main_window.h"
#include "ui/runtime.h"

namespace {

using namespace corvane;

constexpr double kGapLimitMs = 50.0;

}  // namespace

int main(int argc, char** argv) {
    std::string pgn;
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--pgn" && i + 1 < argc) pgn = argv[++i];
        if (option == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    }
    if (pgn.empty()) {
        std::fprintf(stderr, "usage: library_load_gui --pgn FILE [--runs N]\n");
        return 2;
    }
    BootReading reading = read_boot_inputs();
    if (reading.failure) {
        std::fprintf(stderr, "%s\n", reading.failure->c_str());
        return 1;
    }
    QApplication application(argc, argv);
    App app = App::boot(reading.inputs);
    app.environment = std::make_shared<SystemEnvironment>();
    app.board_mode = BoardMode::Analysis;
    app.view.panel_tab = PanelTab::Explorer;  // the game browser's tab: the table is on screen

    ui::Runtime runtime(std::move(app));
    ui::MainWindow window(runtime);
    runtime.attach_window(&window);
    window.resize(1010, 680);
    window.show();

    std::size_t listed = 0;
    bool loaded = false;
    runtime.on_refreshed = [&](const App& state) {
        if (state.library.library_source == pgn && !state.library.game_list.empty()) {
            loaded = true;
            listed = state.library.game_list.size();
        }
    };
    runtime.start(Task::none());

    double worst_gap = 0;
    int run = 0;
    int ticks = 0;
    double load_seconds = -1;
    QElapsedTimer since_tick;
    QElapsedTimer since_choice;
    QElapsedTimer since_loaded;
    bool measuring = false;
    bool failed = false;

    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&]() {
        if (measuring) {
            worst_gap = std::max(worst_gap, double(since_tick.nsecsElapsed()) / 1e6);
            ++ticks;
        }
        since_tick.restart();
        if (!measuring) return;
        if (loaded && load_seconds < 0) {
            load_seconds = double(since_choice.nsecsElapsed()) / 1e9;
            since_loaded.start();
        }
        if (load_seconds >= 0 && since_loaded.elapsed() >= 1000) {
            measuring = false;
            std::printf("load %.3f s, %zu games, longest gap %.1f ms, ticks %d\n", load_seconds, listed, worst_gap,
                        ticks);
            std::fflush(stdout);
            if (worst_gap >= kGapLimitMs) failed = true;
            if (++run >= runs) {
                application.quit();
                return;
            }
            // The next run starts from a settled window with another library
            // listed (a pasted game), so the file's games replace it again.
            runtime.enqueue(msg::LibraryPgnTextChanged{"[Event \"x\"]\n\n1. e4 e5 *\n"});
            runtime.enqueue(msg::LoadLibraryPgnText{});
            QTimer::singleShot(1000, [&]() {
                loaded = false;
                measuring = true;
                worst_gap = 0;
                ticks = 0;
                load_seconds = -1;
                since_tick.restart();
                since_choice.start();
                runtime.enqueue(msg::PgnFileChosen{pgn});
            });
        }
    });
    // The window settles (first paints, deferred start-up messages) first.
    QTimer::singleShot(1500, [&]() {
        measuring = true;
        since_tick.restart();
        since_choice.start();
        runtime.enqueue(msg::PgnFileChosen{pgn});
        ticker.start();
    });
    QTimer::singleShot(120'000, &application, [&]() {
        std::fprintf(stderr, "the load did not finish in two minutes\n");
        failed = true;
        application.quit();
    });
    application.exec();
    if (failed) std::fprintf(stderr, "error: the GUI thread was held %.0f ms or more\n", kGapLimitMs);
    return failed ? 1 : 0;
}
