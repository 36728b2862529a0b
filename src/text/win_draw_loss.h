#pragma once
// The results of a move as whole percentages, as the reference panes show them.

#include <cstdint>
#include <string>

namespace corvane {

// "W:45% D:30% L:25%": each count's share of `games` in whole percent,
// rounded on the exact share with an exact half going to the even neighbour,
// so equal counts always show equal percentages; `games` 0 shows 0% each.
[[nodiscard]] std::string win_draw_loss_text(std::uint64_t white, std::uint64_t draws, std::uint64_t black,
                                             std::uint64_t games);

}  // namespace corvane
