/*
 * PuzzleFilter::from_query turns a SearchQuery into bounds and needles once, and numbers_match and
 * texts_match then test every row. has_opening_tag performs the whole-tag check on the
 * space-separated opening tags.
 */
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
        // A variation equal to kAnyVariationName means the family tag is searched together with
        // its "_" continuations; otherwise only the exact variation is searched.
        filter.family_needle_ = !is_specific_variation(query.variation);
        filter.opening_needle_ =
            filter.family_needle_ ? std::string(opening_family_tag(query.opening)) : query.variation;
        // The side is tested only together with an opening.
        const OpeningSide side = query.side.value_or(OpeningSide::Any);
        // Any, or no side at all, leaves side_rule_ at None.
        if (side == OpeningSide::White) filter.side_rule_ = SideRule::UrlHasBlack;
        if (side == OpeningSide::Black) filter.side_rule_ = SideRule::UrlLacksBlack;
    }
    return filter;
}

bool PuzzleFilter::has_opening_tag(std::string_view opening_tags, std::string_view tag, bool with_variations) {
    if (tag.empty()) return true;  // an empty name restricts nothing
    // Find the text, then keep only hits that are a whole tag (or its
    // continuation after "_"); most rows have no hit at all.
    for (std::size_t at = opening_tags.find(tag); at != std::string_view::npos; at = opening_tags.find(tag, at + 1)) {
        if (at > 0 && opening_tags[at - 1] != ' ') continue;
        const std::size_t end = at + tag.size();
        if (end == opening_tags.size() || opening_tags[end] == ' ') return true;
        // Lets family "Sicilian_Defense" match the tag "Sicilian_Defense_Najdorf"; for a specific
        // variation only a space or the end may follow.
        if (with_variations && opening_tags[end] == '_') return true;
    }
    return false;
}

bool PuzzleFilter::texts_match(std::string_view themes, std::string_view opening_tags,
                               std::string_view game_url) const {
    if (has_opening_) {
        if (!has_opening_tag(opening_tags, opening_needle_, family_needle_)) return false;
        // The URL is examined only when an opening is chosen, so without one the side never
        // filters.
        const bool black = game_url.find("black") != std::string_view::npos;
        if (side_rule_ == SideRule::UrlHasBlack && !black) return false;
        if (side_rule_ == SideRule::UrlLacksBlack && black) return false;
    }
    // An empty theme needle matches every row, because find of an empty string returns 0.
    return themes.find(theme_needle_) != std::string_view::npos;
}

}  // namespace corvane
