#include <gtest/gtest.h>
#include "support/board_app.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/channel.h"
#include "chess/fen.h"
#include "chess/polyglot_key.h"
#include "core/first_batch.h"
#include "io/openings/book_file.h"
#include "io/openings/book_files.h"
#include "openings/polyglot_book.h"
#include "openings/book_reader.h"
#include "support/files.h"
#include "support/plain_text.h"
#include "effects/work.h"
#include "board/move_sound.h"
#include "update/board/book_moves.h"
#include "update/board/move_check.h"
#include "update/board/game_navigation.h"
#include "update/board/status_line.h"
#include "views/trainer_pane_texts.h"

namespace corvane {
namespace {

using testing::FakeEnvironment;

struct Entry {
    std::uint64_t key = 0;
    std::string move;  // "e2e4", "e1h1", "a7a8q"
    std::uint16_t weight = 0;
    unsigned promotion_code = 0;  // raw bits 12-14 when set, else from the move's letter
};

std::uint16_t encode(const Entry& e) {
    const auto from = *chess::parse_square(e.move.substr(0, 2));
    const auto to = *chess::parse_square(e.move.substr(2, 2));
    unsigned promotion = e.promotion_code;
    if (e.move.size() > 4) promotion = std::string("nbrq").find(e.move[4]) + 1;
    return static_cast<std::uint16_t>(to | (from << 6) | (promotion << 12));
}

// Writes a book as the format has it: 16-byte big-endian entries, in the
// order of their keys (file order among equal keys), plus `trailing` loose bytes.
void write_book(const std::filesystem::path& path, std::vector<Entry> entries, std::size_t trailing = 0) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    std::ofstream out(path, std::ios::binary);
    const auto put = [&](std::uint64_t value, int bytes) {
        for (int i = bytes - 1; i >= 0; --i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    for (const Entry& e : entries) {
        put(e.key, 8);
        put(encode(e), 2);
        put(e.weight, 2);
        put(0xDEADBEEF, 4);
    }
    for (std::size_t i = 0; i < trailing; ++i) out.put('\x7F');
}

std::uint64_t key_of(const std::string& fen) { return chess::polyglot_key(chess::parse_fen(fen).value()); }

const std::string start_fen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const std::string after_e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
const std::string after_e4_e5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2";

std::vector<std::string> ucis(const std::vector<BookCandidate>& candidates) {
    std::vector<std::string> out;
    for (const auto& c : candidates) out.push_back(c.uci + ":" + std::to_string(c.weight));
    return out;
}

class BookFile : public ::testing::Test {
protected:
    testing::TempHome home_;
    std::filesystem::path book_ = home_.work() / "test.bin";
};

// Entries of neighbouring keys on both sides, so the search must land inside
// a run of equal keys and walk back to its first entry.
TEST_F(BookFile, ReadsAllEntriesOfTheKeySortedByWeightKeepingFileOrder) {
    const std::uint64_t start = key_of(start_fen);
    std::vector<Entry> entries = {{1, "a2a3", 1}, {start - 1, "h2h3", 5}};
    entries.push_back({start, "d2d4", 10});
    entries.push_back({start, "e2e4", 30});
    entries.push_back({start, "g1f3", 30});
    entries.push_back({start, "c2c4", 0});
    entries.push_back({start + 1, "b2b3", 50});
    entries.push_back({~std::uint64_t{0}, "g2g3", 9});
    write_book(book_, entries, /*trailing=*/7);
    EXPECT_EQ(ucis(read_book_candidates(book_, start)),
              (std::vector<std::string>{"e2e4:30", "g1f3:30", "d2d4:10", "c2c4:0"}));
    // The first and the last entry of the file are found too.
    EXPECT_EQ(ucis(read_book_candidates(book_, 1)), std::vector<std::string>{"a2a3:1"});
    EXPECT_EQ(ucis(read_book_candidates(book_, ~std::uint64_t{0})), std::vector<std::string>{"g2g3:9"});
    // Keys below the first and between entries are absent.
    EXPECT_TRUE(read_book_candidates(book_, 0).empty());
    EXPECT_TRUE(read_book_candidates(book_, start + 2).empty());
}

TEST_F(BookFile, ShortMissingOrFolderBooksHaveNoEntries) {
    const std::uint64_t start = key_of(start_fen);
    write_book(book_, {}, 15);
    EXPECT_TRUE(read_book_candidates(book_, 0x7F7F7F7F7F7F7F7Full).empty());
    EXPECT_TRUE(read_book_candidates(home_.work() / "absent.bin", start).empty());
    EXPECT_TRUE(read_book_candidates(home_.work(), start).empty());
    write_book(book_, {{start, "e2e4", 3}});  // exactly one entry
    EXPECT_EQ(ucis(read_book_candidates(book_, start)), std::vector<std::string>{"e2e4:3"});
}

TEST(BookMove, DecodesSquaresPromotionsAndRookCastling) {
    struct Case {
        std::string move;
        std::string uci;
        unsigned promotion_code = 0;
    };
    const std::vector<Case> cases = {
        {"e2e4", "e2e4"},   {"g8f6", "g8f6"},   {"e1h1", "e1g1"},       {"e1a1", "e1c1"},
        {"e8h8", "e8g8"},   {"e8a8", "e8c8"},   {"a7a8q", "a7a8q"},     {"b2b1n", "b2b1n"},
        {"c7c8r", "c7c8r"}, {"d7d8b", "d7d8b"}, {"e7e8", "e7e8", 5},    {"e7e8", "e7e8", 7},
        {"e2h2", "e2h2"},   {"h1e1", "h1e1"},
    };
    for (const Case& c : cases) {
        const Entry entry{.move = c.move, .promotion_code = c.promotion_code};
        EXPECT_EQ(decode_book_move(encode(entry)), c.uci) << c.move;
    }
}

TEST(BookLabels, LabelsPathsAndFilter) {
    EXPECT_EQ(book_path_for_label("gm2600 (1.50 MB)"), "bin/gm2600.bin");
    EXPECT_EQ(book_path_for_label("  Titans  "), "bin/Titans.bin");
    EXPECT_EQ(book_path_for_label("my (old) (2.00 KB)"), "bin/my (old).bin");

    const std::vector<std::string> labels = {"GM2600 (1.50 MB)", "komodo (3.00 MB)", "Gm-fast (9.00 KB)"};
    EXPECT_EQ(filter_book_labels(labels, "gm"), (std::vector<std::string>{"GM2600 (1.50 MB)", "Gm-fast (9.00 KB)"}));
    EXPECT_EQ(filter_book_labels(labels, ""), labels);
    EXPECT_EQ(filter_book_labels(labels, "MB)"), (std::vector<std::string>{"GM2600 (1.50 MB)", "komodo (3.00 MB)"}));
    EXPECT_TRUE(filter_book_labels(labels, "stockfish").empty());
}

TEST(BookLabels, SizeTextAtItsBoundaries) {
    const std::vector<std::pair<std::uint64_t, std::string>> cases = {
        {0, "0.00 KB"},       {512000, "500.00 KB"},      {1048576, "1024.00 KB"}, {1048577, "1.00 MB"},
        {1572864, "1.50 MB"}, {1073741824, "1024.00 MB"}, {1073741825, "1.00 GB"}, {2147483648ull, "2.00 GB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(book_size_text(bytes), text) << bytes;
}

TEST_F(BookFile, ListsBinFilesOfAnyCaseOnly) {
    std::filesystem::create_directories("bin");
    for (const char* name : {"Book.BIN", "book.bin.bak", "book.bi", "gm.bin", "notes.txt", "binary"})
        write_book(std::filesystem::path("bin") / name, {{1, "e2e4", 1}});
    std::filesystem::create_directories("bin/folder.bin");
    auto labels = list_bin_books("bin");
    std::sort(labels.begin(), labels.end());
    // A folder named like a book has no readable size as a file and is not a book.
    EXPECT_EQ(labels, (std::vector<std::string>{"Book (0.02 KB)", "gm (0.02 KB)"}));
    EXPECT_TRUE(list_bin_books("no-such-folder").empty());
}

// The trainer on a real book file in bin/ of a books folder (the fresh
// working folder, named by its full path as the program names its folders).
class Trainer : public BookFile {
protected:
    Trainer() {
        std::filesystem::create_directories("bin");
        write_book("bin/main.bin", {{key_of(start_fen), "e2e4", 30},
                                    {key_of(start_fen), "d2d4", 10},
                                    {key_of(after_e4), "e7e5", 5},
                                    {key_of(after_e4), "c7c5", 5},
                                    {key_of(after_e4_e5), "g1f3", 1}});
        env_->files.insert(main_);
        app_.books.book_folders = {home_.work().string()};
        app_.board_mode = BoardMode::OpeningTrainer;
        app_.player_side = PlayerSide::White;
        app_.engine_game_color = chess::Color::White;
    }
    // The settings write of a chosen book, then the line reporting its reading.
    static Task book_written(const std::string& path, const std::string& printed = {}) {
        SettingsChange change;
        change.trainer_book_path = std::optional<std::string>(path);
        Task task = Task::of(effect::WriteSettings{change});
        if (!printed.empty()) task.then(Task::print(printed));
        return task;
    }
    // Chooses a book as the program does: the choice asks for the file to be
    // checked, and the check's answer is handled in turn.
    Task choose(Message choice, const std::string& path, std::optional<std::string> label) {
        const work::CheckBookFile check{path, std::move(label)};
        EXPECT_EQ(app_.update(std::move(choice)), Task::work(check));
        auto channel = make_channel<Message>(2);
        const std::atomic<bool> stop{false};
        run_work(check, channel.sender, stop);
        auto answer = channel.receiver.try_receive();
        EXPECT_TRUE(answer);
        return answer ? app_.update(std::move(*answer)) : Task::none();
    }
    // The position, with main.bin as the active book, its entries read as the
    // program reads them when the book is chosen.
    void set_position(const std::string& fen) {
        start_game(app_, chess::parse_fen(fen).value());
        app_.books.book_path = main_;
        app_.books.book_entries = read_polyglot_book(main_).book;
    }

    testing::SourceTranslations translations_;
    std::shared_ptr<FakeEnvironment> env_ = std::make_shared<FakeEnvironment>();
    App app_ = testing::boot_state_app(env_);
    const std::string main_ = (home_.work() / "bin" / "main.bin").string();
    const std::string wide_ = (home_.work() / "bin" / "Wide.BIN").string();
};

TEST_F(Trainer, ChoosingABookMakesItActiveAndStoresItsPath) {
    EXPECT_EQ(choose(msg::SelectBook{"main (0.08 KB)"}, main_, "main (0.08 KB)"),
              book_written(main_, "Polyglot moves found: 2"));
    EXPECT_EQ(app_.books.selected_book, "main (0.08 KB)");
    EXPECT_EQ(app_.books.book_path, main_);
    EXPECT_EQ(app_.settings_tab.trainer_book_path, main_);
    EXPECT_EQ(ucis(app_.books.book_candidates), (std::vector<std::string>{"e2e4:30", "d2d4:10"}));

    // A book listed with an upper-case extension is chosen as it is spelled.
    write_book("bin/Wide.BIN", {{key_of(start_fen), "c2c4", 2}});
    env_->files.insert(wide_);
    EXPECT_EQ(choose(msg::SelectBook{"Wide (0.02 KB)"}, wide_, "Wide (0.02 KB)"),
              book_written(wide_, "Polyglot moves found: 1"));
    EXPECT_EQ(ucis(app_.books.book_candidates), std::vector<std::string>{"c2c4:2"});

    EXPECT_EQ(app_.update(msg::BookFilePicked{std::nullopt}), Task::none());
    EXPECT_EQ(app_.books.book_path, wide_);

    const std::string other = (home_.work() / "other.bin").string();
    write_book(other, {{key_of(start_fen), "g1f3", 7}});
    env_->files.insert(other);
    EXPECT_EQ(choose(msg::BookFilePicked{other}, other, std::nullopt), book_written(other, "Polyglot moves found: 1"));
    EXPECT_EQ(app_.books.book_path, other);
    EXPECT_EQ(app_.books.selected_book, std::nullopt) << "a file outside the list is shown by its path";
    EXPECT_EQ(ucis(app_.books.book_candidates), std::vector<std::string>{"g1f3:7"});
}

TEST_F(Trainer, OutsideTheTrainerABookChoiceReadsNoMoves) {
    app_.board_mode = BoardMode::Analysis;
    EXPECT_EQ(choose(msg::SelectBook{"main (0.08 KB)"}, main_, "main (0.08 KB)"), book_written(main_));
    EXPECT_EQ(app_.books.book_path, main_);
    EXPECT_TRUE(app_.books.book_candidates.empty());
}

TEST_F(Trainer, AVanishedBookIsForgottenButNoBookKeepsTheCandidates) {
    app_.books.book_candidates = {{"e2e4", 1}};
    // The settings keep the chosen path; only the state forgets it.
    app_.books.book_path = "bin/gone.bin";
    EXPECT_EQ(refresh_book_moves_reported(app_), Task::print("Book file not found, resetting path."));
    EXPECT_EQ(app_.books.book_path, std::nullopt);
    EXPECT_TRUE(app_.books.book_candidates.empty());

    app_.books.book_candidates = {{"d2d4", 2}};
    EXPECT_EQ(refresh_book_moves_reported(app_), Task::print("No BIN Book, loading Encrypted DB..."));
    EXPECT_EQ(ucis(app_.books.book_candidates), std::vector<std::string>{"d2d4:2"});
}

// A file that is not a Polyglot book is refused when chosen, with the reason,
// rather than taken for a book without moves.
TEST_F(Trainer, AFileThatIsNotABookIsRefusedWhenChosen) {
    const std::string real = (home_.work() / "real.bin").string();
    std::vector<Entry> entries;
    for (std::uint64_t k = 1; k <= 600; ++k) entries.push_back({k * 0x9E3779B97F4A7C15ull % 1000003, "e2e4", 1});
    write_book(real, entries);  // over one read chunk, sorted
    EXPECT_EQ(polyglot_book_problem(real), std::nullopt);

    const std::string sorted = testing::read_file(real);
    std::string shuffled = sorted;
    std::swap_ranges(shuffled.begin(), shuffled.begin() + 16, shuffled.end() - 16);  // first and last entry
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty.bin", "", "the file is empty"},
        {"one.bin", "x", "its size is not a whole number of 16-byte entries"},
        {"cut.bin", sorted.substr(0, sorted.size() - 3), "its size is not a whole number of 16-byte entries"},
        {"shuffled.bin", shuffled, "its entries are not sorted by position key"},
        {"games.pgn", "[Event \"?\"]\n[Site \"?\"]\n\n1. e4 e5 2. Nf3 *\n\n", "its size is not a whole number of 16-byte entries"},
        {"noise.bin", std::string(4096, '\x7f') + std::string(16, '\x01'), "its entries are not sorted by position key"},
    };
    app_.books.book_path = main_;
    app_.books.selected_book = "main (0.08 KB)";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (home_.work() / c.name).string();
        std::ofstream(path, std::ios::binary) << c.bytes;
        EXPECT_EQ(choose(msg::BookFilePicked{path}, path, std::nullopt), Task::none());
        EXPECT_EQ(testing::plain_text(app_.status.status_text),
                  std::string("Not an opening book: ") + c.name + " (" + c.reason + ")");
        EXPECT_EQ(app_.books.book_path, main_) << "the active book stays";
        EXPECT_EQ(app_.books.selected_book, "main (0.08 KB)");
    }
    EXPECT_EQ(choose(msg::SelectBook{"gone (1.00 KB)"}, (home_.work() / "bin" / "gone.bin").string(), "gone (1.00 KB)"), Task::none());
    EXPECT_EQ(testing::plain_text(app_.status.status_text), "Not an opening book: gone.bin (it cannot be read)");
    // Said in the user's language, and following a change of it.
    app_.locale.language = Language::French;
    refresh_status_language(app_);
    EXPECT_EQ(testing::plain_text(app_.status.status_text),
              "Pas un livre d’ouvertures : gone.bin (il ne peut pas être lu)");
    app_.locale.language = Language::English;

    // A good book chosen next ends the refusal, which no longer holds.
    env_->files.insert(real);
    EXPECT_FALSE(choose(msg::BookFilePicked{real}, real, std::nullopt).empty());
    EXPECT_EQ(app_.books.book_path, real);
    EXPECT_EQ(app_.status.status_text, "");
    // A status of something else stays when a book is chosen.
    set_status(app_, "Correct Book Move!");
    (void)choose(msg::SelectBook{"main (0.08 KB)"}, main_, "main (0.08 KB)");
    EXPECT_EQ(app_.books.book_path, main_);
    EXPECT_EQ(app_.status.status_text, "Correct Book Move!");
}

TEST(BookLabels, TheActiveBookIsFoundByLabelOrByPath) {
    const std::vector<std::string> labels = {"gm2600 (1.50 MB)", "Wide (0.02 KB)"};
    using Index = std::optional<std::size_t>;
    EXPECT_EQ(active_book_index(labels, "Wide (0.02 KB)", "bin/gm2600.bin"), Index(1));
    EXPECT_EQ(active_book_index(labels, std::nullopt, "bin/gm2600.bin"), Index(0));  // after a restart
    EXPECT_EQ(active_book_index(labels, "bin/Wide.BIN", "bin/Wide.BIN"), Index(1));   // a path in selected_book
    EXPECT_EQ(active_book_index(labels, std::nullopt, "/home/u/other.bin"), std::nullopt);
    // A listed book is chosen by its full path in one of the books folders.
    EXPECT_EQ(active_book_index(labels, std::nullopt, "/home/u/.local/share/Corvane/bin/gm2600.bin"), Index(0));
    EXPECT_EQ(active_book_index(labels, std::nullopt, "/home/u/xbin/gm2600.bin"), std::nullopt);
    EXPECT_EQ(active_book_index(labels, std::nullopt, std::nullopt), std::nullopt);
}

TEST_F(Trainer, LoadFileAsksForABookAndTheFilterIgnoresCase) {
    effect::FileDialog dialog;
    dialog.answer = msg::BookFilePicked{};
    dialog.filters = {{"Opening Book", {"bin", "pgn"}}};
    EXPECT_EQ(app_.update(msg::LoadBookDialog{}), Task::of(dialog));

    app_.books.book_files = {"GM2600 (1.50 MB)", "komodo (3.00 MB)"};
    EXPECT_EQ(app_.update(msg::BookFilterChanged{"gm"}), Task::none());
    EXPECT_EQ(app_.books.book_filter, "gm");
    EXPECT_EQ(app_.books.filtered_book_files, std::vector<std::string>{"GM2600 (1.50 MB)"});
}

TEST_F(Trainer, ABookMoveClickedIsPlayedAndTheBookReplies) {
    set_position(start_fen);
    refresh_book_moves(app_);
    env_->picks = {1};  // the second of the two equal replies: c7c5
    EXPECT_EQ(app_.update(msg::PlayTrainerMove{"e2e4"}), Task::none());
    EXPECT_EQ(app_.game.san_moves, (std::vector<std::string>{"e4", "c5"}));
    EXPECT_EQ(app_.game.history.size(), 3u);
    EXPECT_EQ(app_.marks.last_move, (MoveSquares{*chess::parse_square("c7"), *chess::parse_square("c5")}));
    EXPECT_EQ(app_.marks.selection, std::nullopt);
    EXPECT_TRUE(app_.books.book_candidates.empty());  // the book has nothing after 1.e4 c5

    // A move out of the book is refused and a malformed text does nothing.
    for (const char* text : {"d2d4", "d2", "z9d4", ""}) {
        const auto before = app_.game.history;
        app_.update(msg::PlayTrainerMove{text});
        EXPECT_EQ(app_.game.history, before) << text;
    }
}

// The book's reply is heard, a moment after the user's own move.
TEST_F(Trainer, TheBooksReplyPlaysItsMoveSound) {
    set_position(start_fen);
    refresh_book_moves(app_);
    env_->picks = {0};  // e7e5
    app_.settings_tab.applied.play_sound = true;
    const Task task = check_user_move(app_, *chess::parse_square("e2"), *chess::parse_square("e4"));
    ASSERT_EQ(app_.game.san_moves, (std::vector<std::string>{"e4", "e5"}));
    Task expected = Task::sound(move_sound_kind(app_.game.board, "e4"));
    expected.then(Task::sound(move_sound_kind(app_.game.board, "e5"), 250));
    EXPECT_EQ(task, expected);

    app_.settings_tab.applied.play_sound = false;
    set_position(start_fen);
    refresh_book_moves(app_);
    EXPECT_EQ(check_user_move(app_, *chess::parse_square("e2"), *chess::parse_square("e4")), Task::none());
}

TEST_F(Trainer, TheBookRepliesOnlyOnItsTurnInTheTrainer) {
    struct Case {
        BoardMode mode;
        PlayerSide side;
        chess::Color user;
        bool replies;
    };
    const std::vector<Case> cases = {
        {BoardMode::OpeningTrainer, PlayerSide::Black, chess::Color::Black, true},
        {BoardMode::OpeningTrainer, PlayerSide::BothSides, chess::Color::Black, false},
        {BoardMode::OpeningTrainer, PlayerSide::White, chess::Color::White, false},  // the user's turn
        {BoardMode::Analysis, PlayerSide::Black, chess::Color::Black, false},
        {BoardMode::VsEngine, PlayerSide::Black, chess::Color::Black, false},
    };
    for (const Case& c : cases) {
        set_position(start_fen);
        app_.board_mode = c.mode;
        app_.player_side = c.side;
        app_.engine_game_color = c.user;
        (void)pick_random_book_move(app_);
        EXPECT_EQ(app_.game.history.size(), c.replies ? 2u : 1u) << int(c.mode) << " " << int(c.side);
        if (c.replies) {
            EXPECT_EQ(app_.game.san_moves, std::vector<std::string>{"e4"});
            EXPECT_EQ(ucis(app_.books.book_candidates), (std::vector<std::string>{"e7e5:5", "c7c5:5"}));
        }
    }
}

TEST_F(Trainer, TheBookCastlesAndNeverPlaysAnIllegalMove) {
    const std::string castling = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
    write_book("bin/main.bin", {{key_of(castling), "e1h1", 4}, {key_of(start_fen), "e2e5", 9}});
    app_.engine_game_color = chess::Color::Black;
    app_.player_side = PlayerSide::Black;

    set_position(castling);
    (void)pick_random_book_move(app_);
    ASSERT_EQ(app_.game.san_moves, std::vector<std::string>{"0-0"});
    EXPECT_EQ(chess::to_fen(app_.game.board), "r3k2r/8/8/8/8/8/8/R4RK1 b kq - 1 1");

    set_position(start_fen);
    (void)pick_random_book_move(app_);
    EXPECT_EQ(ucis(app_.books.book_candidates), std::vector<std::string>{"e2e5:9"});
    EXPECT_EQ(app_.game.history.size(), 1u);
    EXPECT_EQ(chess::to_fen(app_.game.board), start_fen);

    set_position(after_e4_e5);  // not in the book: no answer
    (void)pick_random_book_move(app_);
    EXPECT_TRUE(app_.books.book_candidates.empty());
    EXPECT_EQ(app_.game.history.size(), 1u);
}

TEST_F(Trainer, PaneRowsShowSanWeightAndShare) {
    set_position(start_fen);
    app_.books.book_candidates = {{"e2e4", 30}, {"d2d4", 10}, {"g1f3", 0}};
    TrainerPaneTexts texts = trainer_pane_texts(app_);
    ASSERT_EQ(texts.rows.size(), 3u);
    EXPECT_EQ(texts.rows[0],
              (TrainerCandidateRow{"e4", "30", "75.0%", kTrainerFirstMoveColour, kTrainerShareHigh, "e2e4"}));
    EXPECT_EQ(texts.rows[1], (TrainerCandidateRow{"d4", "10", "25.0%", grey(0.0f), kTrainerShareMiddle, "d2d4"}));
    EXPECT_EQ(texts.rows[2], (TrainerCandidateRow{"Nf3", "0", "0.0%", grey(0.0f), kTrainerShareLow, "g1f3"}));
    EXPECT_EQ(texts.total, "Total variations loaded: 3");
    EXPECT_EQ(texts.moves, "Start");

    // A first move from an empty square has no row, and no other row takes
    // its colour; the total still counts it.
    app_.books.book_candidates = {{"e3e4", 0}, {"d2d4", 0}};
    app_.game.display_moves = {"e4", "e5", "Nf3"};
    app_.openings.opening_name_text = "Starting Position";
    texts = trainer_pane_texts(app_);
    ASSERT_EQ(texts.rows.size(), 1u);
    EXPECT_EQ(texts.rows[0].share, "0.0%");
    EXPECT_EQ(texts.rows[0].san_colour, grey(0.0f));
    EXPECT_EQ(texts.total, "Total variations loaded: 2");
    EXPECT_EQ(texts.moves, "1. e4 e5 2. Nf3 ");
    // A course taken up from a position with Black to move at move 8.
    set_position("r1bqkb1r/1p3ppp/p1nppn2/8/3NP3/2N1B3/PPP1BPPP/R2QK2R b KQkq - 3 8");
    app_.game.display_moves = {"Be7", "f4", "Qc7"};
    EXPECT_EQ(trainer_pane_texts(app_).moves, "8... Be7 9. f4 Qc7 ");
    EXPECT_EQ(texts.opening, std::nullopt);
    app_.openings.opening_name_text = "Opening: Italian Game";
    EXPECT_EQ(trainer_pane_texts(app_).opening, "📖 Opening: Italian Game");
}
// The moves come from the entries read when the book was loaded: a book whose
// file has changed on disk since still answers from what was read.
TEST_F(Trainer, MovesAreLookedUpInTheLoadedEntries) {
    start_game(app_, chess::parse_fen(start_fen).value());
    app_.books.book_path = main_;
    app_.books.selected_book = "main (0.08 KB)";
    // The configured book is read at start, by background work.
    const Task start = first_batch(app_);
    const auto works = testing::effects_of<effect::Background>(start);
    EXPECT_NE(std::find(works.begin(), works.end(), effect::Background{work::CheckBookFile{main_, "main (0.08 KB)"}}),
              works.end());
    auto channel = make_channel<Message>(2);
    const std::atomic<bool> stop{false};
    run_work(work::CheckBookFile{main_, "main (0.08 KB)"}, channel.sender, stop);
    auto answer = channel.receiver.try_receive();
    ASSERT_TRUE(answer);

    // Overwritten after the read: the lookup never sees it.
    write_book("bin/main.bin", {{key_of(start_fen), "a2a3", 99}});
    // The configured book is already in settings.json: no write.
    EXPECT_EQ(app_.update(std::move(*answer)), Task::print("Polyglot moves found: 2"));
    EXPECT_EQ(ucis(app_.books.book_candidates), (std::vector<std::string>{"e2e4:30", "d2d4:10"}));
    EXPECT_EQ(app_.books.book_entries.size(), 5u);

    // Entries that never were a file at all answer as well.
    const std::uint16_t c2c4 = (10 << 6) | 26;
    const std::string nowhere = "/nowhere/only.bin";
    env_->files.insert(nowhere);  // what the environment says; nothing is read from it
    msg::BookFileChecked loaded{nowhere, std::nullopt, std::nullopt, PolyglotBook({{key_of(start_fen), c2c4, 4}})};
    EXPECT_EQ(app_.update(loaded), book_written(nowhere, "Polyglot moves found: 1"));
    EXPECT_EQ(ucis(app_.books.book_candidates), std::vector<std::string>{"c2c4:4"});
}

}  // namespace
}  // namespace corvane
