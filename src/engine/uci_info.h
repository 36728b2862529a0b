#pragma once
// Reading the engine's "info" lines into the analysis the stream reports:
// the evaluation text of the first line, the best move and up to six moves
// of every principal line, each from White's side.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_types.h"

namespace corvane {

// The most principal lines kept; a "multipv" above it is ignored, so no
// allocation follows a number the engine chose.
inline constexpr std::size_t max_multipv = 256;
// Moves kept of each principal line.
inline constexpr std::size_t max_line_moves = 6;

// What the stream knows of the position being searched. `lines` lives as long
// as the position; `score` and `best_move` belong to one batch.
struct UciAnalysis {
    bool black_to_move = false;
    std::vector<std::string> lines = std::vector<std::string>(3);
    std::optional<EngineScore> score;
    std::optional<std::string> best_move;

    // A new position: whose move it is, and three empty lines.
    void start_position(bool black_moves);
    // A new batch: no evaluation and no best move yet; the lines stay.
    void start_batch();
    // The batch as reported to the update step.
    [[nodiscard]] EngineUpdate update() const;
};

// Applies one engine line. Lines without a "score" with two tokens after it,
// and lines whose "multipv" is above `max_multipv`, change nothing.
void read_info_line(std::string_view line, UciAnalysis& analysis);

// The evaluation as the window shows it: "0.35", "-1.20", "Mate in 3",
// "Mate in -0" (White is mated).
[[nodiscard]] std::string score_text(const EngineScore& score);

// The value the evaluation bar draws, in pawns; a mate is +-100.
[[nodiscard]] float score_bar_value(const EngineScore& score);

// The first move of a principal line as stored ("0.35 | e2e4 e7e5"): the
// first word after the bar; empty when there is none.
[[nodiscard]] std::string line_first_move(std::string_view line);

}  // namespace corvane
