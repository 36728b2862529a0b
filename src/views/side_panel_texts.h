#pragma once
// What the side panel's puzzle tabs show, computed from the state without
// any toolkit: tab names, progress of a running search, slider positions and
// the current puzzle with its training link.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/app.h"

namespace corvane {

inline constexpr std::string_view kLichessSite = "https://lichess.org";

// The translated name of a side-panel tab in the language of that tab
// ("search", "settings", "current_puzzle"); nothing for the other tabs.
[[nodiscard]] std::optional<std::string> side_panel_tab_name(const App& app, PanelTab tab);

// Progress of a search in percent: scanned * 100 / total in whole numbers,
// 0 when total is 0, at most 100 (the total is an estimate until the scan
// reaches the end of the file).
[[nodiscard]] int search_progress_percent(std::uint64_t scanned, std::uint64_t total);

// The three threshold rows of the search form, in their order.
enum class SearchThreshold : std::uint8_t { MinRating, MaxRating, MinPopularity };

struct ThresholdRange {
    int low = 0;
    int high = 0;
};
[[nodiscard]] ThresholdRange threshold_range(SearchThreshold row);
[[nodiscard]] std::string_view threshold_label_key(SearchThreshold row);
// " ELO" or "%": the unit written after the number.
[[nodiscard]] std::string_view threshold_unit(SearchThreshold row);
[[nodiscard]] std::int32_t threshold_value(const SearchTab& tab, SearchThreshold row);
// The slider position: the value clamped to the row's range.
[[nodiscard]] int threshold_slider_position(const SearchTab& tab, SearchThreshold row);
// The message that sets the row's value.
[[nodiscard]] SearchTabMessage threshold_message(SearchThreshold row, std::int32_t value);

// The puzzle at `current_puzzle`, or null when there is none.
[[nodiscard]] const Puzzle* shown_puzzle(const App& app);

// The puzzle's page on the Lichess training site.
[[nodiscard]] std::string training_link(std::string_view puzzle_id);

// "n / count" of the shown puzzle in the result list; empty without one.
[[nodiscard]] std::string puzzle_position_text(const App& app);

}  // namespace corvane
