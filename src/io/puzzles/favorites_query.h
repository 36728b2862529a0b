#pragma once
// The puzzle search among the favourites, run on the favourites database.

#include <filesystem>

#include "io/puzzles/favorites_db.h"
#include "puzzles/favorites_search.h"
#include "puzzles/search_query.h"

namespace corvane {

// Searches the favourites table of the database file `database` (first copied
// from `seed` when missing) for `query`, returning at most `limit` rows in the
// database's order; never throws.
[[nodiscard]] FavoritesSearchResult search_favorites(const std::filesystem::path& database, const SearchQuery& query,
                                                     const std::filesystem::path& seed = kFavoritesSeedName);

}  // namespace corvane
