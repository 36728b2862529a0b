/*
 * Turns engine output into move judgements: scores are read as pawns for the side to move, each
 * pair of consecutive evaluations gives a move's loss and class, and per-side class counters give
 * a weighted accuracy. Class names double as counter indexes, so classify_move_loss must return
 * only names in class_names.
 */
#include "engine/review_scoring.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>

#include "text/text_split.h"

namespace corvane {

namespace {

// The whole token after the first token `key`, read as a signed integer.
std::optional<long long> integer_after(std::string_view line, std::string_view key) {
    const auto tokens = split_words(line);
    const auto found = std::find(tokens.begin(), tokens.end(), key);
    // A missing key, or a key as the last token, gives nothing.
    if (found == tokens.end() || found + 1 == tokens.end()) return std::nullopt;
    const std::string_view text = *(found + 1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters reject the token: "35x" gives nothing rather than 35.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Indexes of the counters, in their stored order.
constexpr std::array<std::string_view, 6> class_names = {"Best Move",  "Excellent", "Good Move",
                                                         "Inaccuracy", "Mistake",   "Blunder"};

}  // namespace

void read_review_score(std::string_view line, float& evaluation) {
    if (!line.starts_with("info depth")) return;
    if (line.find("score cp") != std::string_view::npos) {
        if (const auto cp = integer_after(line, "cp")) evaluation = static_cast<float>(*cp) / 100.0f;
    } else if (line.find("score mate") != std::string_view::npos) {
        // Mate 0, the side to move already mated, reads -10.
        if (const auto mate = integer_after(line, "mate")) evaluation = *mate > 0 ? 10.0f : -10.0f;
    }
}

std::string classify_move_loss(float loss) {
    // Checks run from the worst loss down: 0.3 is Good Move, 0.2 is Best Move, -0.6 is Excellent.
    if (loss > 3.0f) return "Blunder";
    if (loss > 1.5f) return "Mistake";
    if (loss > 0.5f) return "Inaccuracy";
    if (loss < -0.5f) return "Excellent";
    if (loss <= 0.2f) return "Best Move";
    return "Good Move";
}

float review_accuracy(const ReviewCounts& counts) {
    const auto& c = counts.counts;
    double n = 0;
    for (const auto count : c) n += count;
    if (n == 0) return 100.0f;
    // Mistakes and blunders score nothing: counts {2,0,1,0,1,0} give 2.7 / 4 × 100 = 67.5.
    const double score = c[0] + 0.9 * c[1] + 0.7 * c[2] + 0.5 * c[3];
    return static_cast<float>(std::clamp(score / n * 100.0, 0.0, 100.0));
}

ReviewSuccess tally_review(const std::vector<float>& evaluations, chess::Color first_mover) {
    ReviewSuccess result;
    // n evaluations give n-1 moves, and an empty vector none; evaluations 0.3 then -0.1 give loss
    // 0.2, a Best Move.
    for (std::size_t i = 0; i + 1 < evaluations.size(); ++i) {
        // The engine speaks for the side to move, so the mover's view after
        // the move is the negated evaluation of the next position.
        std::string label = classify_move_loss(evaluations[i] + evaluations[i + 1]);
        const auto index =
            static_cast<std::size_t>(std::find(class_names.begin(), class_names.end(), label) - class_names.begin());
        // With Black first, move 0 is Black's and move 1 White's.
        const bool white_moved = (i % 2 == 0) == (first_mover == chess::Color::White);
        ++(white_moved ? result.white : result.black).counts[index];
        result.labels[i] = std::move(label);
    }
    result.white_accuracy = review_accuracy(result.white);
    result.black_accuracy = review_accuracy(result.black);
    return result;
}

}  // namespace corvane
