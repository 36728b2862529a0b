#include "puzzles/favorites_search.h"

namespace corvane {

FavoritesSearchResult search_favorites(const std::filesystem::path& /*database*/, const SearchQuery& /*query*/) {
    return {{}, FavoritesStatus::Unavailable};
}

std::string_view favorites_status_text(FavoritesStatus status) {
    switch (status) {
    case FavoritesStatus::Found: return "";
    case FavoritesStatus::Unavailable: return "Searching the favourites is not available yet.";
    case FavoritesStatus::DatabaseError: return "The favourites database could not be read.";
    }
    return "";
}

}  // namespace corvane
