#pragma once
// The evaluation bar beside the board: White's share of a logistic curve of
// the evaluation, light for White and dark for Black, as plain rectangles.

#include <vector>

#include "core/app.h"
#include "theme/theme_palette.h"

namespace corvane {

struct EvalBar {
    float evaluation = 0.0f;  // pawns from White's side; +-100 for a mate
    bool white_at_bottom = true;
    bool has_evaluation = false;  // the engine runs
    friend bool operator==(const EvalBar&, const EvalBar&) = default;
};

struct BarRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    Rgba colour;
    friend bool operator==(const BarRect&, const BarRect&) = default;
};

inline constexpr Rgba kEvalBarDark = grey(0.2f);
inline constexpr Rgba kEvalBarLight = grey(0.9f);
inline constexpr Rgba kEvalBarIdle = grey(0.5f);

[[nodiscard]] EvalBar eval_bar_of(const App& app);

// White's share of the bar, 1 / (1 + e^(-0.4 x evaluation)); a half for a
// value that is not a number.
[[nodiscard]] float white_share(float evaluation);

// What the bar draws in a canvas of width x height, back to front: nothing
// for an empty canvas; one mid-grey rectangle while the engine is off.
[[nodiscard]] std::vector<BarRect> draw_eval_bar(const EvalBar& bar, float width, float height);

}  // namespace corvane
