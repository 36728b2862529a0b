// Refresh of the whole main area offscreen while the engine reports: every
// refresh gets new engine arrows, evaluation and lines, as about twenty times
// a second in a real session. Times render(app) plus the repaint it asks for,
// reports the median and the 95th percentile, and checks that no widget is
// created after the first refresh.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "chess/fen.h"
#include "core/app.h"
#include "core/message.h"
#include "settings/piece_set.h"
#include "ui/board_widget.h"
#include "ui/main_area_view.h"

namespace {

using namespace corvane;

QApplication& application() {
    static int argc = 1;
    static char name[] = "main_area_refresh_bench";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}

App engine_session() {
    App app;
    // A middlegame with captures on both sides, so the player bars list pieces.
    app.game.board = *chess::parse_fen("r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/P4PPP/R1BQKB1R w KQ - 0 9");
    app.puzzle.puzzle_board = app.game.board;
    app.game.history = {app.game.board};
    app.board_mode = BoardMode::VsEngine;
    app.engine.engine_stopped = false;
    app.marks.last_move = MoveSquares{52, 44};
    app.marks.user_arrows = {{12, 28}};
    app.game.display_moves = {"d4", "d5", "c4", "e6", "Nc3", "Nf6", "Nf3", "Be7"};
    app.game.move_labels = {{7, "Best Move"}};
    for (const std::string& path : piece_set_handles(PieceTheme::Cburnett))
        app.piece_images.push_back(std::string(CORVANE_RUN_DIR) + "/" + path);
    return app;
}

// The engine's next report: other arrows, another evaluation and other lines.
void next_report(App& app, int n) {
    static constexpr Square kMoves[][2] = {{5, 26}, {5, 33}, {2, 9}, {4, 6}, {21, 36}, {3, 10}, {18, 33}, {26, 35}};
    for (std::size_t i = 0; i < app.engine.analysis.engine_arrows.size(); ++i) {
        const auto& move = kMoves[(std::size_t(n) + i * 3) % std::size(kMoves)];
        app.engine.analysis.engine_arrows[i] = MoveSquares{move[0], move[1]};
    }
    app.engine.analysis.evaluation = 0.3f + 0.01f * float(n % 50);
    app.engine.analysis.eval_text =
        fmt::format("Depth {} | Eval: +{:.2f}", 10 + n % 20, app.engine.analysis.evaluation);
    app.engine.analysis.pv_lines = {fmt::format("{}. Bd3 dxc4 Bxc4 c5", n), "O-O b6 Qe2 Bb7", "a3 a6 b4 dxc4"};
}

void BM_MainAreaRefresh(benchmark::State& state) {
    application();
    ui::MainAreaView view([](Message) {});
    view.resize(1010, 680);
    view.show();
    App app = engine_session();
    next_report(app, 0);
    view.render(app);
    QCoreApplication::processEvents();
    const auto widgets_before = view.findChildren<QWidget*>().size();
    const auto objects_before = view.findChildren<QObject*>().size();
    const int repaints_before = view.board()->repaint_requests();

    std::vector<double> times;
    std::vector<double> render_times;
    times.reserve(std::size_t(state.max_iterations));
    render_times.reserve(std::size_t(state.max_iterations));
    int n = 1;
    for (auto _ : state) {
        next_report(app, n++);
        const auto start = std::chrono::steady_clock::now();
        view.render(app);
        const auto rendered = std::chrono::steady_clock::now();
        QCoreApplication::processEvents();  // the repaint the render asked for
        const auto end = std::chrono::steady_clock::now();
        const std::chrono::duration<double> took = end - start;
        state.SetIterationTime(took.count());
        times.push_back(took.count() * 1000.0);
        render_times.push_back(std::chrono::duration<double, std::milli>(rendered - start).count());
    }

    const auto at = [](std::vector<double>& values, double q) {
        if (values.empty()) return 0.0;
        std::sort(values.begin(), values.end());
        return values[std::size_t(q * double(values.size() - 1))];
    };
    const double median = at(times, 0.5);
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = at(times, 0.95);
    state.counters["render_median_ms"] = at(render_times, 0.5);
    state.counters["board_repaints"] = double(view.board()->repaint_requests() - repaints_before);
    const auto widgets_created = view.findChildren<QWidget*>().size() - widgets_before;
    const auto objects_created = view.findChildren<QObject*>().size() - objects_before;
    state.counters["widgets_created"] = double(widgets_created);
    state.counters["objects_created"] = double(objects_created);
    if (widgets_created != 0) state.SkipWithError("widgets were created after the first refresh");
    fmt::print(stderr, "median {:.3f} ms (render alone {:.3f} ms), p95 {:.3f} ms, widgets created {}\n", median,
               state.counters["render_median_ms"].value, state.counters["p95_ms"].value, widgets_created);
    if (median > 2.0) state.SkipWithError("median refresh above 2 ms");
}
BENCHMARK(BM_MainAreaRefresh)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // No display needed: the views are drawn into offscreen buffers.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
