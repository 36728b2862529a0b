// The engine in a running window: the panel, its line buttons, the bar, a game
// against the engine, stopping it, and closing the window with it running.
#include <gtest/gtest.h>
#include "support/board_app.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "chess/types.h"
#include "engine/uci_info.h"
#include "games/pgn_games.h"
#include "support/qt_application.h"
#include "support/shown_window.h"
#include "support/temp_home.h"
#include "ui/engine_panel.h"
#include "ui/eval_bar_widget.h"
#include "ui/main_window.h"
#include "ui/runtime.h"

namespace corvane {
namespace {

using testing::wait_until;

const std::string kStockfish = "/usr/games/stockfish";

QPushButton* line_button(QWidget* root, int slot) {
    return root->findChild<QPushButton*>(QStringLiteral("engine_line_%1").arg(slot));
}

// A board in analysis with the real engine set up, searching to `limit`, and
// a puzzle database there: the window shows the main layout.
App engine_board_app(const std::string& limit) {
    auto environment = std::make_shared<testing::FakeEnvironment>();
    environment->files.insert(kStockfish);
    App start = testing::boot_state_app(environment);
    start.board_mode = BoardMode::Analysis;
    start.engine.engine_launch.engine_path = kStockfish;
    start.engine.engine_launch.engine_limit = limit;
    start.settings_tab.applied.engine_path = kStockfish;
    start.engine.engine_file_found = true;
    start.puzzle_db.puzzle_db_ready = true;
    return start;
}

// The main window running `start`; `app()` is the state it last showed.
class EngineWindow {
public:
    EngineWindow(App start, std::optional<QSize> size)
        : shown_(std::move(start), size, [this](const App& app) { seen_ = &app; }) {}

    [[nodiscard]] ui::Runtime& runtime() { return shown_.runtime(); }
    [[nodiscard]] ui::MainWindow& window() { return shown_.window(); }
    [[nodiscard]] bool refreshed() const { return seen_ != nullptr; }
    [[nodiscard]] const App& app() const { return *seen_; }

private:
    const App* seen_ = nullptr;  // before the window, which refreshes as it opens
    testing::ShownWindow shown_;
};

TEST(EnginePanelWidget, OneButtonPerLineThatPlaysItsFirstMove) {
    testing::qt_application();
    std::vector<Message> sent;
    ui::EnginePanel panel([&](Message m) { sent.push_back(std::move(m)); });
    App app = testing::boot_state_app();
    app.board_mode = BoardMode::Analysis;
    app.engine.analysis.eval_text = "0.35";
    app.engine.analysis.best_move = "e2e4";
    app.engine.analysis.pv_lines = {"0.35 | e2e4 e7e5", "", "-0.10 | d2d4 & more"};
    panel.render(app);
    QWidget* root = panel.widget();
    ASSERT_NE(line_button(root, 1), nullptr);
    ASSERT_NE(line_button(root, 2), nullptr);
    EXPECT_EQ(line_button(root, 1)->text().toStdString(), "1. 0.35 | e2e4 e7e5");
    EXPECT_EQ(line_button(root, 2)->text().toStdString(), "3. -0.10 | d2d4 && more");
    line_button(root, 2)->click();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Message(msg::PlayUciMove{"d2d4"}));

