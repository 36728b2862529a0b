#pragma once
// What the engine panel above the pane shows: the evaluation with its colour,
// the best move, and one button per principal line.

#include <optional>
#include <string>
#include <vector>

#include "core/app.h"
#include "engine/uci_info.h"
#include "theme/theme_palette.h"

namespace corvane {

struct EngineLineButton {
    std::string text;      // "2. -0.12 | d7d5 g1f3"
    std::string uci_move;  // the line's first move, sent when pressed
    friend bool operator==(const EngineLineButton&, const EngineLineButton&) = default;
};

struct EnginePanelTexts {
    std::string evaluation;  // "+0.35", "-1.20", "Mate in -3"
    Rgba evaluation_colour;
    // "Best: e2e4"; nothing while the engine names no move (a finished game,
    // a search that has not got that far).
    std::optional<std::string> best;
    std::vector<EngineLineButton> lines;
    friend bool operator==(const EnginePanelTexts&, const EnginePanelTexts&) = default;
};

inline constexpr Rgba kEvaluationGood{0.1f, 0.6f, 0.1f, 1.0f};
inline constexpr Rgba kEvaluationBad{0.8f, 0.2f, 0.1f, 1.0f};
inline constexpr Rgba kBestMoveColour = grey(0.4f);

// The panel, or nothing in OpeningTrainer mode and while there is no
// evaluation text.
[[nodiscard]] std::optional<EnginePanelTexts> engine_panel_texts(const App& app);

}  // namespace corvane
