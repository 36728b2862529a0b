#pragma once
// What the opening-trainer pane shows: the opening's name, the book choice,
// the book's candidate moves with their weights and play shares, and the
// moves played so far.

#include <optional>
#include <string>
#include <vector>

#include "core/app.h"
#include "theme/theme_palette.h"

namespace corvane {

struct TrainerCandidateRow {
    std::string san;     // in the interface language
    std::string weight;  // "30"
    std::string share;   // "75.0%"
    Rgba san_colour;     // blue for the book's first move, black for the others
    Rgba share_colour;   // green from 50%, orange from 15%, red below
    std::string uci;     // sent when the row is pressed
    friend bool operator==(const TrainerCandidateRow&, const TrainerCandidateRow&) = default;
};

struct TrainerPaneTexts {
    std::optional<std::string> opening;  // "📖 {}", when a named opening is known
    std::string total;                   // "Total variations loaded: {}"
    std::vector<TrainerCandidateRow> rows;
    std::string moves;  // "1. e4 e5 2. Nf3 ", or "Start"
    friend bool operator==(const TrainerPaneTexts&, const TrainerPaneTexts&) = default;
};

inline constexpr Rgba kTrainerTitleColour{0.1f, 0.4f, 0.8f, 1.0f};
inline constexpr Rgba kTrainerOpeningColour{0.2f, 0.5f, 0.2f, 1.0f};
inline constexpr Rgba kTrainerFirstMoveColour{0.0f, 0.3f, 0.7f, 1.0f};
inline constexpr Rgba kTrainerShareHigh{0.1f, 0.6f, 0.1f, 1.0f};
inline constexpr Rgba kTrainerShareMiddle{0.7f, 0.5f, 0.0f, 1.0f};
inline constexpr Rgba kTrainerShareLow{0.7f, 0.2f, 0.2f, 1.0f};

[[nodiscard]] TrainerPaneTexts trainer_pane_texts(const App& app);

}  // namespace corvane
