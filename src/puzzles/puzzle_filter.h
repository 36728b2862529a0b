#pragma once
// The search rules of one query, prepared once and applied to every row.
//
// A puzzle is kept when min_rating <= rating <= max_rating, popularity >=
// min_popularity and its themes contain the theme tag. With an opening, its
// opening tags must also contain the needle (the variation name when one is
// chosen, else the family tag), and side White keeps only rows whose game URL
// contains "black" (the puzzle's solver played White in that game), side
// Black only the others. All text tests are case-sensitive substring tests.

#include <cstdint>
#include <string>
#include <string_view>

#include "puzzles/puzzle.h"
#include "puzzles/search_query.h"

namespace corvane {

class PuzzleFilter {
public:
    [[nodiscard]] static PuzzleFilter from_query(const SearchQuery& query);

    [[nodiscard]] bool numbers_match(std::int32_t rating, std::int32_t popularity) const {
        return rating >= min_rating_ && rating <= max_rating_ && popularity >= min_popularity_;
    }
    [[nodiscard]] bool texts_match(std::string_view themes, std::string_view opening_tags,
                                   std::string_view game_url) const;
    [[nodiscard]] bool matches(const Puzzle& puzzle) const {
        return numbers_match(puzzle.rating, puzzle.popularity) &&
               texts_match(puzzle.themes, puzzle.opening_tags, puzzle.game_url);
    }

    // The texts searched for; empty `opening_needle` means no opening test.
    [[nodiscard]] std::string_view theme_needle() const { return theme_needle_; }
    [[nodiscard]] std::string_view opening_needle() const { return opening_needle_; }

private:
    enum class SideRule : std::uint8_t { None, UrlHasBlack, UrlLacksBlack };

    std::int32_t min_rating_ = 0;
    std::int32_t max_rating_ = 0;
    std::int32_t min_popularity_ = 0;
    std::string theme_needle_;
    std::string opening_needle_;
    bool has_opening_ = false;
    SideRule side_rule_ = SideRule::None;
};

}  // namespace corvane
