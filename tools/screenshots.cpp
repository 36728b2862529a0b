// Renders the top-level screens offscreen and saves them as PNG files for the
// documentation: corvane_screenshots <output folder>. It runs in a temporary
// HOME, so the developer's settings are neither read nor changed, and inside
// the assembled run folder, where the translations and piece sets are.
// scripts/screenshots.sh builds and runs it.

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "board/notation.h"
#include "chess/san.h"
#include "chess/uci_move.h"
#include "core/app.h"
#include "core/task.h"
#include "core/boot_inputs.h"
#include "games/pgn_games.h"
#include "ui/main_window.h"
#include "ui/runtime.h"
#include "update/board/game_loading.h"
#include "effects/system_environment.h"
#include "io/settings/data_folder.h"
#include "io/settings/translation_file.h"
#include "views/screen.h"

namespace {

using corvane::App;
using corvane::Screen;

// One screenshot: how App is prepared, which screen that state must choose, the window size, and
// optionally a scroll area to scroll down before capture. Aggregate initialisation sets fields in
// order, so a shot that names a scroll area must also spell out its size.
struct Shot {
    const char* file;  // PNG name in the output folder
    Screen screen;     // the screen the prepared state must show
    std::function<void(App&)> prepare;
    QSize size{1010, 680};                  // the window's size (the default size unless given)
    // Looked up with findChild by object name. Null means nothing is scrolled.
    const char* scrolled_to_end = nullptr;  // a scroll area shown at its end, by object name
};

// A Lichess report as a season of blitz games gives it.
corvane::PlayerReport sample_report() {
    // The counts are consistent with each other. 150 wins, 118 losses and 20 draws make 288 games.
    // White's 81 wins plus Black's 69 make 150, and 54 plus 64 make 118 losses. The opening,
    // middlegame and endgame wins (61+58+31) and losses (32+41+45) add up to the same totals. So
    // do the blitz, rapid and bullet figures (120+22+8 wins, 96+15+7 losses, 14+6 draws).
    corvane::PlayerReport r;
    r.source = "Lichess";
    r.period_start = "2023.12.02";
    r.period_end = "2024.05.30";
    r.best_opening = "Sicilian Defense: Najdorf Variation (71% Win)";
    r.worst_opening = "French Defense: Advance Variation (22% Win)";
    r.notes = {"Your Sicilian Defense: Najdorf Variation is deadly!", "Your Italian Game: Giuoco Piano is deadly!",
               "Struggling against French Defense: Advance Variation."};
    r.advice = "Practice your Endgame skills.";
    r.monthly = {{"2023.12", 22, 54.5f, 45.0f, 20}, {"2024.01", 31, 61.3f, 48.1f, 27},
                 {"2024.02", 0, 0.0f, 38.9f, 18},   {"2024.03", 26, 57.7f, 52.0f, 25},
                 {"2024.04", 24, 45.8f, 40.0f, 25}, {"2024.05", 29, 65.5f, 50.0f, 30}};
    r.games = 288;
    r.wins = 150;
    r.losses = 118;
    r.draws = 20;
    r.opening_wins = 61;
    r.opening_losses = 32;
    r.middlegame_wins = 58;
    r.middlegame_losses = 41;
    r.endgame_wins = 31;
    r.endgame_losses = 45;
    r.vs_higher_wins = 52;
    r.vs_higher_losses = 63;
    r.vs_higher_draws = 9;
    r.avg_opponent_rating = 1874;
    r.white_wins = 81;
    r.white_losses = 54;
    r.black_wins = 69;
    r.black_losses = 64;
    r.blitz_wins = 120;
    r.blitz_losses = 96;
    r.blitz_draws = 14;
    r.rapid_wins = 22;
    r.rapid_losses = 15;
    r.rapid_draws = 6;
    r.bullet_wins = 8;
    r.bullet_losses = 7;
    r.estimated_tpr = 1918;
    r.best_streak = 9;
    // The per-colour phase figures add up to each colour's totals: 35+30+16 = 81 and 14+19+21 = 54
    // for White; 26+28+15 = 69 and 18+22+24 = 64 for Black.
    r.white_opening_wins = 35;
    r.white_opening_losses = 14;
    r.white_middlegame_wins = 30;
    r.white_middlegame_losses = 19;
    r.white_endgame_wins = 16;
    r.white_endgame_losses = 21;
    r.black_opening_wins = 26;
    r.black_opening_losses = 18;
    r.black_middlegame_wins = 28;
    r.black_middlegame_losses = 22;
    r.black_endgame_wins = 15;
    r.black_endgame_losses = 24;
    r.current_streak = -3;
    return r;
}

// A reviewed game in Analysis mode on the notation tab, two moves taken back.
template <typename WithEngine>
void reviewed_game(App& app, const WithEngine& with_engine) {
    // with_engine and puzzle_db_ready are the two settings the main-layout shots use, so
    // choose_screen picks MainLayout instead of the engine or puzzle-database screens.
    with_engine(app);
    app.puzzle_db.puzzle_db_ready = true;
    app.board_mode = corvane::BoardMode::Analysis;
    app.view.panel_tab = corvane::PanelTab::Notation;
    const char* moves[] = {"e4",  "c5", "Nf3", "d6",  "d4", "cxd4", "Nxd4", "Nf6", "Nc3",   "a6",
                           "Be3", "e5", "Nb3", "Be6", "f3", "Be7",  "Qd2",  "O-O", "O-O-O", "Nbd7"};
    // Labels repeat every seven moves (i % 7), so the eighth move is labelled with the book mark
    // again.
    const char* labels[] = {"📖 Book", "Best Move", "Good Move", "Excellent", "Inaccuracy", "Mistake", "Blunder"};
    corvane::Position pos = corvane::Position::start();
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        const auto move = corvane::chess::parse_san(pos, moves[i]);
        // Stops at the first move that does not parse. The moves read before it are kept.
        if (!move) break;
        // The SAN is written from the position before the move, which is why pos only advances
        // afterwards. The source text is used if writing fails.
        const std::string san =
            corvane::move_san(pos, corvane::chess::to_uci(*move), app.locale.translations, corvane::Language::English)
                .value_or(moves[i]);
        pos = corvane::chess::play(pos, *move);
        app.game.history.push_back(pos);
        app.game.display_moves.push_back(san);
        app.game.san_moves.push_back(san);
        app.game.eval_history.push_back(0.0f);
        app.game.move_labels[i] = labels[i % std::size(labels)];
    }
    app.game.saved_lines[5] = "3...Nc6 4. d4";
    // Takes back the last two moves by moving them from history, display_moves and san_moves onto
    // their redo lists together. With all 20 moves read, the board shows the position after
    // 9...O-O, and O-O-O is the last redo entry pushed. eval_history keeps all 20 values.
    for (int i = 0; i < 2; ++i) {
        app.game.redo_history.push_back(app.game.history.back());
        app.game.history.pop_back();
        app.game.display_moves_redo.push_back(app.game.display_moves.back());
        app.game.display_moves.pop_back();
        app.game.san_moves_redo.push_back(app.game.san_moves.back());
        app.game.san_moves.pop_back();
    }
    // The board must match the last history entry after the take-back.
    app.game.board = app.game.history.back();
    app.game.game_result_text = "*";
    app.openings.opening_name_text = "Opening: Sicilian | Variation: Najdorf, Byrne (English) attack";
}

