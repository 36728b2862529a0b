#pragma once
// The one state record of the program. Built once by App::boot; only the
// update step changes it; views, subscriptions and the theme read it.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/board_mode.h"
#include "base/window_event.h"
#include "chess/position.h"
#include "core/environment.h"
#include "core/notice.h"
#include "engine/engine_types.h"
#include "engine/review_result.h"
#include "games/library_game.h"
#include "games/player_report.h"
#include "openings/book_candidate.h"
#include "openings/lichess_book.h"
#include "openings/masters_book_builder.h"
#include "openings/opening_dictionary.h"
#include "openings/opening_lines.h"
#include "openings/polyglot_book.h"
#include "openings/setup_page.h"
#include "puzzles/puzzle.h"
#include "puzzles/search_tab.h"
#include "settings/settings_enums.h"
#include "settings/settings_tab.h"
#include "settings/translations.h"
#include "window/version_info.h"

namespace corvane {

// Only named here; a file that builds one includes its header.
struct BootInputs;
struct Message;
struct Task;

using Position = chess::Position;
using Square = std::uint8_t;

// The two squares of a move or an arrow.
struct MoveSquares {
    Square from = 0;
    Square to = 0;
    friend bool operator==(const MoveSquares&, const MoveSquares&) = default;
};

// A move or arrow drawn on the board; absent when it is off.
using MoveMark = std::optional<MoveSquares>;

// The hint: the square of the piece to move, then also the move itself.
struct HintMark {
    std::optional<Square> square;
    std::optional<MoveSquares> move;
    friend bool operator==(const HintMark&, const HintMark&) = default;
};

// A right-button arrow being drawn: where it started and where it points now.
struct ArrowDraft {
    Square start = 0;
    Square current = 0;
};

// What is marked on the board: the selected square, the last move, the
// hint, an arrow being drawn and the user's arrows.
struct BoardMarks {
    std::optional<Square> selection;
    MoveMark last_move;  // the move that led to the shown position
    HintMark hint_squares;
    std::optional<ArrowDraft> arrows_state;
    std::vector<std::pair<Square, Square>> user_arrows;
};

// What the engine says about the position on the board. It belongs to one
// position: when the position changes or the engine stops it goes as a whole.
struct EngineAnalysis {
    // The running evaluation: recorded with every new move and shown by the
    // bar; it outlives a position change until the engine speaks again.
    float evaluation = 0.0f;
    std::string eval_text;
    std::vector<std::string> pv_lines;
    std::string best_move;
    std::array<MoveMark, 4> engine_arrows{};  // the best move, then lines 1 to 3

    // Forgets what was said about the old position; the evaluation stays.
    void clear() {
        eval_text.clear();
        pv_lines.clear();
        best_move.clear();
        engine_arrows = {};
    }
    // As `clear`, and the evaluation goes back to level: nothing is known.
    void reset() {
        clear();
        evaluation = 0.0f;
    }
};

// The floating toolbar: where it stands, its size, and a move or resize
// being dragged (the cursor's last position while one is).
struct FloatingToolbarState {
    std::string text = "Select";
    float x = 30.0f;
    float y = 80.0f;
    float width = 290.0f;
    float height = 600.0f;
    std::optional<std::pair<float, float>> last_cursor;
    bool collapsed = true;
    bool moving = false;
    bool resizing = false;
};

// The main line kept while a side line or a reviewed game is explored.
struct SavedGame {
    std::vector<Position> positions;
    std::vector<std::string> display_moves;
    std::vector<std::string> san_moves;
    std::vector<float> eval_history;
    std::map<std::size_t, std::string> move_labels;
};

// The figures of the last finished review and the game they were made for:
// shown only while that game is on the board (or saved as the main line).
struct GameReview {
    std::vector<Position> positions;
    ReviewCounts white;
    ReviewCounts black;
    float white_accuracy = 100.0f;
    float black_accuracy = 100.0f;
};

// The variables of a translated text, by name.
using StatusVariables = std::vector<std::pair<std::string, std::string>>;

// A piece of the status line: a translation key with its variables, or text
// shown as it is (`translated` false).
struct StatusPiece {
    std::string text;
    bool translated = false;
    StatusVariables variables;
    friend bool operator==(const StatusPiece&, const StatusPiece&) = default;
};

// Puzzle progress: a puzzle is being solved, was solved, or there is none.
enum class PuzzleState : std::uint8_t { Solving = 0, Solved = 1, Nothing = 2 };

struct App {
    // Window
    std::optional<WindowId> window_id;
    std::optional<WindowId> capture_window_id;

    // Game on the board
    Position board;
    std::vector<Position> history;
    std::vector<Position> redo_history;
    std::vector<std::string> display_moves;
    std::vector<std::string> display_moves_redo;
    std::vector<std::string> san_moves;
    std::vector<std::string> san_moves_redo;
    std::vector<float> eval_history;
    std::vector<float> eval_history_redo;
    std::map<std::size_t, std::string> move_labels;
    std::map<std::size_t, std::string> saved_lines;
    std::optional<SavedGame> saved_main_game;
    std::string white_name = "White Player";
    std::string black_name = "Black Player";
    std::string game_result_text = "*";
    BoardMode board_mode = BoardMode::Puzzle;
    PlayerSide player_side = PlayerSide::BothSides;
    chess::Color engine_game_color = chess::Color::White;  // the user's colour in games against the computer

    // Board interaction and drawing
    BoardMarks marks;
    std::vector<std::string> piece_images;

