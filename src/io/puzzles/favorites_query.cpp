/*
 * Runs a favourites search against an SQLite database and turns each row into a Puzzle. It opens
 * the database through open_favorites_db, seeding it from `seed` when needed. It takes the SQL
 * text and its positional parameters from favorites_sql, then prepares, binds and steps the
 * statement. Every SQLite failure returns DatabaseError with sqlite3_errmsg and an empty puzzle
 * list, so rows already read are dropped. Columns are read by position 0 to 9, so the query's
 * select list must produce them in that order.
 */
#include "io/puzzles/favorites_query.h"

#include <limits>

namespace corvane {

namespace {

struct QueryFinalize {
    // The deleter lets the unique_ptr finalize the prepared statement on every return path,
    // including the error returns after a bind or step fails.
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// Copies the text using the column's byte count rather than a terminator, so embedded zero bytes
// are kept. The text is fetched before the byte count, the order SQLite needs for the count to
// match. A NULL column gives an empty string.
std::string column_text(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

}  // namespace

FavoritesSearchResult search_favorites(const std::filesystem::path& database, const SearchQuery& query,
                                       const std::filesystem::path& seed) {
    FavoritesSearchResult result;
    const FavoritesConnection connection = open_favorites_db(database, seed);
    if (!connection.db) return {{}, FavoritesStatus::DatabaseError, connection.error};
    sqlite3* db = connection.db.get();
    // The lambda reads the connection's latest error message. It is only called while `connection`
    // is still in scope, so db stays open.
    const auto fail = [&] { return FavoritesSearchResult{{}, FavoritesStatus::DatabaseError, sqlite3_errmsg(db)}; };

    const FavoritesSql sql = favorites_sql(query);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return fail();
    const std::unique_ptr<sqlite3_stmt, QueryFinalize> statement(raw);
    // SQLite parameter indexes start at 1, so vector element i binds to index i + 1.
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
        // Any step result other than ROW or DONE ends the search with that error instead of
        // returning the rows read so far.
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

}  // namespace corvane
