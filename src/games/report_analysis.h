#pragma once
// Turns a player's downloaded games into a PlayerReport. Pure: no I/O.

#include <string>
#include <string_view>
#include <unordered_map>

#include "games/player_report.h"

namespace corvane {

// Opening names by move line: SAN moves with their check signs, joined by
// single blanks ("e4 c5 Nf3") -> "name" or "name | variation".
using ReportOpeningNames = std::unordered_map<std::string, std::string>;

// The names of the opening-name table text ("moves|name" or
// "moves|name|variation" lines). The moves are read as SAN from the start
// position and keyed in standard SAN, so lines written with "0-0" or without
// check signs still match; lines whose moves do not play are left out.
[[nodiscard]] ReportOpeningNames report_opening_names(std::string_view table_text);

// The text between the first and second double quote of a PGN tag line;
// empty when there are not two.
[[nodiscard]] std::string tag_value(std::string_view line);

// At most this many of the user's games are analysed per source.
inline constexpr std::size_t report_game_limit = 500;

// The report of `user`'s games in `pgn` (games the user did not play are
// skipped), labelled with `source`. Never fails: text without usable games
// gives a report whose counters are 0.
[[nodiscard]] PlayerReport analyze_player_games(std::string_view pgn, std::string_view user, std::string_view source,
                                                const ReportOpeningNames& names);

}  // namespace corvane
