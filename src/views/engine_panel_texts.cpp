/*
 * Turns the engine's analysis into the panel's texts. The evaluation string is parsed only to
 * choose its sign and colour. Each non-empty principal line becomes a numbered button that carries
 * the line's first move.
 */
#include "views/engine_panel_texts.h"

#include <fmt/format.h>

#include "text/number_format.h"

namespace corvane {

std::optional<EnginePanelTexts> engine_panel_texts(const App& app) {
    const std::string& eval = app.engine.analysis.eval_text;
    if (app.board_mode == BoardMode::OpeningTrainer || eval.empty()) return std::nullopt;
    const auto value = parse_f32(eval, NumberSyntax{true, false});
    const bool positive = value && *value > 0.0f;
    const bool mate = eval.find("Mate") != std::string::npos;

    EnginePanelTexts panel;
    // A mate text never gets a "+", and a positive number gains one: "0.35" becomes "+0.35", while
    // "-1.20" stays as it is.
    panel.evaluation = positive && !mate ? "+" + eval : eval;
    // Any mate text takes the good colour whatever its sign. A zero, negative or unparsable
    // non-mate text takes the bad one.
    panel.evaluation_colour = positive || mate ? kEvaluationGood : kEvaluationBad;
    if (!app.engine.analysis.best_move.empty()) panel.best = fmt::format("Best: {}", app.engine.analysis.best_move);
    for (std::size_t k = 0; k < app.engine.analysis.pv_lines.size(); ++k) {
        const std::string& line = app.engine.analysis.pv_lines[k];
        if (line.empty()) continue;
        // Numbering follows the line's slot, so a skipped empty slot leaves a gap: lines in slots
        // 0 and 2 show as "1." and "3.".
        panel.lines.push_back({fmt::format("{}. {}", k + 1, line), line_first_move(line)});
    }
    return panel;
}

}  // namespace corvane