// A small library of master games for the reference pane and the browser.
const char* const kLibraryPgn =
    "[Event \"Wijk aan Zee\"]\n[Date \"1999.01.20\"]\n[White \"Kasparov, Garry\"]\n[WhiteElo \"2812\"]\n"
    "[Black \"Topalov, Veselin\"]\n[BlackElo \"2700\"]\n[Result \"1-0\"]\n\n"
    "1. e4 d6 2. d4 Nf6 3. Nc3 g6 4. Be3 Bg7 5. Qd2 c6 6. f3 b5 1-0\n\n"
    "[Event \"World Championship\"]\n[Date \"2014.11.23\"]\n[White \"Carlsen, Magnus\"]\n[WhiteElo \"2863\"]\n"
    "[Black \"Anand, Viswanathan\"]\n[BlackElo \"2792\"]\n[Result \"1-0\"]\n\n"
    "1. e4 e5 2. Nf3 Nc6 3. Bb5 Nf6 4. O-O Nxe4 5. d4 Nd6 1-0\n\n"
    "[Event \"Candidates\"]\n[Date \"2022.06.17\"]\n[White \"Nepomniachtchi, Ian\"]\n[WhiteElo \"2766\"]\n"
    "[Black \"Firouzja, Alireza\"]\n[BlackElo \"2793\"]\n[Result \"1/2-1/2\"]\n\n"
    "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. c3 Nf6 1/2-1/2\n\n"
    "[Event \"Tata Steel\"]\n[Date \"2023.01.14\"]\n[White \"Giri, Anish\"]\n[WhiteElo \"2764\"]\n"
    "[Black \"Abdusattorov, Nodirbek\"]\n[BlackElo \"2713\"]\n[Result \"0-1\"]\n\n"
    "1. e4 c5 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6 0-1\n\n"
    "[Event \"Norway Chess\"]\n[Date \"2021.09.10\"]\n[White \"Caruana, Fabiano\"]\n[WhiteElo \"2806\"]\n"
    "[Black \"Karjakin, Sergey\"]\n[BlackElo \"2757\"]\n[Result \"1/2-1/2\"]\n\n"
    "1. e4 e6 2. d4 d5 3. Nc3 Nf6 4. e5 Nfd7 1/2-1/2\n\n"
    "[Event \"Sinquefield Cup\"]\n[Date \"2019.08.21\"]\n[White \"Ding, Liren\"]\n[WhiteElo \"2805\"]\n"
    "[Black \"So, Wesley\"]\n[BlackElo \"2767\"]\n[Result \"1-0\"]\n\n"
    "1. d4 Nf6 2. c4 e6 3. Nf3 d5 4. Nc3 Be7 1-0\n\n"
    "[Event \"Olympiad\"]\n[Date \"2022.08.05\"]\n[White \"Gukesh, D\"]\n[WhiteElo \"2684\"]\n"
    "[Black \"Shirov, Alexei\"]\n[BlackElo \"2704\"]\n[Result \"1-0\"]\n\n"
    "1. e4 c6 2. d4 d5 3. e5 Bf5 4. Nf3 e6 1-0\n\n"
    "[Event \"Club\"]\n[Date \"2023.03.02\"]\n[White \"Anna\"]\n[Black \"Ben\"]\n[Result \"*\"]\n\n"
    "1. c4 e5 2. Nc3 Nf6 3. g3 d5 *\n\n";

