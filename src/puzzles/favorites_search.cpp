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

}  // namespace

FavoritesSql favorites_sql(const SearchQuery& query) {
    FavoritesSql out;
    out.sql =
        "SELECT puzzle_id, fen, moves, rating, rd, popularity, nb_plays, themes, game_url, opening_tags FROM favs "
        "WHERE rating BETWEEN ?1 AND ?2 AND popularity >= ?3 AND themes LIKE ?4";
    out.parameters = {std::int64_t{query.min_rating}, std::int64_t{query.max_rating},
                      std::int64_t{query.min_popularity}, "%" + std::string(theme_tag(query.theme)) + "%"};
    if (query.opening != OpeningFilter::Any) {
        const std::string needle =
            is_specific_variation(query.variation) ? query.variation : std::string(opening_family_tag(query.opening));
        out.sql += " AND opening_tags LIKE ?5";
        out.parameters.emplace_back("%" + needle + "%");
        const OpeningSide side = query.side.value_or(OpeningSide::Any);
        if (side != OpeningSide::Any) {
            out.sql += side == OpeningSide::White ? " AND game_url LIKE ?6" : " AND game_url NOT LIKE ?6";
            out.parameters.emplace_back(std::string("%black%"));
        }
    }
    // SQLite's LIMIT is a signed 64-bit number; a negative one would mean no limit.
    constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    out.sql += " LIMIT ?" + std::to_string(out.parameters.size() + 1);
    out.parameters.emplace_back(static_cast<std::int64_t>(std::min(query.limit, most)));
    return out;
}

FavoritesSearchResult search_favorites(const std::filesystem::path& database, const SearchQuery& query) {
    FavoritesSearchResult result;
    const FavoritesConnection connection = open_favorites_db(database);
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
