#include "puzzles/favorites_search.h"

#include <limits>

#include "puzzles/favorites_db.h"

namespace corvane {

namespace {

struct StatementFinalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

std::string column_text(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// `text` as a GLOB pattern that matches only itself: "*", "?" and "[" become
// one-character classes.
std::string glob_literal(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '*' || c == '?' || c == '[')
            out += std::string{'[', c, ']'};
        else
            out += c;
    }
    return out;
}

}  // namespace

FavoritesSql favorites_sql(const SearchQuery& query) {
    FavoritesSql out;
    out.sql =
        "SELECT puzzle_id, fen, moves, rating, rd, popularity, nb_plays, themes, game_url, opening_tags FROM favs "
        "WHERE rating BETWEEN ?1 AND ?2 AND popularity >= ?3 AND themes LIKE ?4";
    out.parameters = {std::int64_t{query.min_rating}, std::int64_t{query.max_rating},
                      std::int64_t{query.min_popularity}, "%" + std::string(theme_tag(query.theme)) + "%"};
    if (query.opening != OpeningFilter::Any) {
        // The whole-tag rule of the CSV search: the chosen variation as a tag of
        // its own, or the family tag alone or continued after "_" by one of its
        // variations, compared exactly (GLOB, unlike LIKE, keeps case and has
        // no one-character "_" wildcard). The tags are padded with spaces so
        // the first and last tags have the same borders as the others.
        const bool specific = is_specific_variation(query.variation);
        const std::string needle =
            glob_literal(specific ? query.variation : std::string(opening_family_tag(query.opening)));
        if (specific) {
            out.sql += " AND (' ' || opening_tags || ' ') GLOB ?5";
            out.parameters.emplace_back("* " + needle + " *");
        } else {
            out.sql += " AND ((' ' || opening_tags || ' ') GLOB ?5 OR (' ' || opening_tags || ' ') GLOB ?6)";
            out.parameters.emplace_back("* " + needle + " *");
            out.parameters.emplace_back("* " + needle + "_*");
        }
        const OpeningSide side = query.side.value_or(OpeningSide::Any);
        if (side != OpeningSide::Any) {
            const std::string index = std::to_string(out.parameters.size() + 1);
            out.sql += (side == OpeningSide::White ? " AND game_url LIKE ?" : " AND game_url NOT LIKE ?") + index;
            out.parameters.emplace_back(std::string("%black%"));
        }
    }
    // SQLite's LIMIT is a signed 64-bit number; a negative one would mean no limit.
    constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    out.sql += " LIMIT ?" + std::to_string(out.parameters.size() + 1);
    out.parameters.emplace_back(static_cast<std::int64_t>(std::min(query.limit, most)));
    return out;
}

FavoritesSearchResult search_favorites(const std::filesystem::path& database, const SearchQuery& query,
                                       const std::filesystem::path& seed) {
    FavoritesSearchResult result;
    const FavoritesConnection connection = open_favorites_db(database, seed);
    if (!connection.db) return {{}, FavoritesStatus::DatabaseError, connection.error};
    sqlite3* db = connection.db.get();
    const auto fail = [&] { return FavoritesSearchResult{{}, FavoritesStatus::DatabaseError, sqlite3_errmsg(db)}; };

    const FavoritesSql sql = favorites_sql(query);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return fail();
    const std::unique_ptr<sqlite3_stmt, StatementFinalize> statement(raw);
    for (std::size_t i = 0; i < sql.parameters.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        const auto& parameter = sql.parameters[i];
        const int bound =
            std::holds_alternative<std::int64_t>(parameter)
                ? sqlite3_bind_int64(raw, index, std::get<std::int64_t>(parameter))
                : sqlite3_bind_text(raw, index, std::get<std::string>(parameter).c_str(), -1, SQLITE_TRANSIENT);
        if (bound != SQLITE_OK) return fail();
    }
    for (;;) {
        const int step = sqlite3_step(raw);
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) return fail();
        Puzzle puzzle;
        puzzle.puzzle_id = column_text(raw, 0);
        puzzle.fen = column_text(raw, 1);
        puzzle.moves = column_text(raw, 2);
        puzzle.rating = sqlite3_column_int(raw, 3);
        puzzle.rd = sqlite3_column_int(raw, 4);
        puzzle.popularity = sqlite3_column_int(raw, 5);
        puzzle.nb_plays = sqlite3_column_int(raw, 6);
        puzzle.themes = column_text(raw, 7);
        puzzle.game_url = column_text(raw, 8);
        puzzle.opening_tags = column_text(raw, 9);
        result.puzzles.push_back(std::move(puzzle));
    }
    return result;
}

std::string_view favorites_status_text(FavoritesStatus status) {
    switch (status) {
    case FavoritesStatus::Found: return "";
    case FavoritesStatus::DatabaseError: return "The favourites database could not be read.";
    }
    return "";
}

}  // namespace corvane