    // Fewer lines: the extra button hides and sends nothing.
    app.engine.analysis.pv_lines = {"0.20 | g1f3"};
    panel.render(app);
    EXPECT_TRUE(line_button(root, 2)->isHidden());
    line_button(root, 1)->click();
    EXPECT_EQ(sent.back(), Message(msg::PlayUciMove{"g1f3"}));
}

// The panel with three full lines above the tab's pane, at the default and the
// smallest window: every label and button is whole, inside the window.
TEST(EngineInWindow, ThePanelFitsTheDefaultAndTheSmallestWindow) {
    const testing::BoardAppHome home;
    testing::qt_application();
    for (const QSize size : {QSize(1010, 680), ui::minimum_window_size(false)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        auto environment = std::make_shared<testing::FakeEnvironment>();
        App app = testing::boot_state_app(environment);
        app.puzzle_db.puzzle_db_ready = true;
        app.settings_tab.applied.engine_path = kStockfish;
        app.engine.engine_file_found = true;
        app.board_mode = BoardMode::Analysis;
        app.engine.analysis.eval_text = "Mate in -12";
        app.engine.analysis.best_move = "e7e8q";
        app.engine.analysis.pv_lines = {"M-12 | e2e4 e7e5 g1f3 b8c6 f1b5 a7a6",
                                        "-10.25 | d2d4 d7d5 c2c4 e7e6 b1c3 g8f6",
                                        "-11.50 | g1f3 g8f6 c2c4 e7e6 b1c3 d7d5"};
        testing::ShownWindow shown(std::move(app), size);
        ui::MainWindow& window = shown.window();

        auto* panel = window.findChild<QFrame*>(QStringLiteral("engine_panel"));
        ASSERT_TRUE(panel && panel->isVisible());
        const QRect inside(QPoint(0, 0), window.size());
        for (QWidget* w : panel->findChildren<QWidget*>()) {
            if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w))) continue;
            const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
            EXPECT_TRUE(inside.contains(r)) << w->objectName().toStdString();
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
        }
        for (int slot = 1; slot <= 3; ++slot) EXPECT_TRUE(line_button(panel, slot)->isVisible());
        auto* bar = window.findChild<ui::EvalBarWidget*>(QStringLiteral("eval_bar"));
        ASSERT_TRUE(bar && bar->isVisible());
        EXPECT_EQ(bar->width(), 15);
    }
}

