#pragma once
// What the reference-database pane and the game browser show, computed from
// the state without any toolkit: the next-move rows with their result bars,
// the library games reaching the position, and the filtered game list with
// each game's opening code.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "core/message.h"
#include "theme/theme_styles.h"

namespace corvane {

// The ECO code guessed from a game's first two moves ("B20" for e4 c5);
// "A00" for a game without moves, an unlisted first move, or moves played
// from a set-up position (they open nothing).
[[nodiscard]] std::string library_game_eco(const LibraryGame& game);

// Win, draw and loss percentages read back from a row's results text
// ("W:50% D:25% L:25%"); a share that does not read is 0.
struct ResultShares {
    float white = 0.0f;
    float draw = 0.0f;
    float black = 0.0f;
    friend bool operator==(const ResultShares&, const ResultShares&) = default;
};
[[nodiscard]] ResultShares result_shares(std::string_view results_text);

// One segment of a row's result bar: its text and width in pixels.
struct ResultSegment {
    std::string text;
    float width = 0.0f;
    ContainerStyleId style = ContainerStyleId::WinBar;
    friend bool operator==(const ResultSegment&, const ResultSegment&) = default;
};
// The three segments (win, draw, loss) of a bar 240 pixels for 100 %, each
// kept wide enough for its text.
[[nodiscard]] std::vector<ResultSegment> result_bar(const ResultShares& shares);

// The opening line above the table: hidden when empty or at the start.
[[nodiscard]] bool shows_reference_opening(const App& app);

// What the move table says when it has no rows: that the explorer cache is
// still being read, while it is and the explorer is shown.
[[nodiscard]] std::string no_move_rows_text(const App& app);

// The explorer toggle's text: "🌐 Mega Database 2026" while the explorer is
// shown, without the globe while it is hidden.
[[nodiscard]] std::string mega_database_text(bool explorer_shown, std::chrono::system_clock::time_point now);

// The message of a game line: the game of its own list (the library or the
// explorer reply's top games) that it names.
[[nodiscard]] msg::SelectGame game_line_message(const ReferenceGameLine& line);

// The local date as "2026-03-15" (or its year alone as "2026").
[[nodiscard]] std::string local_date_text(std::chrono::system_clock::time_point now);
[[nodiscard]] std::string local_year_text(std::chrono::system_clock::time_point now);

// The browser's information texts; the file is the one whose games are listed.
[[nodiscard]] std::string browser_file_text(const std::optional<std::string>& pgn_database_path);
// "📊 Loaded Games: 120", or "📊 Loaded Games: first 3000 games" when the
// source held more than were kept.
[[nodiscard]] std::string browser_count_text(std::size_t games, bool more = false);
[[nodiscard]] std::string browser_date_text(std::chrono::system_clock::time_point now);

// The positions in `games` of the games whose White, Black, result or year
// contains `search` (letters compared without case); every game for an empty
// search.
[[nodiscard]] std::vector<std::size_t> listed_games(const std::vector<LibraryGame>& games, std::string_view search);

// One game as the browser lists it.
struct BrowserRow {
    std::size_t index = 0;  // its place in `game_list`
    std::string number;     // "12." (counted from 1 in the whole list)
    std::string year;
    std::string white;
    std::string result;
    std::string black;
    std::string eco;
    friend bool operator==(const BrowserRow&, const BrowserRow&) = default;
};
[[nodiscard]] BrowserRow browser_row(const std::vector<LibraryGame>& games, std::size_t index);
// Whether `rows` still show `games` (one row per game, in order), so the list
// is rebuilt only when the library changes.
[[nodiscard]] bool browser_rows_match(const std::vector<BrowserRow>& rows, const std::vector<LibraryGame>& games);

// The badge a result is shown in: won by White, won by Black, anything else.
[[nodiscard]] ContainerStyleId result_badge(std::string_view result);

// What the browser says instead of its list: nothing while games are listed.
[[nodiscard]] std::optional<std::string> browser_empty_text(std::size_t library_size, std::string_view search,
                                                            std::size_t listed);

}  // namespace corvane