    // Puzzles
    std::vector<Puzzle> puzzles;
    std::size_t current_puzzle = 0;
    std::size_t puzzle_step = 1;
    Position puzzle_board;
    std::string puzzle_fen;
    chess::Color puzzle_solver_color = chess::Color::White;
    PuzzleState puzzle_state = PuzzleState::Nothing;
    Language puzzle_tab_language{};
    std::string status_text;
    // What a translated status is made of, so that it follows a change of
    // language at once; empty for a status that is plain text.
    std::vector<StatusPiece> status_pieces;
    std::string puzzle_index_text = "1";
    bool puzzle_db_ready = false;
    // The puzzle CSV location read at start-up; a new one takes effect at the
    // next start.
    std::string puzzle_db_path;
    bool puzzle_db_downloading = false;
    std::string puzzle_db_progress_text;
    // Why the last download failed, shown on the prompt beside the retry.
    std::optional<std::string> puzzle_db_download_error;
    // Set with a wrong-move status: hides the best-move arrow in Puzzle mode
    // until the status changes (set_status).
    bool best_move_hidden = false;
    // Whether the current puzzle is a favourite; refreshed when the puzzle or
    // the favourites change, so the toolbar never queries the database.
    bool current_puzzle_is_favourite = false;
    // The ids of the favourite puzzles, read once in the background at start
    // and kept in step with every toggle, so no update asks the database.
    std::set<std::string> favorite_ids;

    // Engine
    EngineLaunch engine_launch;
    bool engine_stopped = true;
    std::optional<EngineSender> engine_sender;
    bool exit_requested = false;  // a close request waits for the engine to hand over its queue
    EngineAnalysis analysis;
    bool review_in_progress = false;
    std::uint64_t review_serial = 0;  // the running review's number; answers of other numbers are dropped
    std::size_t review_done = 0;      // positions the running review has searched ...
    std::size_t review_total = 0;     // ... of this many
    std::optional<GameReview> last_review;
    // Whether the applied engine path names a file, checked whenever that
    // path changes, so no view ever looks at the disk.
    bool engine_file_found = false;
    std::optional<std::string> engine_download_error;
    std::uint64_t engine_download_bytes = 0;
    std::uint64_t engine_download_total = 0;
    float engine_download_percent = 0.0f;
    float engine_download_speed = 0.0f;
    bool engine_downloading = false;

    // Explorer, library, books and openings
    ExplorerCache explorer_cache;
    // The masters-book walks under way; each waits for one reply at a time.
    std::vector<MastersBookWalk> masters_book_walks;
    std::uint64_t masters_book_walks_started = 0;
    bool explorer_shown = true;
    std::string reference_top_move;
    std::string reference_summary;
    std::vector<std::pair<Square, Square>> reference_next_squares;
    std::vector<ReferenceMoveRow> reference_move_rows;
    std::vector<ReferenceGameLine> reference_game_lines;
    std::vector<LibraryGame> library_games;
    std::vector<LibraryGame> game_list;
    std::string library_source;       // the file whose games are listed; empty for pasted text
    bool library_more_games = false;  // the source held more games than were kept
    std::string library_pgn_text;     // the library's paste box
    std::string game_search_text;
    std::string paste_text;
    std::string opening_name_text;
    OpeningDictionary opening_dictionary;
    std::vector<OpeningLine> opening_lines;  // the built-in table, read once at boot
    std::vector<std::string> book_files;
    // The folders whose "bin/" holds the listed books, searched in this order.
    std::vector<std::string> book_folders;
    std::vector<std::string> filtered_book_files;
    std::string book_filter;
    std::optional<std::string> book_path;
    std::optional<std::string> selected_book;
    std::vector<BookCandidate> book_candidates;
    // The entries of the book at `book_path`, read in the background when the
    // book is chosen and at start; the candidates are looked up here.
    PolyglotBook book_entries;

    // Game fetchers and player report
    std::string lichess_fetch_user;
    std::string lichess_fetch_status;
    std::string chesscom_fetch_user;
    std::string chesscom_fetch_status;
    std::uint8_t lichess_fetch_color = 0;
    std::uint8_t chesscom_fetch_color = 0;
    bool lichess_fetching = false;
    bool chesscom_fetching = false;
    std::string report_lichess_id;
    std::string report_chesscom_id;
    std::string report_status = "Ready to analyze your chess profile.";
    std::optional<PlayerReport> lichess_report;
    std::optional<PlayerReport> chesscom_report;
    bool report_busy = false;
    bool report_open = false;
    bool report_details_shown = true;
    // The report sources started by the last analysis that have not answered.
    bool report_lichess_pending = false;
    bool report_chesscom_pending = false;

    // Tabs, panels and view flags
    SearchTab search_tab;
    SettingsTab settings_tab;
    SetupPage setup_page;
    bool setup_page_open = false;
    Language language{};
    // The loaded translations: English and every language used so far.
    Translations translations;
    // The languages whose translations are being read in the background.
    std::set<Language> translations_requested;
    PanelTab panel_tab{};
    bool panel_collapsed = false;
    bool panel_shown = true;
    bool eval_bar_shown = true;
    bool hints_shown = true;
    bool training_shown = true;
    bool course_shown = true;
    std::optional<VersionInfo> update_info;
    bool update_banner_dismissed = false;  // "Later" hides the banner for this run

    FloatingToolbarState toolbar;

    // The window's one notice: a failure the user must know of (a file that
    // could not be read or written, a favourite not saved) or where a finished
    // save went; set with notice.fail / notice.confirm (core/notice.h).
    Notice notice;
    // A close request whose settings could not be written: the next close
    // request closes without writing again.
    bool close_without_saving = false;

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
