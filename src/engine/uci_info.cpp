/*
 * Turns engine "info" lines into UciAnalysis state and formats scores for display. read_info_line
 * finds the score and multipv tokens and turns the score to White's side when Black moves. It
 * keeps the score of the first line and the best move of slot 1, and stores each slot's line as a
 * score prefix, " | ", then its moves; line_first_move reads that text back. start_position resets
 * the side and the lines, start_batch clears the score and best move, and update copies all three
 * out.
 */
#include "engine/uci_info.h"

#include <cmath>

#include "text/number_format.h"
#include "text/text_split.h"

namespace corvane {

namespace {

// Searches from index `from` and gives the first match, so a later duplicate token is never found.
std::optional<std::size_t> find_token(const std::vector<std::string_view>& tokens, std::string_view wanted,
                                      std::size_t from = 0) {
    for (std::size_t i = from; i < tokens.size(); ++i)
        if (tokens[i] == wanted) return i;
    return std::nullopt;
}

}  // namespace

std::string line_first_move(std::string_view line) {
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos) return {};
    const auto tokens = split_words(line.substr(bar + 1));
    return tokens.empty() ? std::string() : std::string(tokens.front());
}

std::string score_text(const EngineScore& score) {
    if (score.mate) return "Mate in " + format_shortest(score.value);
    // Centipawns become pawns with two decimals: 35 gives "0.35" and -120 gives "-1.20".
    return format_fixed(double(score.value) / 100.0, 2, SignedZero::Drop);
}

float score_bar_value(const EngineScore& score) {
    // The sign bit picks the end, so a mate of -0 (White mated) gives -100 even though it compares
    // equal to zero.
    if (score.mate) return std::signbit(score.value) ? -100.0f : 100.0f;
    return float(double(score.value) / 100.0);
}

void UciAnalysis::start_position(bool black_moves) {
    black_to_move = black_moves;
    lines.assign(3, std::string());
}

void UciAnalysis::start_batch() {
    score.reset();
    best_move.reset();
}

EngineUpdate UciAnalysis::update() const { return EngineUpdate{score, best_move, lines}; }

void read_info_line(std::string_view line, UciAnalysis& analysis) {
    const auto tokens = split_words(line);
    const auto score = find_token(tokens, "score");
    if (!score || tokens.size() < *score + 3) return;
    const std::size_t i = *score;

    // The MultiPV slot: 1 without a readable number after "multipv".
    const auto multipv = find_token(tokens, "multipv");
    // The score is kept only for slot "1", or when no number follows "multipv" (a "multipv" with
    // no token after it counts as the first line).
    const bool first_line = !multipv || *multipv + 1 >= tokens.size() || tokens[*multipv + 1] == "1";
    std::size_t slot = 1;
    if (multipv && *multipv + 1 < tokens.size())
        if (const auto n = parse_u64(tokens[*multipv + 1])) slot = std::size_t(*n);
    if (slot > max_multipv) return;

    std::string prefix;
    const auto value = parse_f32(tokens[i + 2], NumberSyntax{true, false});
    if (value && std::isfinite(*value)) {
        const bool mate = tokens[i + 1] == "mate";
        float v = *value;
        // "mate 0": the side to move is mated, a loss for it.
        if (mate && v == 0.0f) v = -0.0f;
        // Scores arrive from the side to move, and negating them for Black gives White's view;
        // "mate 0" with Black to move becomes +0 (Black mated).
        if (analysis.black_to_move) v = -v;
        const EngineScore read{mate, v};
        // Gives "M3" or "M-0" for mates and "0.35" for 35 centipawns; an unreadable value leaves
        // the prefix empty, but the line is still stored.
        prefix = mate ? "M" + format_shortest(v) : score_text(read);
        if (first_line) analysis.score = read;
    }

    // "multipv 0" may set the score but no line; this guards lines[slot - 1].
    if (slot == 0) return;
    const auto pv = find_token(tokens, "pv", i + 3);
    if (!pv || *pv + 1 >= tokens.size()) return;
    if (slot == 1) analysis.best_move = std::string(tokens[*pv + 1]);
    std::string moves;
    // Keeps at most max_line_moves moves: with "pv" at index 10, moves come from indices 11 to 16.
    for (std::size_t k = *pv + 1; k < tokens.size() && k <= *pv + max_line_moves; ++k) {
        if (!moves.empty()) moves += ' ';
        moves += tokens[k];
    }
    // Slots above three grow the vector (up to max_multipv entries) until start_position brings it
    // back to three.
    if (analysis.lines.size() < slot) analysis.lines.resize(slot);
    analysis.lines[slot - 1] = prefix + " | " + moves;
}

}  // namespace corvane
