#pragma once
// The search tab: the puzzle filters, the source, the promotion piece and the
// progress of a running search, with the messages its form sends.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "puzzles/puzzle_scan.h"
#include "puzzles/search_query.h"
#include "shell/settings_enums.h"
#include "shell/variations.h"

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
};
struct MaxRatingChanged {
    std::int32_t value = 0;
};
struct MinPopularityChanged {
    std::int32_t value = 0;
};
struct ThemeSelected {
    ThemeChoice theme;
};
// Also resets the variation to "Any_Variation".
struct OpeningSelected {
    OpeningChoice opening;
};
struct VariationSelected {
    VariationChoice variation;
};
struct SideSelected {
    OpeningSide side = OpeningSide::Any;
};
struct PromotionSelected {
    std::uint8_t piece = 4;  // piece kind: 1 knight, 2 bishop, 3 rook, 4 queen
};
struct Search {};
struct SourceSelected {
    SearchSource source = SearchSource::PuzzlesDb;
};
// Sent by a running CSV search several times a second; `search` tells which
// search (see SearchTab::search_serial) so a stale report changes nothing.
struct ProgressReported {
    std::uint64_t search = 0;
    ScanProgress progress;
};
// Sent after SearchFinished when a source could not be searched, or its file
// could be read only in part; the text replaces the status line.
struct SearchNotice {
    std::string text;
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
    std::uint64_t scanned = 0;  // progress of the running search (see `scan`)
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
    // Counters and stop flag of the running CSV scan, shared with its worker
    // (setting `cancel` ends it early, say when the program exits); empty when
    // none runs. The scan also reports the counters as ProgressReported.
    std::shared_ptr<ScanControl> scan;
    std::uint64_t search_serial = 0;  // grows with every search started

    // The query of a search started now, returning at most `limit` puzzles.
    [[nodiscard]] SearchQuery query(std::uint64_t limit) const;
};

// Applies the messages that change only the tab; returns false, changing
// nothing, for Search and SearchNotice, which the update step handles.
bool apply_search_tab_message(SearchTab& tab, const SearchTabMessage& message);

// The five promotion icons of a piece set: index 0 is always the cburnett
// pawn, 1 to 4 the set's white knight, bishop, rook and queen.
[[nodiscard]] std::array<std::string, 5> piece_icon_handles(PieceTheme set);

}  // namespace corvane
