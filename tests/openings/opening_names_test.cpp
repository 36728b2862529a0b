#include <gtest/gtest.h>
#include "support/board_app.h"

#include <fstream>
#include <string>
#include <vector>

#include "base/channel.h"
#include "board/notation.h"
#include "chess/fen.h"
#include "chess/san.h"
#include "chess/uci_move.h"
#include "openings/opening_dictionary.h"
#include "openings/opening_table.h"
#include "settings/tessaroll_config.h"
#include "support/chess_fixtures.h"
#include "text/scramble.h"
#include "text/text_split.h"
#include "text/utf8.h"
#include "update/board/move_check.h"
#include "update/board/opening_names.h"
#include "update/board/puzzle_loader.h"

namespace corvane {
namespace {

const std::string key = "fifteen chars!!";

std::string scrambled(const std::string& table) { return unscramble_bytes(table, key); }

using testing::sq;

// Plays SAN moves from `start`, recording every position as the game's
// lists do (history, English SAN).
void play_game(App& app, const std::vector<std::string>& moves, Position start = Position::start()) {
    Position pos = start;
    app.game.history = {pos};
    app.game.san_moves.clear();
    for (const std::string& san : moves) {
        const auto move = chess::parse_san(pos, san);
        ASSERT_TRUE(move) << san;
        app.game.san_moves.push_back(
            move_san(pos, chess::to_uci(*move), testing::source_translations(), Language::English).value());
        pos = chess::play(pos, *move);
        app.game.history.push_back(pos);
    }
    app.game.board = pos;
}

TEST(OpeningDictionary, LaterLineWinsTheFullKeysEarlierLineTheTwoFieldKey) {
    // Both lines reach the same position; the third line has an illegal move.
    const std::string table =
        "e4 e5 Nf3|King's Knight opening\n"
        "Nf3 e5 e4|Reti opening|Transposed\r\n"
        "e4 e5 Ke3|Broken line\n"
        "no fields here\n";
    const auto dictionary = build_opening_dictionary(scrambled(table), key);
    EXPECT_EQ(dictionary.at("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq -"), "Reti opening | Transposed");
    EXPECT_EQ(dictionary.at("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b"), "King's Knight opening");
    EXPECT_EQ(dictionary.at("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq e3"), "Reti opening | Transposed");
    EXPECT_EQ(dictionary.size(), 3u);  // the broken and the field-less lines add nothing
}

TEST(OpeningDictionary, DisplayNamesAreTheLinesOwnNames) {
    EXPECT_EQ(opening_display_name("Sicilian defence", ""), "Sicilian defence");
    EXPECT_EQ(opening_display_name("Queen's pawn game", "Mason"), "Queen's pawn game | Mason");
}

// The move list writes an en-passant capture as "exd6 e.p.", and the table is
// written the same way: such a line still names its position.
TEST(OpeningDictionary, ALineWithAnEnPassantCaptureReplays) {
    const auto dictionary = build_opening_dictionary(scrambled("e4 a6 e5 d5 exd6 e.p.|Passing line\n"), key);
    EXPECT_EQ(dictionary.size(), 2u);  // no en-passant square: the first two keys are one
    EXPECT_EQ(dictionary.at("rnbqkbnr/1pp1pppp/p2P4/8/8/8/PPPP1PPP/RNBQKBNR b"), "Passing line");
}

TEST(OpeningNames, TheLongestLineTheGameStartsWithNamesIt) {
    const auto lines = opening_lines(scrambled("e4|King's pawn\ne4 c5|Sicilian|Open\ne4 c5 Nf3 d6 d4|Sicilian|Main\n"
                                               "e4 c|Broken prefix\n"),
                                     key);
    EXPECT_EQ(opening_name_for_moves(lines, "e4 c5 Nf3 Nc6"), "Sicilian | Open");
    EXPECT_EQ(opening_name_for_moves(lines, "e4"), "King's pawn");
    EXPECT_EQ(opening_name_for_moves(lines, "d4"), "Starting Position");
}

// The name rules through update_opening_name, on one small table.
TEST(OpeningNames, UpdateNamesTheGameByItsLongestLine) {
    const std::string table =
        "e4|King's pawn\n"
        "e4 e6|French|Early\n"
        "e4 e6|French|Later\n"  // same moves: the later line wins
        "e4 c5 Nf3 d6 d4|Sicilian|Main\n"
        "e4 c|Cut mid-move\n";  // must not match "e4 c5"
    struct Case {
        const char* what;
        std::vector<std::string> moves;
        chess::Color human;
        const char* expected;
    };
    const Case cases[] = {
        {"no moves", {}, chess::Color::White, ""},
        {"one move", {"e4"}, chess::Color::White, "King's pawn"},
        {"tie to the later line", {"e4", "e6"}, chess::Color::White, "French | Later"},
        {"human plays Black: the same name", {"e4", "e6"}, chess::Color::Black, "French | Later"},
        {"left the table after move five",
         {"e4", "c5", "Nf3", "d6", "d4", "a6", "Nc3"},
         chess::Color::White,
         "Sicilian | Main"},
        {"prefix ends at a blank", {"e4", "c5"}, chess::Color::White, "King's pawn"},
        {"no line", {"d4"}, chess::Color::White, "Starting Position"},
    };
    const testing::SourceTranslations translations;  // the move list's piece letters
    for (const Case& c : cases) {
        App app;
        app.board_mode = BoardMode::Analysis;
        app.openings.opening_lines = opening_lines(scrambled(table), key);
        app.engine_game_color = c.human;
        app.openings.opening_name_text = "stale";
        play_game(app, c.moves);
        update_opening_name(app);
        EXPECT_EQ(app.openings.opening_name_text, c.expected) << c.what;
    }
}

// The table's lines are move texts from the standard start: a game set up
// elsewhere is named only by a position it reaches.
TEST(OpeningNames, AGameFromAnotherPositionIsNamedOnlyByThePositionsItReaches) {
    const std::string table = "a4|Ware opening\ne4 e5|Double king pawn\n";
    struct Case {
        const char* what;
        const char* start;
        std::vector<std::string> moves;
        const char* expected;
    };
    const Case cases[] = {
        {"a middlegame: the same move text is another game",
         "r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ - 3 9", {"a4"}, ""},
        {"set up after 1. e4: the position reached has a name",
         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", {"e5"}, "Double king pawn"},
        {"the standard start set up with other counters is the start",
         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 3", {"a4"}, "Ware opening"},
    };
    const testing::SourceTranslations translations;  // the move list's piece letters
    for (const Case& c : cases) {
        App app;
        app.board_mode = BoardMode::Analysis;
        app.openings.opening_lines = opening_lines(scrambled(table), key);
        app.openings.opening_dictionary = build_opening_dictionary(scrambled(table), key);
        play_game(app, c.moves, *chess::parse_fen(c.start));
        update_opening_name(app);
        EXPECT_EQ(app.openings.opening_name_text, c.expected) << c.what;
        (void)lookup_opening_by_fen(app);
        EXPECT_EQ(app.openings.opening_name_text, c.expected) << c.what << ", after the dictionary lookup";
    }
}

// The case as it was met: a puzzle position taken into Analysis mode, and a
// first move that opens a game from the start ("Nc3", the Dunst opening).
TEST(OpeningNames, AMoveInAPuzzlePositionNamesNoOpening) {
    App app = testing::boot_state_app();
    Puzzle puzzle;
    puzzle.puzzle_id = "0009B";
    puzzle.fen = "r2qr1k1/b1p2ppp/pp4n1/P1P1p3/4P1n1/B2P2Pb/3NBP1P/RN1QR1K1 b - - 1 16";
    puzzle.moves = "b6c5 e2g4 h3g4 d1g4";
    (void)load_puzzle_list(app, {puzzle});
    (void)app.update(msg::SetBoardMode{BoardMode::Analysis});
    (void)check_user_move(app, sq("b1"), sq("c3"));
    ASSERT_EQ(app.game.san_moves, std::vector<std::string>{"Nc3"});
    EXPECT_EQ(app.openings.opening_name_text, "");
}

// The last-move mark follows the shown position; castling marks the king's
// own squares, queen side included.
TEST(OpeningNames, UpdateMarksTheMoveThatLedToTheBoard) {
    struct Case {
        std::vector<std::string> moves;
        std::optional<MoveSquares> expected;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"e4"}, MoveSquares{sq("e2"), sq("e4")}},
        {{"d4", "d5", "Nc3", "Nc6", "Bf4", "Bf5", "Qd2", "Qd7", "O-O-O"}, MoveSquares{sq("e1"), sq("c1")}},
        {{"e4", "e5", "Nf3", "Nc6", "Bc4", "Bc5", "O-O"}, MoveSquares{sq("e1"), sq("g1")}},
        {{"e4", "a6", "e5", "d5", "exd6"}, MoveSquares{sq("e5"), sq("d6")}},
    };
    const testing::SourceTranslations translations;  // the move list's piece letters
    for (const Case& c : cases) {
        App app;
        app.board_mode = BoardMode::Analysis;
        app.marks.last_move = MoveSquares{0, 1};
        play_game(app, c.moves);
        update_opening_name(app);
        EXPECT_EQ(app.marks.last_move, c.expected) << c.moves.size() << " moves";
    }
}

TEST(OpeningNames, UpdateClearsTheReferenceFieldsAndKeepsThePuzzleTopMove) {
    App app;
    app.board_mode = BoardMode::Puzzle;
    app.reference.reference_top_move = "Nf3";
    app.reference.reference_summary = "12 games";
    app.reference.reference_next_squares = {{1, 2}};
    update_opening_name(app);
    EXPECT_EQ(app.reference.reference_top_move, "Nf3");
    EXPECT_TRUE(app.reference.reference_summary.empty());
    EXPECT_TRUE(app.reference.reference_next_squares.empty());

    app.board_mode = BoardMode::Analysis;
    update_opening_name(app);
    EXPECT_TRUE(app.reference.reference_top_move.empty());
}

// The dictionary lookup, newest position first, through its three keys.
TEST(OpeningNames, LookupFindsTheNewestNamedPositionThroughAnyOfItsKeys) {
    const std::string table =
        "e4|King's pawn\n"
        "e4 e5|Double king pawn\n"
        "e4 e5 Nf3 Nc6 d4|Scotch\n"
        "e4 a6 d4|Named but empty\n";
    struct Case {
        const char* what;
        std::vector<std::string> moves;
        const char* expected;
    };
    const Case cases[] = {
        {"no moves", {}, "Starting Position"},
        {"exact position", {"e4", "e5"}, "Double king pawn"},
        {"left the table: the newest earlier hit", {"e4", "e5", "Nf3", "Nc6", "Bb5"}, "Double king pawn"},
        // The same position without a double push last: found through the "-" key.
        {"other en-passant field", {"d4", "Nc6", "e4", "e5", "Nf3"}, "Scotch"},
        // The kings walked back: no castling rights, found through the two-field key.
        {"other castling field", {"e4", "e5", "Ke2", "Ke7", "Ke1", "Ke8"}, "Double king pawn"},
        {"no hit after moves keeps the name", {"d4"}, "kept"},
    };
    const testing::SourceTranslations translations;  // the move list's piece letters
    for (const Case& c : cases) {
        App app;
        app.board_mode = BoardMode::VsEngine;
        app.openings.opening_dictionary = build_opening_dictionary(scrambled(table), key);
        app.openings.opening_name_text = "kept";
        play_game(app, c.moves);
        EXPECT_TRUE(lookup_opening_by_fen(app).empty()) << c.what;  // engine off, no explorer in this mode
        EXPECT_EQ(app.openings.opening_name_text, c.expected) << c.what;
    }
}

TEST(OpeningNames, AnEmptyNameCountsAsNoHit) {
    App app;
    app.openings.opening_dictionary = {{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", ""}};
    app.game.history = {Position::start()};
    app.openings.opening_name_text = "old";
    (void)lookup_opening_by_fen(app);
    EXPECT_EQ(app.openings.opening_name_text, "Starting Position");
}

TEST(OpeningNames, LookupSendsTheStandardFenToARunningEngineThenTheExplorerOrReplyStep) {
    const testing::SourceTranslations translations;
    auto queue = make_channel<EngineCommand>(4);
    App app;
    play_game(app, {"e4"});
    app.engine.engine_stopped = false;
    app.engine.engine_sender = queue.sender;
    const EngineCommand fen = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";

    struct Case {
        BoardMode mode;
        bool explorer_shown;
        Task follow_up;
    };
    const Case cases[] = {
        {BoardMode::Analysis, true, Task::deferred(msg::RequestExplorer{})},
        {BoardMode::VsPgn, false, Task::deferred(msg::PgnReplyDue{})},
        {BoardMode::VsEngine, true, Task::none()},
        {BoardMode::Puzzle, false, Task::none()},
    };
    for (const Case& c : cases) {
        app.board_mode = c.mode;
        app.explorer.explorer_shown = c.explorer_shown;
        Task expected = Task::of(effect::SendToEngine{queue.sender, fen});
        expected.then(c.follow_up);
        EXPECT_EQ(lookup_opening_by_fen(app), expected) << int(c.mode);
    }

    app.engine.engine_stopped = true;  // a sender kept after the stop is not used
    app.board_mode = BoardMode::VsEngine;
    EXPECT_TRUE(lookup_opening_by_fen(app).empty());
}

// The table built into the program: readable, every line replays from the
// start, and its moves are written exactly as the game's move list writes
// them, or the names would never match a game.
TEST(BuiltinOpeningTable, EveryLineReplaysInTheMoveListsOwnNotation) {
    const testing::SourceTranslations translations;
    EXPECT_EQ(builtin_opening_table_key(), kDefaultScrambleKey);
    const std::string table = unscramble_bytes(builtin_opening_table(), builtin_opening_table_key());
    ASSERT_TRUE(is_valid_utf8(table));
    std::size_t lines = 0;
    for (std::string_view line : split(table, '\n')) {
        if (line.empty()) continue;
        ++lines;
        const auto fields = split(line, '|');
        ASSERT_GE(fields.size(), 2u) << line;
        ASSERT_LE(fields.size(), 3u) << line;
        EXPECT_FALSE(fields[1].empty()) << line;
        Position pos = Position::start();
        std::string rewritten;
        const auto words = split_words(fields[0]);
        for (std::size_t i = 0; i < words.size(); ++i) {
            std::string san(words[i]);
            if (i + 1 < words.size() && words[i + 1] == "e.p.") san += " " + std::string(words[++i]);
            const auto move = chess::parse_san(pos, san);
            ASSERT_TRUE(move) << line;
            if (!rewritten.empty()) rewritten += ' ';
            rewritten += move_san(pos, chess::to_uci(*move), testing::source_translations(), Language::English).value();
            pos = chess::play(pos, *move);
        }
        EXPECT_EQ(rewritten, fields[0]) << line;
    }
    EXPECT_GT(lines, 40u);
}

// The generator keeps every named line of the list the program was built
// from (a line it cannot read is left out with a note, which would show here).
TEST(BuiltinOpeningTable, HoldsEveryLineOfItsSource) {
    const std::string source = CORVANE_OPENINGS_TABLE_SOURCE;
    std::ifstream in(source);
    ASSERT_TRUE(in) << source;
    const bool pgn = source.ends_with(".pgn");
    std::size_t expected = 0;
    for (std::string line; std::getline(in, line);) {
        if (pgn ? line.starts_with("[Opening \"")
                : (!line.empty() && line.front() != '#' && line.find('|') != std::string::npos))
            ++expected;
    }
    const std::string table = unscramble_bytes(builtin_opening_table(), builtin_opening_table_key());
    std::size_t lines = 0;
    for (const std::string_view line : split(table, '\n')) lines += line.empty() ? 0 : 1;
    EXPECT_EQ(lines, expected) << source;
}

// The hand-written table that builds without the ECO list get: every line
// names an opening and replays (the generator would drop a broken one).
TEST(BuiltinOpeningTable, TheFallbackTableReplays) {
    std::ifstream in(CORVANE_SOURCE_DIR "/resources/openings/fallback_openings.txt");
    ASSERT_TRUE(in);
    std::string line;
    std::size_t named = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') continue;
        const auto fields = split(line, '|');
        ASSERT_GE(fields.size(), 2u) << line;
        EXPECT_FALSE(fields[1].empty()) << line;
        Position pos = Position::start();
        for (const std::string_view san : split_words(fields[0])) {
            const auto move = chess::parse_san(pos, san);
            ASSERT_TRUE(move) << line;
            pos = chess::play(pos, *move);
        }
        ++named;
    }
    EXPECT_GT(named, 40u);
}

// Boot reads the built-in table with its own key, whatever key the settings
// name for fetched files, and names a common opening both ways.
TEST(BuiltinOpeningTable, BootNamesTheSicilianWithAnySettingsKey) {
    const testing::SourceTranslations translations;
    BootInputs inputs = testing::fresh_boot_inputs();
    inputs.settings.scramble_key = "another 15 keys";
    App app = App::boot(inputs);
    app.board_mode = BoardMode::Analysis;
    play_game(app, {"e4", "c5"});
    update_opening_name(app);
    EXPECT_EQ(app.openings.opening_name_text.rfind("Sicilian", 0), 0u) << app.openings.opening_name_text;
    // One form whichever lookup wrote it last (the book's reply names by
    // moves, the user's move by position).
    for (const std::vector<std::string>& game :
         {std::vector<std::string>{"e4"}, {"e4", "c5"}, {"a3"}, {"a3", "e5"}, {"d4", "d5", "c4"}}) {
        App named = App::boot(inputs);
        named.board_mode = BoardMode::Analysis;
        play_game(named, game);
        update_opening_name(named);
        const std::string by_moves = named.openings.opening_name_text;
        (void)lookup_opening_by_fen(named);
        EXPECT_EQ(named.openings.opening_name_text, by_moves) << game.back();
    }
}

// Through the update step with the built-in table: every position of a game
// played, taken back or jumped to is named (with either source of the table).
TEST(BuiltinOpeningTable, EveryPositionOfAPlayedGameIsNamed) {
    const testing::SourceTranslations translations;
    App app = testing::boot_state_app();
    app.board_mode = BoardMode::Analysis;
    const std::pair<const char*, const char*> moves[] = {
        {"e2e4", "King's pawn opening"}, {"c7c5", "Sicilian defence"}, {"g1f3", "Sicilian defence"}, {"d7d6", "Sicilian"}};
    for (const auto& [uci, name] : moves) {
        (void)app.update(msg::PlayUciMove{uci});
        EXPECT_EQ(app.openings.opening_name_text, name) << uci;
    }
    (void)app.update(msg::GoToMove{1});
    EXPECT_EQ(app.openings.opening_name_text, "King's pawn opening");
    (void)app.update(msg::GoToMove{0});
    EXPECT_EQ(app.openings.opening_name_text, "Starting Position");
    (void)app.update(msg::GoToMove{2});
    EXPECT_EQ(app.openings.opening_name_text, "Sicilian defence");
}

}  // namespace
}  // namespace corvane
