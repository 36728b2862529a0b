/*
 * Holds the search tab's logic. It builds a search query from the tab's filters, applies the
 * form's messages to the tab, and lists the promotion-piece icons of a piece set.
 * apply_search_tab_message changes only tab fields. It declines Search and SearchNotice, which
 * need more than the tab.
 */
#include "puzzles/search_tab.h"

#include <type_traits>

namespace corvane {

// The query takes the current filter values and the caller's limit. The source, promotion piece
// and language are not part of it.
SearchQuery SearchTab::query(std::uint64_t limit) const {
    SearchQuery query;
    query.variation = variation.name;
    query.limit = limit;
    query.min_rating = min_rating;
    query.max_rating = max_rating;
    query.min_popularity = min_popularity;
    query.side = side;
    query.opening = opening.opening;
    query.theme = theme.theme;
    return query;
}

bool apply_search_tab_message(SearchTab& tab, const SearchTabMessage& message) {
    return std::visit(
        [&tab](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, search_tab_msg::MinRatingChanged>) {
                tab.min_rating = m.value;
            } else if constexpr (std::is_same_v<M, search_tab_msg::MaxRatingChanged>) {
                tab.max_rating = m.value;
            } else if constexpr (std::is_same_v<M, search_tab_msg::MinPopularityChanged>) {
                tab.min_popularity = m.value;
            } else if constexpr (std::is_same_v<M, search_tab_msg::ThemeSelected>) {
                tab.theme = m.theme;
            } else if constexpr (std::is_same_v<M, search_tab_msg::OpeningSelected>) {
                tab.opening = m.opening;
                // A variation belongs to one opening family, so choosing an opening resets it to
                // "Any_Variation" with family Any in the tab's language.
                tab.variation = VariationChoice{std::string(kAnyVariationName), OpeningFilter::Any, tab.language};
            } else if constexpr (std::is_same_v<M, search_tab_msg::VariationSelected>) {
                tab.variation = m.variation;
            } else if constexpr (std::is_same_v<M, search_tab_msg::SideSelected>) {
                tab.side = m.side;
            } else if constexpr (std::is_same_v<M, search_tab_msg::PromotionSelected>) {
                tab.promotion_piece = m.piece;
            } else if constexpr (std::is_same_v<M, search_tab_msg::SourceSelected>) {
                tab.source = m.source;
            } else if constexpr (std::is_same_v<M, search_tab_msg::ProgressReported>) {
                // A report counts only while a search runs and only when the searches record holds
                // m.search as current, so a late report from an older search changes nothing.
                if (tab.searching && tab.searches.is_current(m.search)) {
                    tab.scanned = m.progress.scanned;
                    tab.total = m.progress.total;
                    tab.matched = m.progress.matched;
                }
            } else {
                // Any alternative not handled above must be Search or SearchNotice. A new message
                // type left unhandled here stops the build.
                static_assert(std::is_same_v<M, search_tab_msg::Search> ||
                              std::is_same_v<M, search_tab_msg::SearchNotice>);
                return false;
            }
            return true;
        },
        message);
}

std::array<std::string, 5> piece_icon_handles(PieceTheme set) {
    const std::string folder = "pieces/" + std::string(piece_set_folder(set));
    // Index 0 is the cburnett pawn whatever the set; indexes 1 to 4 come from the chosen set's
    // folder.
    return {"pieces/cburnett/wP.svg", folder + "/wN.svg", folder + "/wB.svg", folder + "/wR.svg", folder + "/wQ.svg"};
}

}  // namespace corvane
