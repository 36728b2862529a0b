#include "text/win_draw_loss.h"

#include <fmt/format.h>

namespace corvane {

namespace {

// Integer arithmetic: a float share loses the half of a count in the millions
// (the explorer's counts), and then rounds it either way.
std::uint64_t whole_percent(std::uint64_t part, std::uint64_t games) {
    if (games == 0) return 0;
    const std::uint64_t scaled = 100 * part;
    std::uint64_t percent = scaled / games;
    const std::uint64_t twice_rest = 2 * (scaled % games);
    if (twice_rest > games || (twice_rest == games && percent % 2 == 1)) ++percent;
    return percent;
}

}  // namespace

std::string win_draw_loss_text(std::uint64_t white, std::uint64_t draws, std::uint64_t black, std::uint64_t games) {
    return fmt::format("W:{}% D:{}% L:{}%", whole_percent(white, games), whole_percent(draws, games),
                       whole_percent(black, games));
}

}  // namespace corvane