// A loaded library in Analysis mode after 1. e4, the explorer hidden, so the
// reference pane counts the library's next moves.
template <typename WithEngine>
void library_loaded(App& app, const WithEngine& with_engine, corvane::PanelTab tab) {
    with_engine(app);
    // This state is given its own SystemEnvironment.
    app.environment = std::make_shared<corvane::SystemEnvironment>();
    app.puzzle_db.puzzle_db_ready = true;
    app.board_mode = corvane::BoardMode::Analysis;
    app.view.panel_tab = tab;
    app.explorer.explorer_shown = false;
    // Only the path shown in settings is set. The games come from kLibraryPgn below.
    app.settings_tab.applied.pgn_database_path = "/home/ana/chess/masters-2023.pgn";
    // 1. e4 is played from the booted board. Six of the library's eight games begin 1. e4. Their
    // replies are e5 twice and d6, c5, e6 and c6 once each.
    const auto move = corvane::chess::parse_san(app.game.board, "e4");
    if (move) {
        app.game.board = corvane::chess::play(app.game.board, *move);
        app.game.history.push_back(app.game.board);
        app.game.display_moves.push_back("e4");
        app.game.san_moves.push_back("e4");
        app.game.eval_history.push_back(0.0f);
    }
    // The parsed library is handed to the app after the e4 move, so the panes see the library
    // alongside the current board.
    corvane::set_game_moves(app, corvane::parse_pgn_games(kLibraryPgn));
}

