#pragma once
// The one state record of the program. Built once by App::boot; only the
// update step changes it; views, subscriptions and the theme read it.

#include <memory>
#include <string>
#include <vector>

#include "base/board_mode.h"
#include "chess/position.h"
#include "core/board_marks.h"
#include "core/engine_session.h"
#include "core/environment.h"
#include "core/game_on_board.h"
#include "core/library_state.h"
#include "core/notice.h"
#include "core/opening_state.h"
#include "core/puzzle_session.h"
#include "core/window_state.h"
#include "openings/setup_page.h"
#include "puzzles/search_tab.h"
#include "settings/settings_enums.h"
#include "settings/settings_tab.h"

namespace corvane {

// Only named here; a file that builds one includes its header.
struct BootInputs;
struct Message;
struct Task;

// Fields that live and reset together sit in one record of their feature.
struct App {
    WindowState window;

    // The game on the board and how it is played.
    GameOnBoard game;
    BoardMode board_mode = BoardMode::Puzzle;
    PlayerSide player_side = PlayerSide::BothSides;
    chess::Color engine_game_color = chess::Color::White;  // the user's colour in games against the computer

    // Board interaction and drawing
    BoardMarks marks;
    std::vector<std::string> piece_images;

    PuzzleSession puzzle;
    PuzzleDatabaseState puzzle_db;
    StatusLine status;

    EngineSession engine;
    GameReviewState review;
    EngineDownloadState engine_download;

    ExplorerState explorer;
    ReferenceState reference;
    LibraryState library;
    OpeningNames openings;
    BookShelf books;
    GameFetchers fetchers;
    PlayerReportState report;

    // Tabs, panels and view flags
    SearchTab search_tab;
    SettingsTab settings_tab;
    SetupPage setup_page;
    bool setup_page_open = false;
    LocaleState locale;
    ViewFlags view;
    UpdateCheckState update_check;

    FloatingToolbarState toolbar;

    // The window's one notice: a failure the user must know of (a file that
    // could not be read or written, a favourite not saved) or where a finished
    // save went; set with notice.fail / notice.confirm (core/notice.h).
    Notice notice;

    // The data folder, computed once at start; empty when there is none (no
    // home folder), and then nothing is kept on disk.
    std::string data_folder;

    // What the update step may learn from the world at once (does a file
    // exist, the clock, random picks); an empty one until the program passes
    // the real one.
    std::shared_ptr<Environment> environment = std::make_shared<EmptyEnvironment>();
    [[nodiscard]] Environment& env() const { return *environment; }

    // The state at start-up, built from what start-up read; computes only.
    [[nodiscard]] static App boot(const BootInputs& inputs);

    // Handles one message and returns what the runtime should do next.
    Task update(Message message);
};

}  // namespace corvane