TEST(EngineInWindow, AnalysesPlaysAgainstTheUserStopsAndQuitsWithTheWindow) {
    ASSERT_TRUE(std::filesystem::exists(kStockfish));
    testing::TempHome home;
    testing::qt_application();
    App start = engine_board_app("depth 14");
    start.game.board = Position::start();
    start.game.history = {start.game.board};
    start.game.eval_history = {0.0f};
    EngineWindow shown(std::move(start), QSize(1010, 680));
    ui::Runtime& runtime = shown.runtime();
    ui::MainWindow& window = shown.window();
    const auto app = [&]() -> const App& { return shown.app(); };

    runtime.enqueue(msg::EngineRestartRequested{});
    auto* panel = window.findChild<QFrame*>(QStringLiteral("engine_panel"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(wait_until(
        [&] {
            return shown.refreshed() && app().engine.analysis.pv_lines.size() == 3 &&
                   !app().engine.analysis.pv_lines[2].empty() && app().engine.analysis.engine_arrows[0] &&
                   panel->isVisible() && line_button(panel, 3) && line_button(panel, 3)->isVisible();
        },
        20000))
        << "stopped " << app().engine.engine_stopped << " lines " << app().engine.analysis.pv_lines.size() << " eval "
        << app().engine.analysis.eval_text << " panel " << panel->isVisible() << " mode " << int(app().board_mode);
    auto* bar = window.findChild<ui::EvalBarWidget*>(QStringLiteral("eval_bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->bar().has_evaluation);

    // A line button plays the line's first move; the engine follows.
    const std::string first = line_first_move(app().engine.analysis.pv_lines[0]);
    line_button(panel, 1)->click();
    ASSERT_TRUE(wait_until([&] { return app().game.history.size() == 2; }));
    EXPECT_EQ(app().marks.last_move->from, *chess::parse_square(first.substr(0, 2)));
    ASSERT_TRUE(wait_until([&] {
        const auto& best = app().engine.analysis.best_move;
        return best.size() >= 4 && (best[1] == '7' || best[1] == '8');
    })) << "a Black move for the new position";

    // Against the engine: the user plays White, so the engine answers as Black.
    runtime.enqueue(msg::SetBoardMode{BoardMode::VsEngine});
    runtime.enqueue(msg::SetPlayerSide{0});
    runtime.enqueue(msg::NewEngineGame{});
    ASSERT_TRUE(wait_until([&] { return !app().engine.engine_stopped && app().game.history.size() == 1; }));
    runtime.enqueue(msg::PlayUciMove{"e2e4"});
    ASSERT_TRUE(wait_until([&] { return app().game.history.size() == 3; }, 20000)) << "the engine replied";
    EXPECT_EQ(app().game.board.side_to_move(), chess::Color::White);

    // Stop: the panel goes, the bar turns grey.
    runtime.enqueue(msg::EngineStopped{false});
    ASSERT_TRUE(wait_until([&] { return app().engine.engine_stopped && !panel->isVisible(); }));
    EXPECT_FALSE(bar->bar().has_evaluation);

    // Closing with the engine on quits the engine first, then the window.
    runtime.enqueue(msg::EngineRestartRequested{});
    ASSERT_TRUE(
        wait_until([&] { return app().engine.engine_sender && !app().engine.analysis.eval_text.empty(); }, 20000));
    window.close();
    ASSERT_TRUE(wait_until([&] { return !window.isVisible(); }, 10000));
    EXPECT_TRUE(app().engine.engine_stopped);
}

// The real engine analyses whatever the board shows, however the position
// changed; a new position is a command to the running engine, which is
// started and stopped only by the user.
TEST(EngineInWindow, AnalysisFollowsEveryWayThePositionChanges) {
    ASSERT_TRUE(std::filesystem::exists(kStockfish));
    testing::TempHome home;
    testing::qt_application();
    App start = engine_board_app("depth 10");
    start.explorer.explorer_shown = false;  // the library answers, not the network
    start.library.library_games = parse_pgn_games("[Event \"Club\"]\n[Result \"0-1\"]\n\n1. e4 c5 2. Nf3 0-1\n");
    start.player_side = PlayerSide::White;
    start.engine_game_color = chess::Color::White;
    EngineWindow shown(std::move(start), std::nullopt);
    ui::Runtime& runtime = shown.runtime();
    const auto app = [&]() -> const App& { return shown.app(); };
    // The engine's best move is one of the side to move: it searched the shown position.
    const auto searched_shown = [&] {
        if (!shown.refreshed() || app().engine.analysis.best_move.size() < 4) return false;
        const auto from = chess::parse_square(std::string_view(app().engine.analysis.best_move).substr(0, 2));
        const auto piece = from ? app().game.board.piece_at(*from) : std::nullopt;
        return piece && piece->color == app().game.board.side_to_move();
    };

    runtime.enqueue(msg::EngineRestartRequested{});
    ASSERT_TRUE(wait_until([&] { return searched_shown() && app().engine.engine_sender; }, 20000));
    const EngineSender analysing = *app().engine.engine_sender;

    const struct {
        const char* change;
        Message message;
        std::size_t positions;
    } changes[] = {
        {"a move", msg::PlayUciMove{"e4"}, 2},      {"a take-back", msg::TakeBack{}, 1},
        {"a step forward", msg::StepForward{}, 2},  {"a jump to the start", msg::GoToMove{0}, 1},
        {"a jump to the end", msg::GoToMove{1}, 2},
    };
    for (const auto& c : changes) {
        runtime.enqueue(Message(c.message));
        ASSERT_TRUE(wait_until([&] { return app().game.history.size() == c.positions && searched_shown(); }, 20000))
            << c.change << ": best move " << app().engine.analysis.best_move;
        EXPECT_EQ(app().engine.engine_sender, analysing) << c.change << " restarted the engine";
    }

    // Against the library: its reply is a new position for the same engine.
    runtime.enqueue(msg::SetBoardMode{BoardMode::VsPgn});
    runtime.enqueue(msg::NewGame{});
    runtime.enqueue(msg::EngineRestartRequested{});
    ASSERT_TRUE(wait_until(
        [&] { return app().game.history.size() == 1 && app().engine.engine_sender && searched_shown(); }, 20000));
    const EngineSender playing = *app().engine.engine_sender;
    runtime.enqueue(msg::PlayUciMove{"e4"});
    ASSERT_TRUE(wait_until([&] { return app().game.history.size() == 3 && searched_shown(); }, 20000))
        << "moves " << app().game.history.size() << ", best move " << app().engine.analysis.best_move;
    EXPECT_EQ(app().game.san_moves.back(), "c5");
    EXPECT_EQ(app().engine.engine_sender, playing) << "the library's reply restarted the engine";
}

}  // namespace
}  // namespace corvane