// Every screen worth showing, in one list. A screen whose view is still a
// placeholder is skipped, so the main layout appears once the board lands.
std::vector<Shot> shots(const std::string& engine) {
    // Sets both the working and applied engine path and marks the file as found, so the state gets
    // past the engine screen.
    const auto with_engine = [engine](App& app) {
        app.settings_tab.engine_path = engine;
        app.settings_tab.applied.engine_path = engine;
        app.engine.engine_file_found = true;
    };
    // Shots are taken in this order, one fresh App each.
    return {
        {"engine-integrity.png", Screen::EngineIntegrity, [](App&) {}},
        {"engine-integrity-dark.png", Screen::EngineIntegrity,
         [](App& app) {
             app.settings_tab.board_theme = corvane::BoardTheme::BrownDark;
             app.engine_download.engine_download_error = "Data stream truncated. Byte metrics size mismatch.";
         }},
        {"engine-download.png", Screen::EngineIntegrity,
         [](App& app) {
             app.engine_download.engine_downloading = true;
             // 33,554,432 of 79,691,776 bytes is 0.421 of the total, which matches the 42.1
             // percent shown.
             app.engine_download.engine_download_bytes = 33'554'432;
             app.engine_download.engine_download_total = 79'691'776;
             app.engine_download.engine_download_percent = 42.1f;
             app.engine_download.engine_download_speed = 6.25f;
         }},
        {"update-banner.png", Screen::UpdateBanner,
         [with_engine](App& app) {
             with_engine(app);
             // Starts with no links, then gives only linux_x64 an absolute https link, the only
             // kind update_download_link offers.
             app.update_check.update_info = corvane::VersionInfo{"4.6.0", false, {}};
             app.update_check.update_info->downloads.linux_x64 = "https://example.org/corvane-4.6.0-linux-x64.tar.gz";
         }},
        {"player-report.png", Screen::PlayerReport,
         [with_engine](App& app) {
             with_engine(app);
             app.report.report_open = true;
             app.report.report_lichess_id = "DrNykterstein";
             app.report.report_status = "Analysis Complete!";
             app.report.lichess_report = sample_report();
         }},
        {"player-report-end.png", Screen::PlayerReport,
         [with_engine](App& app) {
             with_engine(app);
             app.report.report_open = true;
             app.report.report_lichess_id = "DrNykterstein";
             app.report.report_status = "Analysis Complete!";
             app.report.lichess_report = sample_report();
         },
         QSize(1010, 680), "report_dashboard"},
        {"player-report-dark.png", Screen::PlayerReport,
         [with_engine](App& app) {
             with_engine(app);
             app.report.report_open = true;
             app.report.report_lichess_id = "DrNykterstein";
             app.report.report_chesscom_id = "hikaru";
             app.report.report_status = "Analysis Complete!";
             // The Chess.com report reuses the sample with its source renamed.
             app.report.chesscom_report = sample_report();
             app.report.chesscom_report->source = "Chess.com";
             app.settings_tab.board_theme = corvane::BoardTheme::BlueDark;
         }},
        {"main-layout.png", Screen::MainLayout,
         [with_engine](App& app) {
             with_engine(app);
             app.puzzle_db.puzzle_db_ready = true;
         }},
        // The smallest window, with an opening chosen: the longest search form.
        {"main-layout-minimum.png", Screen::MainLayout,
         [with_engine](App& app) {
             with_engine(app);
             app.puzzle_db.puzzle_db_ready = true;
             app.search_tab.opening.opening = corvane::OpeningFilter::ItalianGame;
         },
         corvane::ui::minimum_window_size(false)},
        {"main-layout-floating-toolbar.png", Screen::MainLayout,
         [with_engine](App& app) {
             with_engine(app);
             app.puzzle_db.puzzle_db_ready = true;
             app.toolbar.collapsed = false;
             app.toolbar.x = 600;
             app.toolbar.y = 300;
         }},
        // A failure in the notice line, too long for it at the smallest size.
        {"main-layout-notice.png", Screen::MainLayout,
         [with_engine](App& app) {
             with_engine(app);
             app.puzzle_db.puzzle_db_ready = true;
             app.notice.fail("/home/ana/chess/exports/puzzles.pgn",
                             "Could not save /home/ana/chess/exports/puzzles.pgn (Permission denied)");
         }},
        {"main-layout-notice-minimum.png", Screen::MainLayout,
         [with_engine](App& app) {
             with_engine(app);
             app.puzzle_db.puzzle_db_ready = true;
             app.notice.fail("settings.json",
                             "The settings file was not accepted, so default settings are used; a copy is kept "
                             "beside it: /home/ana/.local/share/Corvane/settings.json (not valid JSON (at byte "
                             "212); a copy is kept as /home/ana/.local/share/Corvane/settings.json.rejected)");
         },
         corvane::ui::minimum_window_size(false)},
        {"main-layout-dark.png", Screen::MainLayout,
         [with_engine](App& app) {
             with_engine(app);
             app.puzzle_db.puzzle_db_ready = true;
             app.settings_tab.board_theme = corvane::BoardTheme::BlueDark;
         }},
        {"puzzle-db-prompt.png", Screen::PuzzleDbPrompt, with_engine},
        {"notation-pane.png", Screen::MainLayout, [with_engine](App& app) { reviewed_game(app, with_engine); }},
        {"notation-pane-dark.png", Screen::MainLayout,
         [with_engine](App& app) {
             reviewed_game(app, with_engine);
             app.settings_tab.board_theme = corvane::BoardTheme::BlueDark;
         }},
        {"notation-pane-minimum.png", Screen::MainLayout, [with_engine](App& app) { reviewed_game(app, with_engine); },
         corvane::ui::minimum_window_size(false)},
        {"reference-db.png", Screen::MainLayout,
         [with_engine](App& app) { library_loaded(app, with_engine, corvane::PanelTab::ReferenceDb); }},
        {"game-browser.png", Screen::MainLayout,
         [with_engine](App& app) { library_loaded(app, with_engine, corvane::PanelTab::Explorer); }},
        {"settings-page.png", Screen::MainLayout,
         [with_engine](App& app) {
             with_engine(app);
             app.puzzle_db.puzzle_db_ready = true;
             app.view.panel_tab = corvane::PanelTab::Settings;
             app.settings_tab.status = "✅ Settings saved.";
         }},
        {"settings-page-minimum.png", Screen::MainLayout,
         [with_engine](App& app) {
             with_engine(app);
             app.puzzle_db.puzzle_db_ready = true;
             app.view.panel_tab = corvane::PanelTab::Settings;
         },
         corvane::ui::minimum_window_size(false)},
        {"settings-page-minimum-end.png", Screen::MainLayout,
         [with_engine](App& app) {
             with_engine(app);
             app.puzzle_db.puzzle_db_ready = true;
             app.view.panel_tab = corvane::PanelTab::Settings;
             app.settings_tab.status = "❌ The settings could not be saved.";
         },
         corvane::ui::minimum_window_size(false), "settings_slot_pane"},
        {"setup-page.png", Screen::SetupPage,
         [with_engine](App& app) {
             with_engine(app);
             app.setup_page_open = true;
             app.setup_page.defense = 1;
             app.setup_page.variation = "Najdorf";
             app.setup_page.loaded_notation = "1. e4 c5 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6";
             // The FEN is the position after the moves in loaded_notation, with White to move.
             app.setup_page.load_fen("rnbqkb1r/1p2pppp/p2p1n2/8/3NP3/2N5/PPP2PPP/R1BQKB1R w KQkq - 0 6");
         }},
        {"setup-page-minimum.png", Screen::SetupPage,
         [with_engine](App& app) {
             with_engine(app);
             app.setup_page_open = true;
             app.setup_page.selected_color = corvane::kSetupEraser;
         },
         corvane::ui::minimum_window_size(false)},
        {"setup-page-minimum-end.png", Screen::SetupPage,
         [with_engine](App& app) {
             with_engine(app);
             app.setup_page_open = true;
             app.setup_page.side_to_move = 1;
         },
         corvane::ui::minimum_window_size(false), "setup_page"},
    };
}

