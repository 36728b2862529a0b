#pragma once
// The search tab: the puzzle filters, the source, the promotion piece and the
// progress of a running search, with the messages its form sends.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "base/latest_request.h"
#include "puzzles/scan_progress.h"
#include "puzzles/search_query.h"
#include "settings/settings_enums.h"
#include "settings/variations.h"

namespace corvane {

// Pick-list items hold the language of their label, so a pick list can be
// relabelled when the language changes.
struct ThemeChoice {
    PuzzleTheme theme = PuzzleTheme::All;
    Language language{};

    friend bool operator==(const ThemeChoice&, const ThemeChoice&) = default;
};

struct OpeningChoice {
    OpeningFilter opening = OpeningFilter::Any;
    Language language{};

    friend bool operator==(const OpeningChoice&, const OpeningChoice&) = default;
};

// A variation tag from the variations list, or "Any_Variation" for none.
struct VariationChoice {
    std::string name{kAnyVariationName};
    OpeningFilter family = OpeningFilter::Any;
    Language language{};

    friend bool operator==(const VariationChoice&, const VariationChoice&) = default;
};

namespace search_tab_msg {
struct MinRatingChanged {
    std::int32_t value = 0;
    friend bool operator==(const MinRatingChanged&, const MinRatingChanged&) = default;
};
struct MaxRatingChanged {
    std::int32_t value = 0;
    friend bool operator==(const MaxRatingChanged&, const MaxRatingChanged&) = default;
};
struct MinPopularityChanged {
    std::int32_t value = 0;
    friend bool operator==(const MinPopularityChanged&, const MinPopularityChanged&) = default;
};
struct ThemeSelected {
    ThemeChoice theme;
    friend bool operator==(const ThemeSelected&, const ThemeSelected&) = default;
};
// Also resets the variation to "Any_Variation".
struct OpeningSelected {
    OpeningChoice opening;
    friend bool operator==(const OpeningSelected&, const OpeningSelected&) = default;
};
struct VariationSelected {
    VariationChoice variation;
    friend bool operator==(const VariationSelected&, const VariationSelected&) = default;
};
struct SideSelected {
    OpeningSide side = OpeningSide::Any;
    friend bool operator==(const SideSelected&, const SideSelected&) = default;
};
struct PromotionSelected {
    std::uint8_t piece = 4;  // piece kind: 1 knight, 2 bishop, 3 rook, 4 queen
    friend bool operator==(const PromotionSelected&, const PromotionSelected&) = default;
};
struct Search {
    friend bool operator==(const Search&, const Search&) = default;
};
struct SourceSelected {
    SearchSource source = SearchSource::PuzzlesDb;
    friend bool operator==(const SourceSelected&, const SourceSelected&) = default;
};
// Sent by a running CSV search several times a second; `search` tells which
// search (see SearchTab::searches) so a stale report changes nothing.
struct ProgressReported {
    std::uint64_t search = 0;
    ScanProgress progress;
    friend bool operator==(const ProgressReported&, const ProgressReported&) = default;
};
// Sent after SearchFinished when a source could not be searched, or its file
// could be read only in part; the text replaces the status line.
struct SearchNotice {
    std::string text;
    friend bool operator==(const SearchNotice&, const SearchNotice&) = default;
};
}  // namespace search_tab_msg

using SearchTabMessage =
    std::variant<search_tab_msg::MinRatingChanged, search_tab_msg::MaxRatingChanged,
                 search_tab_msg::MinPopularityChanged, search_tab_msg::ThemeSelected, search_tab_msg::OpeningSelected,
                 search_tab_msg::VariationSelected, search_tab_msg::SideSelected, search_tab_msg::PromotionSelected,
                 search_tab_msg::Search, search_tab_msg::SourceSelected, search_tab_msg::ProgressReported,
                 search_tab_msg::SearchNotice>;

struct SearchTab {
    std::array<std::string, 5> promotion_icons;  // image paths, index = piece kind (piece_icon_handles)
    PieceTheme piece_theme{};
    VariationChoice variation;
    std::uint64_t scanned = 0;  // progress of the running search
    std::uint64_t total = 0;
    std::uint64_t matched = 0;
    std::int32_t min_rating = 0;
    std::int32_t max_rating = 4500;
    std::int32_t min_popularity = 0;
    ThemeChoice theme;
    OpeningChoice opening;
    bool searching = false;
    SearchSource source = SearchSource::PuzzlesDb;
    std::optional<OpeningSide> side = OpeningSide::Any;  // none acts as Any
    std::uint8_t promotion_piece = 4;                    // queen
    Language language{};
    // Every search started; progress and results of an older search are ignored.
    LatestRequest searches;

    // The query of a search started now, returning at most `limit` puzzles.
    [[nodiscard]] SearchQuery query(std::uint64_t limit) const;
    friend bool operator==(const SearchTab&, const SearchTab&) = default;
};

// Applies the messages that change only the tab; returns false, changing
// nothing, for Search and SearchNotice, which the update step handles.
bool apply_search_tab_message(SearchTab& tab, const SearchTabMessage& message);

// The five promotion icons of a piece set: index 0 is always the cburnett
// pawn, 1 to 4 the set's white knight, bishop, rook and queen.
[[nodiscard]] std::array<std::string, 5> piece_icon_handles(PieceTheme set);

}  // namespace corvane
