/*
 * Turns the App state into what the side panel's puzzle tabs show: translated tab names, a running
 * search's percentage, the three threshold rows of the search form and the shown puzzle's place in
 * the result list. Each threshold row is resolved by separate switches over SearchThreshold, so a
 * row's range, label key, unit, stored value and change message are looked up independently and
 * must stay in step when a row is added. threshold_slider_position combines range and value, and
 * puzzle_position_text relies on shown_puzzle's bounds check before it reads current_puzzle.
 */
#include "views/side_panel_texts.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "puzzles/puzzle_pgn.h"
#include "settings/translations.h"

namespace corvane {

// Each tab is translated with the language stored on its own tab state, so two tabs can show
// different languages at once.
std::optional<std::string> side_panel_tab_name(const App& app, PanelTab tab) {
    switch (tab) {
    case PanelTab::SearchPuzzles: return tr(app.locale.translations, app.search_tab.language, "search");
    case PanelTab::Settings: return tr(app.locale.translations, app.settings_tab.language, "settings");
    case PanelTab::CurrentPuzzle: return tr(app.locale.translations, app.puzzle.puzzle_tab_language, "current_puzzle");
    default: return std::nullopt;
    }
}

int search_progress_percent(std::uint64_t scanned, std::uint64_t total) {
    // A zero total returns 0 before any division; a scan past the estimated total is held at 100,
    // so 1200 scanned of 1000 gives 100.
    if (total == 0) return 0;
    if (scanned >= total) return 100;
    // 128 bits, so scanned * 100 cannot wrap.
    __extension__ typedef unsigned __int128 Wide;
    // Reached only with scanned below total, so the quotient is below 100 and fits an int; 250 of
    // 1000 gives 25000 / 1000 = 25.
    return int(Wide(scanned) * 100 / total);
}

ThresholdRange threshold_range(SearchThreshold row) {
    // MinPopularity runs from -100 to 100; both rating rows share 0 to 3000.
    return row == SearchThreshold::MinPopularity ? ThresholdRange{-100, 100} : ThresholdRange{0, 3000};
}

std::string_view threshold_label_key(SearchThreshold row) {
    switch (row) {
    case SearchThreshold::MinRating: return "min_rating";
    case SearchThreshold::MaxRating: return "max_rating";
    case SearchThreshold::MinPopularity: return "min_popularity";
    }
    // Reached only for a value outside the enum's three rows.
    return {};
}

std::string_view threshold_unit(SearchThreshold row) { return row == SearchThreshold::MinPopularity ? "%" : " ELO"; }

std::int32_t threshold_value(const SearchTab& tab, SearchThreshold row) {
    switch (row) {
    case SearchThreshold::MinRating: return tab.min_rating;
    case SearchThreshold::MaxRating: return tab.max_rating;
    case SearchThreshold::MinPopularity: return tab.min_popularity;
    }
    return 0;
}

int threshold_slider_position(const SearchTab& tab, SearchThreshold row) {
    const ThresholdRange range = threshold_range(row);
    // A stored rating of 3500 sits at 3000 on the slider; the tab's own value is left as it is.
    return std::clamp<std::int32_t>(threshold_value(tab, row), range.low, range.high);
}

SearchTabMessage threshold_message(SearchThreshold row, std::int32_t value) {
    switch (row) {
    case SearchThreshold::MinRating: return search_tab_msg::MinRatingChanged{value};
    case SearchThreshold::MaxRating: return search_tab_msg::MaxRatingChanged{value};
    // MinPopularity breaks out so the function ends on its message, which any value outside the
    // enum also gets.
    case SearchThreshold::MinPopularity: break;
    }
    return search_tab_msg::MinPopularityChanged{value};
}

const Puzzle* shown_puzzle(const App& app) {
    // Any index at or past the end, including every index into an empty list, gives null.
    if (app.puzzle.current_puzzle >= app.puzzle.puzzles.size()) return nullptr;
    return &app.puzzle.puzzles[app.puzzle.current_puzzle];
}

std::string training_link(std::string_view puzzle_id) { return puzzle_training_link(puzzle_id); }

std::string puzzle_position_text(const App& app) {
    if (!shown_puzzle(app)) return {};
    // The position is counted from 1: current_puzzle 0 of 12 puzzles gives "1 / 12".
    return fmt::format("{} / {}", app.puzzle.current_puzzle + 1, app.puzzle.puzzles.size());
}

}  // namespace corvane
