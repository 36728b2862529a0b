/*
 * Builds texts for the reference panes and the game browser. A short table of first and second
 * moves gives a library game's ECO code. A W/D/L text is parsed into three shares and drawn as a
 * bar of labelled segments. The browser lists games by a case-folded substring search over names,
 * result and year, and dates come from the local clock through strftime.
 */
#include "views/reference_panes.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

#include "settings/translations.h"
#include "text/number_format.h"
#include "text/utf8.h"

namespace corvane {

namespace {

// Second moves that name a code after a first move; any other second move
// (or none) takes the first move's own code.
struct EcoBranch {
    // The first move in SAN, matched exactly against a game's first move.
    std::string_view first;
    // The code used when there is no second move, or when it is not among the replies.
    std::string_view code;
    // Second moves in SAN, each with the code it gives.
    std::vector<std::pair<std::string_view, std::string_view>> replies;
};

// Built on the first call; later calls return the same table.
const std::vector<EcoBranch>& eco_branches() {
    static const std::vector<EcoBranch> branches = {
        {"e4",
         "B00",
         {{"c5", "B20"},
          {"e5", "C20"},
          {"e6", "C00"},
          {"c6", "B10"},
          {"d6", "B07"},
          {"g6", "B06"},
          {"Nf6", "B02"},
          {"d5", "B01"}}},
        {"d4", "D00", {{"Nf6", "A45"}, {"d5", "D00"}, {"f5", "A80"}, {"e6", "A40"}, {"c5", "A43"}}},
        {"c4", "A10", {{"e5", "A20"}, {"c5", "A30"}, {"Nf6", "A15"}}},
        {"Nf3", "A04", {{"d5", "A06"}, {"Nf6", "A05"}}},
        {"f4", "A02", {}},
        {"b3", "A01", {}},
    };
    return branches;
}

// The width in pixels of a 100% share; segments scale to it before their minimum widths apply.
constexpr float kBarFullWidth = 240.0f;

// The number after the last `letter` up to the next "%", without a leading
// ":"; 0 when it does not read.
float share_after(std::string_view text, char letter) {
    // rfind takes the last occurrence: in "W:45% D:30% L:25%", 'W' reads ":45", which becomes "45"
    // once the colon is dropped.
    const auto at = text.rfind(letter);
    if (at == std::string_view::npos) return 0.0f;
    std::string_view rest = text.substr(at + 1);
    rest = rest.substr(0, rest.find('%'));
    if (!rest.empty() && rest.front() == ':') rest.remove_prefix(1);
    // A number that does not parse gives 0.
    return parse_f32(rest).value_or(0.0f);
}

// The lower-case letter of a capital in the scripts player names are written
// in (Latin with its accents, Greek, Cyrillic); any other code point as it is.
char32_t lower_code_point(char32_t c) {
    // ASCII A–Z move up 32 to a–z.
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    // The Latin-1, Greek and basic Cyrillic capitals have their small letters 32 above. 0xD7 and
    // 0x3A2 are skipped because they are not capital letters.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return c + 32;
    // The Cyrillic capitals 0x400–0x40F have their small letters 80 above, at 0x450–0x45F.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    // Ÿ and ẞ map to their small letters in Latin-1, ÿ and ß.
    if (c == 0x178) return 0xFF;
    if (c == 0x1E9E) return 0xDF;
    // Latin Extended-A: capital and small letter side by side.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c % 2 == 0 ? c + 1 : c;
    // In these ranges the pairs start on odd code points, so an odd one moves up by one, e.g.
    // 0x141 to 0x142.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 1 ? c + 1 : c;
    return c;
}

// The text with its capitals made small, for a search that ignores case in
// any of those scripts. Bytes that are no UTF-8 sequence stay as they are.
std::string fold_case(std::string_view text) { return map_code_points(text, lower_code_point); }

std::string local_time_text(std::chrono::system_clock::time_point now, const char* format) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return "????";
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

}  // namespace

std::string library_game_eco(const LibraryGame& game) {
    if (game.moves.empty() || !game.start_fen.empty()) return "A00";
    const auto& branches = eco_branches();
    const auto branch =
        std::find_if(branches.begin(), branches.end(), [&](const auto& b) { return b.first == game.moves[0]; });
    if (branch == branches.end()) return "A00";
    if (game.moves.size() > 1)
        for (const auto& [reply, code] : branch->replies)
            if (reply == game.moves[1]) return std::string(code);
    return std::string(branch->code);
}

ResultShares result_shares(std::string_view results_text) {
    // Each letter is searched on its own, so a missing letter gives a 0 share for that result
    // only.
    return {share_after(results_text, 'W'), share_after(results_text, 'D'), share_after(results_text, 'L')};
}

std::vector<ResultSegment> result_bar(const ResultShares& shares) {
    // The width is the share of 240 pixels, but never below the minimum, so a 10% win share gives
    // 24 and then 32. The three segments can therefore exceed the full width together.
    const auto segment = [](const char* letter, float share, float minimum, ContainerStyleId style) {
        return ResultSegment{fmt::format("{}:{}%", letter, format_fixed(share, 0, SignedZero::Drop)),
                             std::max(kBarFullWidth * share / 100.0f, minimum), style};
    };
    return {segment("W", shares.white, 32.0f, ContainerStyleId::WinBar),
            segment("D", shares.draw, 22.0f, ContainerStyleId::DrawBar),
            segment("L", shares.black, 32.0f, ContainerStyleId::LossBar)};
}

bool shows_reference_opening(const App& app) {
    // Same test as shows_opening_line in the notation pane.
    return !app.openings.opening_name_text.empty() && app.openings.opening_name_text != "Starting Position";
}

std::string no_move_rows_text(const App& app) {
    // The translated loading text shows only while the explorer is visible and its cache loads;
    // otherwise a fixed text is shown.
    if (app.explorer.explorer_shown && app.explorer.cache_loading)
        return tr(app.locale.translations, app.locale.language, "explorer_cache_loading");
    return "No evaluations loaded in active context.";
}

std::string mega_database_text(bool explorer_shown, std::chrono::system_clock::time_point now) {
    // The globe prefix appears only while the explorer is shown, and the year is the local one.
    return fmt::format("{}Mega Database {}", explorer_shown ? "🌐 " : "", local_year_text(now));
}

msg::SelectGame game_line_message(const ReferenceGameLine& line) { return msg::SelectGame{line.source, line.index}; }

std::string local_date_text(std::chrono::system_clock::time_point now) { return local_time_text(now, "%Y-%m-%d"); }

std::string local_year_text(std::chrono::system_clock::time_point now) { return local_time_text(now, "%Y"); }

// Only the last path segment is shown, passed through valid_utf8. An absent path, or a name that
// ends up empty, "." or "..", gives the no-file text.
std::string browser_file_text(const std::optional<std::string>& pgn_database_path) {
    if (pgn_database_path) {
        std::string_view path = *pgn_database_path;
        // A trailing separator (or "/.") still names the folder before it.
        while (!path.empty() && (path.back() == '/' || path.ends_with("/.")))
            path.remove_suffix(path.back() == '/' ? 1 : 2);
        // After the trim, "/games/db.pgn/." has become "/games/db.pgn", so the name is "db.pgn". A
        // path with no slash is its own name.
        const std::string_view name = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
        if (!name.empty() && name != "." && name != "..") return fmt::format("📂 File Name: {}", valid_utf8(name));
    }
    return "📂 File Name: No file loaded";
}

// more marks a list that was cut short, so the count reads as the first games only.
std::string browser_count_text(std::size_t games, bool more) {
    if (more) return fmt::format("📊 Loaded Games: first {} games", games);
    return fmt::format("📊 Loaded Games: {}", games);
}

std::string browser_date_text(std::chrono::system_clock::time_point now) {
    return fmt::format("📅 Date Track: {}", local_date_text(now));
}

std::vector<std::size_t> listed_games(const std::vector<LibraryGame>& games, std::string_view search) {
    std::vector<std::size_t> listed;
    listed.reserve(games.size());
    // The query is folded once and each field is folded per game, so case is ignored only for the
    // scripts lower_code_point handles.
    const std::string query = fold_case(search);
    for (std::size_t i = 0; i < games.size(); ++i) {
        const LibraryGame& game = games[i];
        const auto has = [&](const std::string& text) { return fold_case(text).find(query) != std::string::npos; };
        // An empty query lists every index in order; otherwise any field containing the query
        // keeps the game.
        if (query.empty() || has(game.white) || has(game.black) || has(game.result) || has(game.year))
            listed.push_back(i);
    }
    return listed;
}

BrowserRow browser_row(const std::vector<LibraryGame>& games, std::size_t index) {
    const LibraryGame& game = games[index];
    // The row keeps the library index and shows it one-based, so index 0 shows as "1.".
    return {index,      fmt::format("{}.", index + 1), game.year, game.white, game.result,
            game.black, library_game_eco(game)};
}

// Compares rows with games position by position on the shown fields, but not the index column.
// Lists of different sizes never match.
bool browser_rows_match(const std::vector<BrowserRow>& rows, const std::vector<LibraryGame>& games) {
    if (rows.size() != games.size()) return false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LibraryGame& game = games[i];
        const BrowserRow& row = rows[i];
        if (row.white != game.white || row.black != game.black || row.result != game.result || row.year != game.year ||
            row.eco != library_game_eco(game))
            return false;
    }
    return true;
}

// Only "1-0" and "0-1" get a coloured badge; a draw or any other text is neutral.
ContainerStyleId result_badge(std::string_view result) {
    if (result == "1-0") return ContainerStyleId::SuccessBadge;
    if (result == "0-1") return ContainerStyleId::DangerBadge;
    return ContainerStyleId::NeutralBadge;
}

// An empty library takes precedence over the search text. No search, or a search with matches,
// shows no text.
std::optional<std::string> browser_empty_text(std::size_t library_size, std::string_view search, std::size_t listed) {
    if (library_size == 0) return "No entries loaded in local schema.";
    if (!search.empty() && listed == 0) return "No matching games found.";
    return std::nullopt;
}

}  // namespace corvane
