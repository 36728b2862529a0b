// The update step's side of the game review: starting it, taking its result
// and going back to the reviewed game.
#include <gtest/gtest.h>
#include "support/board_app.h"

#include "chess/fen.h"
#include "support/plain_text.h"
#include "update/board/game_navigation.h"
#include "update/board/status_line.h"
#include "update/engine/review_update.h"
#include "views/notation_pane.h"
#include "views/toolbar_state.h"

namespace corvane {
namespace {

// Every test starts in analysis mode with an engine path that has spaces at both ends and inside,
// and a fresh game from the start position. The review task carries this path exactly as typed,
// spaces included.
class Review : public ::testing::Test {
protected:
    Review() {
        app_.board_mode = BoardMode::Analysis;
        app_.settings_tab.engine_path = " /opt/engines/my engine ";
        start_game(app_, Position::start());
    }
    // Plays each SAN move against the current board, with an evaluation of 0.0 per move. The read
    // move is dereferenced unchecked, so every SAN given must be legal where it is played.
    void play(const std::vector<std::string>& sans) {
        for (const auto& san : sans) push_move(app_, *read_move_text(app_.game.board, san), san, 0.0f);
    }
    // Turns positions into FEN strings, the form in which a review task carries the game.
    std::vector<std::string> fens(const std::vector<Position>& positions) {
        std::vector<std::string> out;
        for (const auto& position : positions) out.push_back(chess::to_fen(position));
        return out;
    }
    // A canned successful review of three moves. White has one move in the first class and one in
    // the third, and Black has one in the last. A Black accuracy of 0.04 rounds to the "0.0%" the
    // status and the report show.
    static ReviewResult success() {
        ReviewSuccess review;
        review.labels = {{0, "Best Move"}, {1, "Blunder"}, {2, "Good Move"}};
        review.white = ReviewCounts{{1, 0, 1, 0, 0, 0}};
        review.black = ReviewCounts{{0, 0, 0, 0, 0, 1}};
        review.white_accuracy = 85.0f;
        review.black_accuracy = 0.04f;
        return ReviewResult{review, {}};
    }

