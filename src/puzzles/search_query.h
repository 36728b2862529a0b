#pragma once
// The input of one puzzle search, copied from the search tab when it starts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/settings_enums.h"
#include "settings/variations.h"

namespace corvane {

// Where a search looks: the Lichess puzzle CSV file or the favourites table.
enum class SearchSource : std::uint8_t { PuzzlesDb, Favorites };

struct SearchQuery {
    std::string variation{kAnyVariationName};  // a variation tag, or "Any_Variation"
    std::uint64_t limit = 5000;                // most puzzles returned; 0 returns none
    std::int32_t min_rating = 0;
    std::int32_t max_rating = 4500;
    std::int32_t min_popularity = 0;
    std::optional<OpeningSide> side = OpeningSide::Any;  // none acts as Any
    OpeningFilter opening = OpeningFilter::Any;
    PuzzleTheme theme = PuzzleTheme::All;

    friend bool operator==(const SearchQuery&, const SearchQuery&) = default;
};

// True unless the name is exactly "Any_Variation".
[[nodiscard]] bool is_specific_variation(std::string_view name);

}  // namespace corvane
