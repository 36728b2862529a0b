/*
 * Builds the opening-trainer pane's texts from the opening name, the book candidates and the
 * displayed moves. Each candidate's share is its weight over the sum of all weights, and that sum
 * is taken before any row is dropped, so a candidate the board cannot play still counts in the
 * total. played_moves_text writes the moves with the game's own move numbering.
 */
#include "views/trainer_pane_texts.h"

#include "board/move_numbers.h"
#include "board/notation.h"
#include "core/game_numbers.h"
#include "text/number_format.h"

namespace corvane {
namespace {

std::string played_moves_text(const std::vector<std::string>& moves, MoveNumbers numbers) {
    if (moves.empty()) return "Start";
    std::string text;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // A number precedes every White move; a Black move gets "n... " only when it is the first,
        // as in a line that starts with Black to move.
        if (numbers.is_white(i))
            text += std::to_string(numbers.number(i)) + ". ";
        else if (i == 0)
            text += std::to_string(numbers.number(i)) + "... ";
        text += moves[i] + " ";
    }
    return text;
}

}  // namespace

TrainerPaneTexts trainer_pane_texts(const App& app) {
    TrainerPaneTexts texts;
    // An empty name or the starting position leaves opening unset.
    if (!app.openings.opening_name_text.empty() && app.openings.opening_name_text != "Starting Position")
        texts.opening = "📖 " + app.openings.opening_name_text;
    texts.total = "Total variations loaded: " + std::to_string(app.books.book_candidates.size());

    std::uint64_t total = 0;
    // The sum includes candidates that are skipped below.
    for (const BookCandidate& candidate : app.books.book_candidates) total += candidate.weight;
    for (std::size_t i = 0; i < app.books.book_candidates.size(); ++i) {
        const BookCandidate& candidate = app.books.book_candidates[i];
        // A move the board cannot play has no SAN and no row.
        auto san = move_san(app.game.board, candidate.uci, app.locale.translations, app.locale.language);
        if (!san) continue;
        // Weights 30 and 10 give 75.0% and 25.0%; a zero total gives 0% instead of dividing by
        // zero.
        const double share = total == 0 ? 0.0 : 100.0 * candidate.weight / static_cast<double>(total);
        TrainerCandidateRow row;
        row.san = std::move(*san);
        row.weight = std::to_string(candidate.weight);
        row.share = format_fixed(share, 1) + "%";
        // The colour follows the place in the book list, so if the first candidate is skipped no
        // row is blue.
        row.san_colour = i == 0 ? kTrainerFirstMoveColour : grey(0.0f);
        // 50 and above is high, 15 up to 50 middle, below 15 low.
        row.share_colour = share >= 50.0 ? kTrainerShareHigh : share >= 15.0 ? kTrainerShareMiddle : kTrainerShareLow;
        row.uci = candidate.uci;
        texts.rows.push_back(std::move(row));
    }
    texts.moves = played_moves_text(app.game.display_moves, game_move_numbers(app.game));
    return texts;
}

}  // namespace corvane
