#pragma once
// The puzzle search among the favourites: one SQL query on the favs table,
// all values bound as parameters.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "puzzles/puzzle.h"
#include "puzzles/search_query.h"

namespace corvane {

enum class FavoritesStatus : std::uint8_t {
    Found,          // the query ran; `puzzles` holds its rows (possibly none)
    DatabaseError,  // the database could not be opened or queried
};

struct FavoritesSearchResult {
    std::vector<Puzzle> puzzles;
    FavoritesStatus status = FavoritesStatus::Found;
    std::string error;  // what failed, for DatabaseError
};

// The statement of a favourites search and its parameters, in order (?1, ?2, ...).
struct FavoritesSql {
    std::string sql;
    std::vector<std::variant<std::int64_t, std::string>> parameters;
    friend bool operator==(const FavoritesSql&, const FavoritesSql&) = default;
};

// Rating range, minimum popularity and theme always; the opening and then the side only with an opening. The theme
// and side tests use LIKE (ASCII case ignored); the opening follows the CSV search's whole-tag rule exactly: a
// variation only itself, a family itself or a tag that continues it after "_".
[[nodiscard]] FavoritesSql favorites_sql(const SearchQuery& query);

// A short English text for the status line ("" for Found).
[[nodiscard]] std::string_view favorites_status_text(FavoritesStatus status);

}  // namespace corvane
