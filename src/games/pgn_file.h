#pragma once
// Reading the game library from a PGN database file or from PGN text. Every
// load goes through one reader that keeps games as it meets them and stops
// after the last game it keeps, so a large file costs only what is kept.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "games/library_game.h"
#include "games/pgn_game_splitter.h"
#include "games/pgn_line_cutter.h"

namespace corvane {

// Games read from one PGN database file.
inline constexpr std::size_t pgn_file_game_limit = 2000;

// How much of a PGN database file is kept.
enum class PgnFileRead : unsigned char {
    FirstGames,  // the configured database: its first 2,000 games
    Whole,       // a file opened by the user: as many games as a pasted text (3,000)
};

// The games kept from one file or text.
[[nodiscard]] std::size_t pgn_read_limit(PgnFileRead read);

// What one load of the library found.
struct PgnLibrary {
    std::vector<LibraryGame> games;
    bool more = false;        // the source held games after the last one kept
    bool readable = true;     // false: the file could not be read
    bool not_a_file = false;  // the path leads to a folder, a pipe or a device: not read
    PgnFenFaults fen_faults{};  // games left out because their FEN tag does not read
    PgnCutGames cut_games{};    // games cut short at pgn_game_text_bound
    friend bool operator==(const PgnLibrary&, const PgnLibrary&) = default;
};

// Takes PGN text line by line (lines without their line feed) and keeps the
// games PgnGameSplitter cuts from it as read_pgn_games reads them, up to
// `limit` games. Games wait in batches (never more than could still be kept)
// that are read together on the cores the process may use; the games keep
// the order of the text. A game's text is bounded by pgn_game_text_bound
// (cut_games counts the games cut short), so a brace never closed cannot
// hold the rest of a file.
class PgnGameCollector final : private PgnGameSink {
public:
    explicit PgnGameCollector(std::size_t limit) : limit_(limit) {}
    PgnGameCollector(const PgnGameCollector&) = delete;
    PgnGameCollector& operator=(const PgnGameCollector&) = delete;
    // False once `limit` games are kept and another game begins: nothing
    // more will be kept, so the caller may stop.
    bool add_line(std::string_view line) { return splitter_.add_line(line); }
    // The next part of the text, cut into lines by PgnLineCutter (any line
    // ends, bounded memory); the same answer as add_line.
    bool add_text(std::string_view part) { return cutter_.add(part, splitter_); }
    // The bytes of a line held until the next part (PgnLineCutter::held).
    [[nodiscard]] std::size_t held() const { return cutter_.held(); }
    // The games kept; the game still open is read first.
    [[nodiscard]] PgnLibrary finish();

private:
    struct Waiting {
        std::size_t end;          // where the game's text ends in text_
        std::size_t movetext_at;  // where its movetext starts in text_
        std::size_t number;       // its 1-based number among the source's games
    };

    bool begin() override;
    void text(std::string_view part) override { text_.append(part); }
    void end(std::size_t movetext_at, bool keep) override;
    void cut() override { open_cut_ = true; }
    void read_waiting();

    std::size_t limit_;
    PgnGameSplitter splitter_{*this, pgn_game_text_bound};
    PgnLineCutter cutter_;
    std::string text_;              // the waiting games, then the open one
    std::vector<Waiting> waiting_;
    std::size_t open_ = 0;          // where the open game starts in text_
    std::size_t games_seen_ = 0;    // the games the splitter has cut so far
    bool open_cut_ = false;         // the open game was cut short at its bound
    PgnLibrary library_;
};

// The games of PGN text, up to `limit`.
[[nodiscard]] PgnLibrary collect_pgn_text(std::string_view text, std::size_t limit);

// The games of a pasted or fetched text, at most 3,000.
[[nodiscard]] PgnLibrary read_pgn_library_text(std::string_view text);

}  // namespace corvane
