// The GUI thread's processor time while Stockfish streams its analysis into a
// running window: the window is shown, the engine started as from the
// toolbar, and after `seconds` of analysis the GUI thread's own CPU time
// (CLOCK_THREAD_CPUTIME_ID, so neither Stockfish nor the stream's threads
// count) is printed as a share of one core. With --idle no engine starts:
// the window is left alone and measured from two seconds after it was
// shown. Run it under Xvfb (bench/engine_gui_cpu.sh).
//
//   engine_gui_cpu [--idle] [--seconds N] [--engine PATH]

#include <time.h>

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/app.h"
#include "core/environment.h"
#include "core/task.h"
#include "effects/boot_reading.h"
#include "effects/system_environment.h"
#include "ui/main_window.h"
#include "ui/runtime.h"

namespace {

using namespace corvane;

double cpu_seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}
double thread_cpu_seconds() { return cpu_seconds(CLOCK_THREAD_CPUTIME_ID); }
double process_cpu_seconds() { return cpu_seconds(CLOCK_PROCESS_CPUTIME_ID); }

double wall_seconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 30;
    std::string engine = "/usr/games/stockfish";
    bool idle = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--idle") idle = true;
        if (option == "--seconds" && i + 1 < argc) seconds = std::atoi(argv[++i]);
        if (option == "--engine" && i + 1 < argc) engine = argv[++i];
    }
    // Start-up as the program does it (run in build/run with a fresh HOME).
    BootReading reading = read_boot_inputs();
    if (reading.failure) {
        std::fprintf(stderr, "%s\n", reading.failure->c_str());
        return 1;
    }
    QApplication application(argc, argv);
    App app = App::boot(reading.inputs);
    app.environment = std::make_shared<SystemEnvironment>();
    app.board_mode = BoardMode::Analysis;
    app.game.board = Position::start();
    app.game.history = {app.game.board};
    app.game.eval_history = {0.0f};
    app.engine.engine_launch.engine_path = engine;
    app.engine.engine_launch.engine_limit = "infinite";
    // The main layout, as with an engine set up and a puzzle database there.
    app.settings_tab.applied.engine_path = engine;
    app.engine.engine_file_found = true;
    app.puzzle_db.puzzle_db_ready = true;

    ui::Runtime runtime(std::move(app));
    ui::MainWindow window(runtime);
    runtime.attach_window(&window);
    window.resize(1010, 680);
    window.show();
    std::size_t refreshes = 0;
    std::size_t reports = 0;
    runtime.on_refreshed = [&](const App& state) {
        ++refreshes;
        if (!state.engine.analysis.pv_lines.empty()) ++reports;
    };
    runtime.start(Task::none());
    if (!idle) runtime.enqueue(msg::EngineRestartRequested{});

    // Measured from the first report on, so the engine's start-up is left
    // out; idle, from two seconds after the window was shown.
    const double shown_at = wall_seconds();
    double cpu_start = -1, process_start = 0, wall_start = 0;
    std::size_t refreshes_start = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        const bool begin = idle ? wall_seconds() - shown_at >= 2.0 : reports > 0;
        if (cpu_start < 0 && begin) {
            cpu_start = thread_cpu_seconds();
            process_start = process_cpu_seconds();
            wall_start = wall_seconds();
            refreshes_start = refreshes;
        }
        if (cpu_start >= 0 && wall_seconds() - wall_start >= seconds) application.quit();
    });
    poll.start(100);
    QTimer::singleShot((seconds + 30) * 1000, &application, [&]() { application.quit(); });
    application.exec();

    if (cpu_start < 0) {
        std::fprintf(stderr, "the engine never reported (is %s a UCI engine?)\n", engine.c_str());
        return 1;
    }
    const double cpu = thread_cpu_seconds() - cpu_start;
    const double process = process_cpu_seconds() - process_start;
    const double wall = wall_seconds() - wall_start;
    std::printf("GUI thread: %.3f s CPU over %.1f s %s = %.2f %% of one core (%zu refreshes)\n", cpu, wall,
                idle ? "of an idle window" : "of analysis", 100.0 * cpu / wall, refreshes - refreshes_start);
    // Every thread of ours (stream, forwarders, Qt's paint helpers); Stockfish is another process.
    std::printf("whole process: %.3f s CPU = %.2f %% of one core\n", process, 100.0 * process / wall);
    if (!idle) runtime.enqueue(msg::EngineStopped{false});
    return 0;
}
