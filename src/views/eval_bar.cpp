/*
 * Builds the evaluation bar from the app state and draws it as rectangles: a dark full-height
 * background, then a light part whose height is White's logistic share, anchored at White's edge
 * of the board.
 */
#include "views/eval_bar.h"

#include <cmath>

#include "views/board_geometry.h"

namespace corvane {

EvalBar eval_bar_of(const App& app) {
    return EvalBar{app.engine.analysis.evaluation, board_white_at_bottom(app), !app.engine.engine_stopped};
}

float white_share(float evaluation) {
    if (std::isnan(evaluation)) return 0.5f;
    // An evaluation of +2.5 gives 1/(1+e^-1) ≈ 0.73. A mate at ±100 gives nearly 1 or nearly 0.
    return 1.0f / (1.0f + std::exp(-0.4f * evaluation));
}

std::vector<BarRect> draw_eval_bar(const EvalBar& bar, float width, float height) {
    // Also false for NaN sizes.
    if (!(width >= 1.0f) || !(height >= 1.0f)) return {};
    if (!bar.has_evaluation) return {BarRect{0, 0, width, height, kEvalBarIdle}};
    const float light = height * white_share(bar.evaluation);
    return {BarRect{0, 0, width, height, kEvalBarDark},
            BarRect{0, bar.white_at_bottom ? height - light : 0.0f, width, light, kEvalBarLight}};
}

}  // namespace corvane
