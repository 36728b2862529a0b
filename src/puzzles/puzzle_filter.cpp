#include "puzzles/puzzle_filter.h"

namespace corvane {

bool is_specific_variation(std::string_view name) { return name != kAnyVariationName; }

PuzzleFilter PuzzleFilter::from_query(const SearchQuery& query) {
    PuzzleFilter filter;
    filter.min_rating_ = query.min_rating;
    filter.max_rating_ = query.max_rating;
    filter.min_popularity_ = query.min_popularity;
    filter.theme_needle_ = theme_tag(query.theme);
    if (query.opening != OpeningFilter::Any) {
        filter.has_opening_ = true;
        filter.opening_needle_ =
            is_specific_variation(query.variation) ? query.variation : std::string(opening_family_tag(query.opening));
        // The side is tested only together with an opening.
        const OpeningSide side = query.side.value_or(OpeningSide::Any);
        if (side == OpeningSide::White) filter.side_rule_ = SideRule::UrlHasBlack;
        if (side == OpeningSide::Black) filter.side_rule_ = SideRule::UrlLacksBlack;
    }
    return filter;
}

bool PuzzleFilter::texts_match(std::string_view themes, std::string_view opening_tags,
                               std::string_view game_url) const {
    if (has_opening_) {
        if (opening_tags.find(opening_needle_) == std::string_view::npos) return false;
        const bool black = game_url.find("black") != std::string_view::npos;
        if (side_rule_ == SideRule::UrlHasBlack && !black) return false;
        if (side_rule_ == SideRule::UrlLacksBlack && black) return false;
    }
    return themes.find(theme_needle_) != std::string_view::npos;
}

}  // namespace corvane