// Lets queued work and rendering finish: 20 rounds of up to 20 ms of event processing, each
// followed by 10 ms of sleep, so at least 200 ms in all.
void settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

// A visible child named "pending_screen" means the screen's view is still a placeholder, so the
// shot is skipped rather than saved.
bool placeholder_shown(QWidget& window) {
    for (auto* widget : window.findChildren<QWidget*>(QStringLiteral("pending_screen")))
        if (widget->isVisible()) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // Made absolute before the working folder changes below. Otherwise a relative output path
    // would resolve inside the run folder.
    const std::filesystem::path out = std::filesystem::absolute(argv[1]);
    std::filesystem::create_directories(out);

    std::string home_pattern = (std::filesystem::temp_directory_path() / "corvane-shots-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so home_pattern then holds the created
    // folder's path.
    if (!mkdtemp(home_pattern.data())) return 1;
    const std::filesystem::path home = home_pattern;
    // HOME is set before QApplication and data_folder_path run, so every settings lookup lands in
    // the temporary folder.
    setenv("HOME", home.c_str(), 1);
    std::filesystem::current_path(CORVANE_RUN_DIR);
    // A stand-in engine file: the shots never start an engine.
    const std::string engine = (home / "stockfish").string();
    // The file is created inside the temporary HOME, so it is removed with that folder at the end.
    std::ofstream(engine) << "#!/bin/sh\n";

    // Offscreen rendering is the default, but a platform already chosen in the environment is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QFont font = QApplication::font();
    // A fixed pixel size keeps text the same size in every shot, whatever the platform's default
    // font.
    font.setPixelSize(16);
    QApplication::setFont(font);
    (void)QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Alpha.ttf"));

    // Loaded once, relative to the run folder set above. Each boot gets its own copy at 904.
    auto translations = corvane::load_startup_translations("translations", corvane::Language::English);
    if (const auto* error = std::get_if<std::string>(&translations)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 1;
    }
    int failures = 0;
    for (const Shot& shot : shots(engine)) {
        corvane::BootInputs inputs;
        // The settings folder falls back to an empty path when data_folder_path gives none.
        inputs.settings = corvane::TessarollConfig::defaults(corvane::data_folder_path().value_or(""));
        // The saved settings start equal to the working settings.
        inputs.saved_settings = inputs.settings;
        inputs.translations = std::get<corvane::Translations>(translations);
        App app = App::boot(inputs);
        shot.prepare(app);
        // The screen is checked before any window is built, so a state that shows the wrong screen
        // costs no render and counts as a failure.
        if (corvane::choose_screen(app) != shot.screen) {
            std::fprintf(stderr, "%s: the prepared state does not show its screen\n", shot.file);
            ++failures;
            continue;
        }
        // The app is moved into the runtime and is not used again in this iteration.
        corvane::ui::Runtime runtime(std::move(app));
        corvane::ui::MainWindow window(runtime);
        runtime.attach_window(&window);
        window.resize(shot.size);
        window.show();
        // Starts the runtime with no task, then waits for the window to draw.
        runtime.start(corvane::Task::none());
        settle();
        if (shot.scrolled_to_end)
            if (auto* area = window.findChild<QScrollArea*>(QString::fromLatin1(shot.scrolled_to_end))) {
                // Scrolls to the bottom, then lets the view redraw before the grab.
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                settle();
            }
        // A skipped shot is not a failure and leaves no file.
        if (placeholder_shown(window)) {
            std::printf("%s: skipped, the screen is not built yet\n", shot.file);
            continue;
        }
        const auto path = out / shot.file;
        // grab renders the whole window into a pixmap, which is then saved as PNG.
        if (!window.grab().save(QString::fromStdString(path.string()), "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", shot.file, path.c_str());
            ++failures;
            continue;
        }
        std::printf("%s\n", path.c_str());
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    // Exits 1 if any shot failed its screen check or could not be written.
    return failures == 0 ? 0 : 1;
}
