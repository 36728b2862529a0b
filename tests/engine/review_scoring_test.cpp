// Move classes, engine score lines, accuracy and the per-side tally of a review.
#include <gtest/gtest.h>

#include "engine/review_scoring.h"

namespace corvane {
namespace {

TEST(ReviewScoring, ClassifiesEachMoveFromBothSidesViews) {
    // (evaluation before, evaluation after), both from the side to move.
    struct Case {
        float before, after;
        const char* label;
    };
    const Case cases[] = {
        {0.3f, -0.3f, "Best Move"},  // the mover kept the advantage
        {0.3f, 0.3f, "Inaccuracy"},  // loss 0.6
        {1.0f, 2.5f, "Blunder"},     // loss 3.5
        {0.2f, -1.0f, "Excellent"},  // loss -0.8
        {0.5f, -0.2f, "Good Move"},  // loss 0.3
        {1.0f, 1.0f, "Mistake"},     // loss 2.0
        {0.0f, 3.0f, "Mistake"},     // exactly 3.0 is not yet a blunder
        {0.0f, 0.5f, "Good Move"},   // exactly 0.5 is not yet an inaccuracy
        {0.0f, -0.5f, "Best Move"},  // exactly -0.5 is not yet excellent
        {-10.0f, 10.0f, "Best Move"},
    };
    for (const Case& c : cases) {
        const ReviewSuccess review = tally_review({c.before, c.after});
        ASSERT_EQ(review.labels.size(), 1u);
        EXPECT_EQ(review.labels.at(0), c.label) << c.before << " then " << c.after;
    }
}

TEST(ReviewScoring, ReadsCentipawnAndMateScoresOfInfoLinesOnly) {
    struct Case {
        const char* line;
        float expected;  // starting from 7.0
    };
    const Case cases[] = {
        {"info depth 12 seldepth 18 multipv 1 score cp 35 nodes 1000 pv e2e4", 0.35f},
        {"info depth 12 score cp -250 upperbound pv e7e5", -2.5f},
        {"info depth 3 score mate 2 pv h5f7", 10.0f},
        {"info depth 3 score mate -1 pv a1a8", -10.0f},
        {"info depth 3 score mate 0", -10.0f},
        {"info depth 12 score cp", 7.0f},                 // nothing after "cp"
        {"info depth 12 score cp 3x5 pv", 7.0f},          // not a whole number
        {"info depth 12 score cp 1.5 pv", 7.0f},          // not an integer
        {"info depth 12 score mate M2", 7.0f},            // unreadable mate
        {"info nodes 5 score cp 40", 7.0f},               // not an "info depth" line
        {"info string score cp 40", 7.0f},                //
        {"bestmove e2e4 ponder e7e5", 7.0f},              //
        {"info depth 5 multipv 2 score cp\t-80", -0.8f},  // tabs separate tokens too
    };
    for (const Case& c : cases) {
        float evaluation = 7.0f;
        read_review_score(c.line, evaluation);
        EXPECT_FLOAT_EQ(evaluation, c.expected) << c.line;
    }
}

TEST(ReviewScoring, AccuracyWeighsClassesAndIsFullWithoutMoves) {
    EXPECT_FLOAT_EQ(review_accuracy(ReviewCounts{}), 100.0f);
    EXPECT_FLOAT_EQ(review_accuracy(ReviewCounts{{1, 0, 0, 0, 0, 1}}), 50.0f);
    EXPECT_FLOAT_EQ(review_accuracy(ReviewCounts{{0, 1, 1, 1, 1, 0}}), (0.9f + 0.7f + 0.5f) / 4 * 100);
    EXPECT_FLOAT_EQ(review_accuracy(ReviewCounts{{0, 0, 0, 0, 3, 2}}), 0.0f);
}

TEST(ReviewScoring, TallyCountsEachMoveForTheSideThatMadeIt) {
    // Losses 0.0, 0.6, 3.8, 4.0 and -0.6, alternating White and Black.
    const std::vector<float> evaluations = {0.2f, -0.2f, 0.8f, 3.0f, 1.0f, -1.6f};
    const ReviewSuccess review = tally_review(evaluations);
    const std::map<std::size_t, std::string> labels = {
        {0, "Best Move"}, {1, "Inaccuracy"}, {2, "Blunder"}, {3, "Blunder"}, {4, "Excellent"}};
    EXPECT_EQ(review.labels, labels);
    EXPECT_EQ(review.white, (ReviewCounts{{1, 1, 0, 0, 0, 1}}));
    EXPECT_EQ(review.black, (ReviewCounts{{0, 0, 0, 1, 0, 1}}));
    EXPECT_FLOAT_EQ(review.white_accuracy, (1 + 0.9f) / 3 * 100);
    EXPECT_FLOAT_EQ(review.black_accuracy, 25.0f);

    // The same evaluations from a position with Black to move: the sides swap.
    const ReviewSuccess black_first = tally_review(evaluations, chess::Color::Black);
    EXPECT_EQ(black_first.labels, labels);
    EXPECT_EQ(black_first.white, review.black);
    EXPECT_EQ(black_first.black, review.white);
    EXPECT_FLOAT_EQ(black_first.white_accuracy, review.black_accuracy);
    EXPECT_FLOAT_EQ(black_first.black_accuracy, review.white_accuracy);

    const ReviewSuccess single = tally_review({0.0f});
    EXPECT_TRUE(single.labels.empty());
    EXPECT_FLOAT_EQ(single.white_accuracy, 100.0f);
}

}  // namespace
}  // namespace corvane
