// The engine's output, line by line, as the analysis stream and the review
// read it: the principal lines stay within their bounds and the best move is
// always the first move of the first line shown; a review score stays finite.
// And what goes the other way: no FEN or search limit from outside sends a
// line break to the engine.

#include <cmath>

#include "engine/review_scoring.h"
#include "engine/uci_info.h"
#include "io/engine/uci_stream.h"
#include "fuzz_support.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    UciAnalysis analysis;
    analysis.start_position(!text.empty() && (text.front() & 1));
    float evaluation = 0.0f;
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto [line, after] = fuzz::split_first_line(rest);
        rest = after;
        if (line.starts_with("bestmove")) analysis.start_batch();
        read_info_line(line, analysis);
        read_review_score(line, evaluation);
        fuzz::require(std::isfinite(evaluation), "a review score is finite");

        fuzz::require(analysis.lines.size() >= 3 && analysis.lines.size() <= max_multipv, "the lines are bounded");
        if (analysis.best_move) {
            fuzz::require(line_first_move(analysis.lines[0]) == *analysis.best_move,
                          "the best move leads the first line");
        }
    }
    for (const auto& pv : analysis.lines) {
        const auto bar = pv.find(" | ");
        if (bar == std::string::npos) continue;
        std::size_t words = 1;
        for (std::size_t i = bar + 3; i < pv.size(); ++i) words += pv[i] == ' ';
        fuzz::require(words <= max_line_moves, "a line keeps at most its moves");
    }
    (void)analysis.update();

    if (const auto fen = engine_fen(std::string(text))) {
        fuzz::require(fen->find_first_of("\r\n") == std::string::npos, "a FEN sent holds no line break");
    }
    const std::string limit = engine_limit_text(std::string(text));
    fuzz::require(limit.find_first_of("\r\n") == std::string::npos, "a limit sent holds no line break");
    return 0;
}