    testing::SourceTranslations translations_;
    App app_ = testing::boot_state_app();
};

// With only the start position there is no move to judge. StartReview returns no task, overwrites
// the status and leaves the review idle.
TEST_F(Review, NeedsAtLeastOneMove) {
    app_.status.status_text = "before";
    EXPECT_EQ(app_.update(msg::StartReview{}), Task::none());
    EXPECT_EQ(app_.status.status_text, "Not enough moves to review!");
    EXPECT_FALSE(app_.review.review_in_progress);
}

// After three moves and two take-backs the board shows one move, yet the review covers the whole
// line. The redo positions are sent as well: four FENs at depth 14.
TEST_F(Review, StartsWithEveryPositionOfTheGameIncludingTakenBackOnes) {
    play({"e4", "e5", "Nf3"});
    const auto whole_game = fens(app_.game.history);
    ASSERT_TRUE(app_.game.take_back_one());
    ASSERT_TRUE(app_.game.take_back_one());

    // The engine path goes into the task untrimmed, as the settings tab holds it.
    const Task expected = Task::work(work::ReviewGame{{" /opt/engines/my engine ", whole_game, 14}, 1});
    EXPECT_EQ(app_.update(msg::StartReview{}), expected);
    EXPECT_TRUE(app_.review.review_in_progress);
    EXPECT_EQ(app_.status.status_text, "Analyzing full game... Please wait.");

    // One position played and one taken back is a game of one move.
    start_game(app_, Position::start());
    // Playing d4 and taking it back leaves one position on the board and one in redo. That still
    // makes one move, so a task is returned.
    play({"d4"});
    ASSERT_TRUE(app_.game.take_back_one());
    EXPECT_FALSE(app_.update(msg::StartReview{}).empty());
}

// A pasted game from a set-up position is reviewed from that position.
TEST_F(Review, APastedGameFromItsFenIsReviewedFromThere) {
    // A set-up position with Black to move. The pasted game starts at 2... Qh4, so the reviewed
    // line is this FEN plus three moves, four positions in all.
    const std::string fen = "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2";
    app_.library.paste_text = "[SetUp \"1\"]\n[FEN \"" + fen + "\"]\n\n2... Qh4 3. Nxh4 Nc6 *\n";
    (void)app_.update(msg::AnalyzePastedPgn{});
    const auto whole_game = fens(app_.game.whole_line().positions);
    ASSERT_EQ(whole_game.size(), 4u);
    EXPECT_EQ(whole_game.front(), fen);
    EXPECT_EQ(whole_game.back(), "r1b1kbnr/pppp1ppp/2n5/4p3/4P2N/8/PPPP1PPP/RNBQKB1R w KQkq - 1 4");
    EXPECT_EQ(app_.update(msg::StartReview{}),
              Task::work(work::ReviewGame{{" /opt/engines/my engine ", whole_game, 14}, 1}));
}

// A result with no success and only an error text is a failure. It ends the review but leaves the
// existing labels and the saved main game as they were.
TEST_F(Review, AFailureKeepsTheLabels) {
    play({"e4"});
    app_.game.move_labels = {{0, "📖 Book"}};
    app_.review.review_in_progress = true;
    // issue() hands out a fresh review number, so this finish is accepted as belonging to the
    // current review.
    EXPECT_EQ(app_.update(msg::ReviewFinished{ReviewResult{std::nullopt, "No such file"}, app_.review.reviews.issue()}),
              Task::none());
    EXPECT_FALSE(app_.review.review_in_progress);
    EXPECT_EQ(app_.status.status_text, "Game review failed to start engine.");
    EXPECT_EQ(app_.game.move_labels, (std::map<std::size_t, std::string>{{0, "📖 Book"}}));
    EXPECT_FALSE(app_.game.saved_main_game);
}

// Two moves give three positions, so the button counts out of 3 from the start, before any
// progress arrives.
TEST_F(Review, ShowsHowFarItIsAndCanBeCancelled) {
    play({"e4", "e5"});
    ASSERT_FALSE(app_.update(msg::StartReview{}).empty());
    const std::uint64_t first = app_.review.reviews.latest();
    EXPECT_EQ(review_button_text(toolbar_state(app_)), "✖ Cancel Review (0/3)");
    EXPECT_EQ(app_.update(msg::ReviewProgress{first, 2, 3}), Task::none());
    EXPECT_EQ(app_.status.status_text, "Analyzing position 2 of 3...");
    EXPECT_EQ(review_button_text(toolbar_state(app_)), "✖ Cancel Review (2/3)");

    // The same button cancels: the review's slot is taken, its answers dropped.
    app_.game.move_labels = {{0, "📖 Book"}};
    // While a review runs, the same start message returns a CancelReview task instead of a new
    // review.
    EXPECT_EQ(app_.update(msg::StartReview{}), Task::work(work::CancelReview{}));
    EXPECT_FALSE(app_.review.review_in_progress);
    EXPECT_EQ(app_.status.status_text, "Game review cancelled.");
    EXPECT_EQ(review_button_text(toolbar_state(app_)), "🤖 Review Game");
    (void)app_.update(msg::ReviewProgress{first, 3, 3});
    (void)app_.update(msg::ReviewFinished{success(), first});
    EXPECT_EQ(app_.status.status_text, "Game review cancelled.");
    EXPECT_EQ(app_.game.move_labels, (std::map<std::size_t, std::string>{{0, "📖 Book"}}));
    EXPECT_FALSE(app_.review.last_review);

    // A new review answers under its own number.
    ASSERT_FALSE(app_.update(msg::StartReview{}).empty());
    // Each new review gets a larger number than the one before, and only a finish under the latest
    // number is applied.
    EXPECT_GT(app_.review.reviews.latest(), first);
    (void)app_.update(msg::ReviewFinished{success(), app_.review.reviews.latest()});
    EXPECT_EQ(app_.game.move_labels, success().success->labels);
}

// A first review succeeds, and its labels and per-position figures are kept so they can be
// compared after a later failure.
TEST_F(Review, AReviewWhoseEngineStoppedAnsweringFailsAndKeepsEarlierResults) {
    play({"e4", "e5"});
    (void)app_.update(msg::ReviewFinished{success(), app_.review.reviews.issue()});
    const auto labels = app_.game.move_labels;
    const auto figures = app_.review.last_review->positions;
    ASSERT_FALSE(app_.update(msg::StartReview{}).empty());
    // The third field sets the failure kind. Position and total then give the place where the
    // engine stopped.
    ReviewResult dead{std::nullopt, "The engine stopped answering at position 2 of 3.", ReviewFailure::NoAnswer};
    dead.position = 2;
    dead.total = 3;
    EXPECT_EQ(app_.update(msg::ReviewFinished{dead, app_.review.reviews.latest()}), Task::none());
    EXPECT_FALSE(app_.review.review_in_progress);
    EXPECT_EQ(testing::plain_text(app_.status.status_text),
              "Game review failed: the engine stopped answering at position 2 of 3. No result was kept.");
    EXPECT_EQ(app_.game.move_labels, labels);
    ASSERT_TRUE(app_.review.last_review);
    EXPECT_EQ(app_.review.last_review->positions, figures);
}

// The status is built from the result's fields, not from its error text. The worker says "24000
// ms", but the status shows limit_seconds as "24 s".
TEST_F(Review, AReviewWhoseEngineRanOutOfTimeFailsWithTheReasonInTheUsersLanguage) {
    play({"e4", "e5"});
    (void)app_.update(msg::ReviewFinished{success(), app_.review.reviews.issue()});
    const auto labels = app_.game.move_labels;
    ReviewResult late{std::nullopt, "The engine gave no result for position 2 of 3 within 24000 ms.",
                      ReviewFailure::TimedOut};
    late.position = 2;
    late.total = 3;
    late.limit_seconds = 24;
    // No position is set, so the failure happened before the engine was ready. That case gets the
    // "may not be a UCI chess engine" wording.
    ReviewResult not_ready{std::nullopt, "The engine did not get ready in time.", ReviewFailure::TimedOut};
    not_ready.total = 3;
    const struct {
        ReviewResult result;
        const char* english;
        const char* spanish;
    } cases[] = {
        {late, "Game review failed: the engine gave no result for position 2 of 3 within 24 s.",
         "La revisión de la partida falló: el motor no dio resultado para la posición 2 de 3 en 24 s."},
        {not_ready, "Game review failed: the engine did not answer in time; it may not be a UCI chess engine.",
         "La revisión de la partida falló: el motor no respondió a tiempo; quizá no sea un motor de ajedrez UCI."},
    };
    // Each case runs a new review in English. It then switches to Spanish, and
    // refresh_status_language must rebuild the same failure message in the new language.
    for (const auto& c : cases) {
        app_.locale.language = Language::English;
        ASSERT_FALSE(app_.update(msg::StartReview{}).empty());
        ASSERT_EQ(review_button_text(toolbar_state(app_)), "✖ Cancel Review (0/3)");
        EXPECT_EQ(app_.update(msg::ReviewFinished{c.result, app_.review.reviews.latest()}), Task::none());
        EXPECT_FALSE(app_.review.review_in_progress);
        EXPECT_EQ(review_button_text(toolbar_state(app_)), "🤖 Review Game");
        EXPECT_EQ(testing::plain_text(app_.status.status_text), c.english);
        EXPECT_EQ(app_.game.move_labels, labels) << "the earlier review's labels stay";
        EXPECT_TRUE(app_.review.last_review);
        app_.locale.language = Language::Spanish;
        refresh_status_language(app_);
        EXPECT_EQ(testing::plain_text(app_.status.status_text), c.spanish);
    }
}

// Every failure that names its reason says it in the user's language and in
// one form: the same lead, a colon, then the reason starting in lower case.
TEST_F(Review, EveryFailureWithAReasonReadsAlikeInEveryLanguage) {
    play({"e4", "e5"});
    // Builds a failure of the given kind, at the given position (0 means before the engine was
    // ready), out of three positions, with a 24-second limit. Its error text is ignored by the
    // status.
    const auto failed = [](ReviewFailure kind, std::size_t position) {
        ReviewResult result{std::nullopt, "English text of the worker", kind};
        result.position = position;
        result.total = 3;
        result.limit_seconds = 24;
        return result;
    };
    const ReviewResult failures[] = {failed(ReviewFailure::NoAnswer, 0), failed(ReviewFailure::NoAnswer, 2),
                                     failed(ReviewFailure::TimedOut, 0), failed(ReviewFailure::TimedOut, 2)};
    // Filled during the English pass and indexed in every later language. This relies on English
    // being the first value of all_values<Language>().
    std::vector<std::string> english;
    for (const Language language : all_values<Language>()) {
        SCOPED_TRACE(std::string(translation_folder(language)));
        app_.locale.language = language;
        std::string lead;
        for (std::size_t i = 0; i < std::size(failures); ++i) {
            ASSERT_FALSE(app_.update(msg::StartReview{}).empty());
            (void)app_.update(msg::ReviewFinished{failures[i], app_.review.reviews.latest()});
            const std::string text = testing::plain_text(app_.status.status_text);
            SCOPED_TRACE(text);
            if (language == Language::English) english.push_back(text);
            else EXPECT_NE(text, english[i]) << "translated";
            // A leftover key or an unfilled placeholder would show that a translation lookup or
            // substitution failed.
            EXPECT_EQ(text.find("review_"), std::string::npos) << "a key shown as it is";
            EXPECT_EQ(text.find('{'), std::string::npos) << "a variable left unfilled";
            // Latin scripts put a colon after the lead, Chinese a full-width one.
            std::size_t colon = text.find(':');
            std::size_t after = colon == std::string::npos ? colon : colon + 1;
            if (const std::size_t wide = text.find("\xEF\xBC\x9A"); wide < colon) {
                colon = wide;
                after = wide + 3;
            }
            ASSERT_NE(colon, std::string::npos);
            // The first failure in each language sets the lead, and the other three must match it.
            if (i == 0) lead = text.substr(0, colon);
            EXPECT_EQ(text.substr(0, colon), lead) << "one lead for every failure";
            while (after < text.size() && text[after] == ' ') ++after;
            ASSERT_LT(after, text.size());
            // The reason's first letter: lower case (ASCII and Latin-1 capitals
            // are the ones these languages begin with).
            const auto first = static_cast<unsigned char>(text[after]);
            const auto second = after + 1 < text.size() ? static_cast<unsigned char>(text[after + 1]) : 0;
            // A UTF-8 lead byte of 0xC3 followed by 0x80 to 0x9E encodes À through Þ. For example,
            // É is C3 89, so it counts as a capital.
            const bool capital = (first >= 'A' && first <= 'Z') || (first == 0xC3 && second >= 0x80 && second <= 0x9E);
            EXPECT_FALSE(capital) << "the reason starts in lower case";
        }
    }
}

// The report appears only when a stored review belongs to the current game.
TEST_F(Review, TheReportShowsTheReviewsOwnFiguresAndOnlyForItsGame) {
    play({"e4", "e5", "Nf3"});
    EXPECT_FALSE(shows_review_report(app_)) << "no review yet";
    (void)app_.update(msg::ReviewFinished{success(), app_.review.reviews.issue()});
    ASSERT_TRUE(shows_review_report(app_));
    // The same figures as the status line's "White: 85.0% | Black: 0.0%".
    const ReviewReport report = review_report(*app_.review.last_review);
    // The second line of a side's report is its accuracy. White reads 85.0 and Black reads 0.04,
    // shown as 0.0.
    EXPECT_EQ(side_report_lines(report.white, true)[1], "Accuracy: 85.0%");
    EXPECT_EQ(side_report_lines(report.black, false)[1], "Accuracy: 0.0%");
    // The canned counts show how classes feed the report: White's first class goes into best_book
    // and its third into good, and Black's last class goes into blunders.
    EXPECT_EQ(report.white.best_book, 1u);
    EXPECT_EQ(report.white.good, 1u);
    EXPECT_EQ(report.black.blunders, 1u);

    // Taking moves back is still the same game; a side line keeps the saved main line.
    ASSERT_TRUE(app_.game.take_back_one());
    EXPECT_TRUE(shows_review_report(app_));
    // Clearing redo and playing Nc3 makes a side line. The report still shows because the saved
    // main game remains.
    app_.game.clear_redo();
    play({"Nc3"});
    EXPECT_TRUE(shows_review_report(app_));
    // Another game has no report.
    app_.game.saved_main_game.reset();
    EXPECT_FALSE(shows_review_report(app_));
    start_game(app_, Position::start());
    play({"d4"});
    EXPECT_FALSE(shows_review_report(app_));
}

TEST_F(Review, ResultLabelsTheGameAndKeepsItToComeBackTo) {
    play({"e4", "e5", "Nf3"});
    const Position end_of_game = app_.game.board;
    const auto reviewed_positions = app_.game.history;
    ASSERT_TRUE(app_.game.take_back_one());
    // Labels at 0 and 7 are stale. A successful result replaces the whole map rather than merging
    // into it.
    app_.game.move_labels = {{0, "📖 Book"}, {7, "📖 Book"}};
    app_.review.review_in_progress = true;

    (void)app_.update(msg::ReviewFinished{success(), app_.review.reviews.issue()});
    EXPECT_FALSE(app_.review.review_in_progress);
    EXPECT_EQ(app_.game.move_labels, success().success->labels);  // earlier labels all gone
    EXPECT_EQ(app_.status.status_text, "Review Complete! White: 85.0% | Black: 0.0%");
    ASSERT_TRUE(app_.game.saved_main_game);
    // The saved game holds the full history from before the take-back, with four positions and
    // four evaluations, not just the shorter line on the board.
    EXPECT_EQ(app_.game.saved_main_game->positions, reviewed_positions);
    EXPECT_EQ(app_.game.saved_main_game->san_moves, (std::vector<std::string>{"e4", "e5", "Nf3"}));
    EXPECT_EQ(app_.game.saved_main_game->eval_history.size(), 4u);
    EXPECT_EQ(app_.game.saved_main_game->move_labels, success().success->labels);

    // A side line from the first move, then back to the reviewed game.
    ASSERT_TRUE(app_.game.take_back_one());
    // Keeps the replaced continuation 1...e5 2. Nf3 as a saved line at index 1 before the side
    // line c5, Nc3 is played.
    app_.game.keep_replaced_continuation();
    app_.game.clear_redo();
    play({"c5", "Nc3"});
    // An entry past the reviewed game's last move, which restoring is expected to drop.
    app_.game.saved_lines[3] = "2...Nc6";  // beyond the reviewed game
    app_.game.move_labels.clear();

    (void)app_.update(msg::RestoreMainGame{});
    EXPECT_EQ(app_.game.board, end_of_game);
    EXPECT_EQ(app_.game.history, reviewed_positions);
    EXPECT_EQ(app_.game.san_moves, (std::vector<std::string>{"e4", "e5", "Nf3"}));
    EXPECT_EQ(app_.game.display_moves.size(), 3u);
    EXPECT_EQ(app_.game.eval_history.size(), 4u);
    EXPECT_TRUE(app_.game.redo_history.empty());
    EXPECT_TRUE(app_.game.san_moves_redo.empty());
    EXPECT_TRUE(app_.game.display_moves_redo.empty());
    EXPECT_TRUE(app_.game.eval_history_redo.empty());
    EXPECT_EQ(app_.game.move_labels, success().success->labels);
    EXPECT_EQ(app_.game.saved_lines, (std::map<std::size_t, std::string>{{1, "1...e5 2. Nf3"}}));
    EXPECT_EQ(app_.status.status_text, "Main Game Restored!");
    EXPECT_FALSE(app_.game.saved_main_game);
}

// With no saved game, restoring touches nothing. The history stays at the start plus e4, with one
// redo position and the status unchanged.
TEST_F(Review, RestoreWithoutASavedGameDoesNothing) {
    play({"e4", "e5"});
    ASSERT_TRUE(app_.game.take_back_one());
    app_.status.status_text = "unchanged";
    const Position board = app_.game.board;

    EXPECT_EQ(app_.update(msg::RestoreMainGame{}), Task::none());
    EXPECT_EQ(app_.game.board, board);
    EXPECT_EQ(app_.game.history.size(), 2u);
    EXPECT_EQ(app_.game.redo_history.size(), 1u);
    EXPECT_EQ(app_.status.status_text, "unchanged");
}

TEST_F(Review, RestoreSkipsMovesThatNoLongerRead) {
    play({"e4", "e5"});
    (void)app_.update(msg::ReviewFinished{success(), app_.review.reviews.issue()});
    // Replaces the saved moves so that the second one cannot be read on the board it would be
    // played on.
    app_.game.saved_main_game->san_moves = {"e4", "Qxh7", "Nf3"};

    (void)app_.update(msg::RestoreMainGame{});
    // "Qxh7" is no move for Black after 1. e4; 1. e4 then 2. Nf3 is not legal
    // for Black either, so only 1. e4 is played.
    Position expected = Position::start();
    // The board expected after restoring: the start position with only e4 played.
    expected = chess::play(expected, *read_move_text(expected, "e4"));
    EXPECT_EQ(app_.game.board, expected);
}

}  // namespace
}  // namespace corvane
