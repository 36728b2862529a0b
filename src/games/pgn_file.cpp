#include "games/pgn_file.h"

#include <algorithm>

#include "games/pgn_games.h"
#include "text/text_split.h"
#include "text/utf8.h"

namespace corvane {

std::size_t pgn_read_limit(PgnFileRead read) {
    return read == PgnFileRead::FirstGames ? pgn_file_game_limit : pgn_text_game_limit;
}

bool PgnGameCollector::add_line(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A game starts at every "[Event " (as parse_pgn_games splits), which
    // never spans a line.
    constexpr std::string_view marker = "[Event ";
    std::size_t from = 0;
    for (auto at = line.find(marker); at != std::string_view::npos; at = line.find(marker, at + 1)) {
        piece_.append(line.substr(from, at - from));
        end_piece();
        if (library_.games.size() >= limit_) {
            // A piece after the last game kept: whether it holds a game is not
            // worth reading the rest for.
            library_.more = true;
            return false;
        }
        from = at;
    }
    piece_.append(line.substr(from));
    piece_ += '\n';
    return true;
}

void PgnGameCollector::end_piece() {
    if (library_.games.size() < limit_ && !trim(piece_).empty())
        if (auto game = read_pgn_game(piece_)) library_.games.push_back(std::move(game->game));
    piece_.clear();
}

PgnLibrary PgnGameCollector::finish() {
    if (!library_.more) end_piece();
    return std::move(library_);
}

PgnLibrary collect_pgn_text(std::string_view text, std::size_t limit) {
    PgnGameCollector collector(limit);
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        const auto line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (is_valid_utf8(line) && !collector.add_line(line)) break;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return collector.finish();
}

PgnLibrary read_pgn_library_text(std::string_view text) { return collect_pgn_text(text, pgn_text_game_limit); }

}  // namespace corvane
