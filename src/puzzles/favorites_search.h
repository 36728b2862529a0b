#pragma once
// The puzzle search among the favourites. Until the favourites database is
// built, this source finds nothing and reports that it is not available.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "puzzles/puzzle.h"
#include "puzzles/search_query.h"

namespace corvane {

enum class FavoritesStatus : std::uint8_t {
    Found,          // the query ran; `puzzles` holds its rows (possibly none)
    Unavailable,    // this build has no favourites database yet
    DatabaseError,  // the database could not be opened or queried
};

struct FavoritesSearchResult {
    std::vector<Puzzle> puzzles;
    FavoritesStatus status = FavoritesStatus::Found;
};

// Searches the favourites table of the database file `database` for `query`,
// returning at most `limit` rows; never throws.
[[nodiscard]] FavoritesSearchResult search_favorites(const std::filesystem::path& database, const SearchQuery& query);

// A short English text for the status line ("" for Found).
[[nodiscard]] std::string_view favorites_status_text(FavoritesStatus status);

}  // namespace corvane
