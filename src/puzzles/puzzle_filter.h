#pragma once
// The search rules of one query, prepared once and applied to every row.
//
// A puzzle is kept when min_rating <= rating <= max_rating, popularity >=
// min_popularity and its themes contain the theme tag (a substring test, so
// "mate" also keeps "mateIn2"). With an opening, one of its opening tags must
// be the chosen one as a whole tag: a chosen variation only itself, a family
// itself or a tag that continues it after "_" (its variations), so
// "Indian_Defense" does not keep "Kings_Indian_Defense" and
// "..._Smith-Morra_Gambit" does not keep "..._Smith-Morra_Gambit_Accepted".
// Side White keeps only rows whose game URL contains "black" (the puzzle's
// solver played White in that game), side Black only the others. All text
// tests are case-sensitive.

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

    // Whether the space-separated `opening_tags` hold `tag` as a whole tag,
    // or, with `with_variations`, a tag that starts with `tag` + "_".
    [[nodiscard]] static bool has_opening_tag(std::string_view opening_tags, std::string_view tag,
                                              bool with_variations);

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
    bool family_needle_ = false;  // the needle is a family tag: its variations match too
    SideRule side_rule_ = SideRule::None;
};

}  // namespace corvane
