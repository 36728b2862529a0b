#pragma once
// The explorer, the reference statistics of the library, opening names and
// the Polyglot books.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/board_marks.h"
#include "games/library_game.h"
#include "openings/book_candidate.h"
#include "openings/lichess_book.h"
#include "openings/masters_book_builder.h"
#include "openings/opening_dictionary.h"
#include "openings/opening_lines.h"
#include "openings/polyglot_book.h"

namespace corvane {

struct ExplorerState {
    ExplorerCache explorer_cache;
    // The masters-book walks under way; each waits for one reply at a time.
    std::vector<MastersBookWalk> masters_book_walks;
    // Numbers the walks. Not a LatestRequest: walks run side by side and a
    // reply goes to the walk of its number, whichever started last.
    std::uint64_t masters_book_walks_started = 0;
    bool explorer_shown = true;
    // megadatabase.json is still being read: the explorer waits for it.
    bool cache_loading = false;
    // The position of the one request to the explorer under way, the user's
    // or a walk's: Lichess asks its clients to make one request at a time.
    // One answer serves everyone who waits for that position.
    std::optional<std::string> explorer_asking;
    // The position of the user's last request: only an answer for it is shown.
    std::optional<std::string> explorer_awaited;
    // The awaited position is asked next: a request was under way (or a pause
    // ran) when the user came to it. Positions passed meanwhile are not asked.
    bool explorer_awaited_queued = false;
    // Lichess asked for a pause (429): nothing is asked before this time.
    std::optional<std::chrono::system_clock::time_point> explorer_paused_until;
    // The pause's whole length: the countdown keeps the width of its first number.
    std::chrono::seconds explorer_pause_length{0};
    // The load notice of megadatabase.json without what became of the copy of
    // the file as it was (empty: no copy is due), so news of the copy can
    // complete it.
    std::string cache_notice_start;
};

// What the library's games say about the position on the board.
struct ReferenceState {
    std::string reference_top_move;
    std::string reference_summary;
    std::vector<std::pair<Square, Square>> reference_next_squares;
    std::vector<ReferenceMoveRow> reference_move_rows;
    std::vector<ReferenceGameLine> reference_game_lines;
};

struct OpeningNames {
    std::string opening_name_text;
    OpeningDictionary opening_dictionary;
    std::vector<OpeningLine> opening_lines;  // the built-in table, read once at boot
};

struct BookShelf {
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
};

}  // namespace corvane
