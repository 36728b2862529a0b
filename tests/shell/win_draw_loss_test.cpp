// The one formatter of a move's results, shared by the explorer's rows and
// the reference database's rows.

#include <gtest/gtest.h>

#include <cstdint>

#include "text/win_draw_loss.h"

namespace corvane {
namespace {

TEST(WinDrawLossText, WholePercentWithExactHalvesToEven) {
    const struct {
        const char* rule;
        std::uint64_t white, draws, black, games;
        const char* text;
    } cases[] = {
        {"halves both ways", 1, 1, 0, 2, "W:50% D:50% L:0%"},
        {"12.5 down, 87.5 up", 1, 0, 7, 8, "W:12% D:0% L:88%"},
        {"37.5 up, 62.5 down", 3, 0, 5, 8, "W:38% D:0% L:62%"},
        {"thirds", 1, 1, 1, 3, "W:33% D:33% L:33%"},
        {"two thirds", 2, 0, 1, 3, "W:67% D:0% L:33%"},
        {"all of one", 0, 0, 9, 9, "W:0% D:0% L:100%"},
        {"0.5 down to 0, 99 kept", 1, 198, 1, 200, "W:0% D:99% L:0%"},
        {"1.5 up to 2 on both sides", 3, 194, 3, 200, "W:2% D:97% L:2%"},
        {"just below a half", 4999, 0, 5001, 1000000, "W:0% D:0% L:1%"},
        {"just above a half", 5001, 0, 4999, 1000000, "W:1% D:0% L:0%"},
        {"games without a result count in the whole", 1, 0, 1, 3, "W:33% D:0% L:33%"},
        // Shares of millions: 100 * 1000001 / 200000200 is exactly 0.5 and
        // 99.5, which a float share cannot hold.
        {"exact halves of millions", 1000001, 0, 199000199, 200000200, "W:0% D:0% L:100%"},
        {"no games", 0, 0, 0, 0, "W:0% D:0% L:0%"},
    };
    for (const auto& c : cases) EXPECT_EQ(win_draw_loss_text(c.white, c.draws, c.black, c.games), c.text) << c.rule;
}

}  // namespace
}  // namespace corvane
