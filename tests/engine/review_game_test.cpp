// The review's engine conversation, against a scripted engine (a shell
// script) and against the real Stockfish at a small depth.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "chess/fen.h"
#include "chess/san.h"
#include "io/engine/review_game.h"
#include "support/fake_engine_launcher.h"
#include "support/files.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;

const ReviewTimings kFast{10ms, 1000ms};

// FENs of the positions of a game given in SAN, from `start`.
std::vector<std::string> game_positions(const std::vector<std::string>& sans,
                                        std::string_view start = chess::kStartFen) {
    chess::Position position = chess::parse_fen(start).value();
    std::vector<std::string> fens = {chess::to_fen(position)};
    for (const std::string& san : sans) {
        const auto move = chess::parse_san(position, san);
        EXPECT_TRUE(move.ok()) << san;
        if (!move.ok()) break;
        position = chess::play(position, move.value());
        fens.push_back(chess::to_fen(position));
    }
    return fens;
}

// A shell-script engine that logs what it receives to engine.log. It answers
// "isready" with `ready_lines`; the n-th "go" with the n-th entry of
// `searches` and a bestmove; after the last one it exits.
std::string scripted_engine(const testing::TempHome& home, const std::vector<std::string>& ready_lines,
                            const std::vector<std::vector<std::string>>& searches) {
    const auto path = home.work() / "engine.sh";
    const auto log = home.work() / "engine.log";
    std::ofstream script(path);
    script << "#!/bin/sh\nn=0\nwhile IFS= read -r line; do\n  echo \"$line\" >> '" << log.string() << "'\n"
           << "  case \"$line\" in\n    uci) echo 'id name Scripted'; echo uciok ;;\n    isready)";
    for (const auto& line : ready_lines) script << " echo '" << line << "';";
    script << " ;;\n    go*) n=$((n+1)); case $n in\n";
    for (std::size_t i = 0; i < searches.size(); ++i) {
        script << "      " << i + 1 << ")";
        for (const auto& line : searches[i]) script << " echo '" << line << "';";
        script << " echo 'bestmove e2e4 ponder e7e5' ;;\n";
    }
    script << "      *) exit 0 ;;\n    esac ;;\n  esac\ndone\n";
    script.close();
    ::chmod(path.c_str(), 0755);
    return path.string();
}

TEST(ReviewGame, SearchesEveryPositionAfterTheEngineIsReady) {
    testing::TempHome home;
    // Lines that only look like "readyok" must not end the wait: were they
    // taken, the search before the real one would score the first position.
    const std::string engine =
        scripted_engine(home, {"readyok now", "READYOK", "info depth 1 score cp 900", "bestmove a2a3", "readyok"},
                        {{"info depth 1 score cp 20", "info depth 2 score cp 30"},
                         {"info depth 2 score cp -35", "info depth 3 score cp oops"},
                         {"info depth 1 score mate 1"}});
    const auto positions = game_positions({"e4", "e5"});
    std::atomic<bool> stop{false};
    const ReviewResult result = review_game({engine, positions, 14}, stop, kFast);

    ASSERT_TRUE(result.success) << result.error;
    // Losses: 0.30 - 0.35 (White), -0.35 + 10 (Black).
    const std::map<std::size_t, std::string> labels = {{0, "Best Move"}, {1, "Blunder"}};
    EXPECT_EQ(result.success->labels, labels);
    EXPECT_EQ(result.success->white, (ReviewCounts{{1, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(result.success->black, (ReviewCounts{{0, 0, 0, 0, 0, 1}}));
    EXPECT_FLOAT_EQ(result.success->white_accuracy, 100.0f);
    EXPECT_FLOAT_EQ(result.success->black_accuracy, 0.0f);

    std::string expected_log = "uci\nisready\n";
    for (const auto& fen : positions) expected_log += "position fen " + fen + "\ngo depth 14\n";
    EXPECT_EQ(testing::read_file(home.work() / "engine.log"), expected_log);  // no "quit"
}

TEST(ReviewGame, AnEngineThatDoesNotAnswerEveryPositionFailsTheReview) {
    // Positions it never judged would count as level and read as good moves.
    testing::TempHome home;
    const std::string ends_early = scripted_engine(home, {"readyok"}, {{"info depth 4 score cp 250"}});
    const struct {
        std::string engine;
        std::vector<std::size_t> progress;
        const char* error;
        std::size_t position;  // where it ended; 0: before it was ready
    } cases[] = {
        {ends_early, {1}, "The engine stopped answering at position 2 of 4.", 2},
        {"/bin/false", {}, "The engine ended before it was ready.", 0},
        {"/bin/true", {}, "The engine ended before it was ready.", 0},
    };
    for (const auto& c : cases) {
        std::atomic<bool> stop{false};
        std::vector<std::size_t> progress;
        const ReviewResult result =
            review_game({c.engine, game_positions({"e4", "e5", "Nf3"}), 14}, stop, kFast,
                        [&](std::size_t done, std::size_t total) {
                            EXPECT_EQ(total, 4u);
                            progress.push_back(done);
                        });
        EXPECT_FALSE(result.success) << c.engine;
        EXPECT_EQ(result.failure, ReviewFailure::NoAnswer) << c.engine;
        EXPECT_EQ(result.error, c.error) << c.engine;
        EXPECT_EQ(result.position, c.position) << c.engine;
        EXPECT_EQ(result.total, 4u) << c.engine;
        EXPECT_EQ(progress, c.progress) << c.engine;
    }
}

TEST(ReviewGame, AnEngineThatCannotStartFails) {
    testing::TempHome home;
    const auto not_executable = home.work() / "engine.txt";
    std::ofstream(not_executable) << "not a program\n";
    std::atomic<bool> stop{false};
    for (const std::string& path : {(home.work() / "missing").string(), not_executable.string(), std::string()}) {
        const ReviewResult result = review_game({path, game_positions({"e4"}), 14}, stop, kFast);
        EXPECT_FALSE(result.success) << path;
        EXPECT_EQ(result.failure, ReviewFailure::CannotStart) << path;
    }
}

TEST(ReviewGame, StopEndsTheWaitForASilentEngine) {
    testing::TempHome home;
    const std::string engine = scripted_engine(home, {}, {});  // never says "readyok"
    std::atomic<bool> stop{false};
    auto review = std::async(std::launch::async, [&] {
        return review_game({engine, game_positions({"e4"}), 14}, stop, kFast);
    });
    // Once the engine has been asked, the review waits for it until stopped.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (testing::read_file(home.work() / "engine.log").find("isready") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(review.wait_for(0ms), std::future_status::timeout);
    stop = true;
    ASSERT_EQ(review.wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(review.get().success);
}

// The scriptable engine of tests/engine/fake_engine.cpp with `options`,
// logging to engine.log; the path of its wrapper script.
std::string fake_engine(const testing::TempHome& home, const std::string& options) {
    return testing::write_fake_engine_launcher(home.work() / "fake.sh", CORVANE_FAKE_ENGINE,
                                               home.work() / "engine.log", options);
}

// An engine that never gets ready, or searches without ever naming its move,
// fails the review once its time is up, and is killed: the review does not
// wait for ever.
TEST(ReviewGame, AnEngineThatDoesNotAnswerInTimeFailsTheReview) {
    const struct {
        const char* options;
        std::size_t position;  // 0: not ready
        std::vector<std::size_t> progress;
    } cases[] = {
        {"--silent", 0, {}},
        {"--chatter 200:20", 0, {}},  // a line every 20 ms, never "uciok" nor "readyok" in time
        {"--info 'info depth 1 score cp 10'", 1, {}},  // no "bestmove"
        {"--flood", 1, {}},                            // no pause, no "bestmove"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        ReviewTimings timings = kFast;
        timings.position_base = 200ms;
        timings.position_per_depth = 20ms;  // 480 ms at depth 14
        // Only an engine that never gets ready waits out the short start-up
        // times; one that does keeps time to start on a loaded machine.
        timings.ready_line = c.position == 0 ? 300ms : 5s;
        timings.ready_total = c.position == 0 ? 1500ms : 10s;
        testing::TempHome home;
        const std::string engine = fake_engine(home, c.options);
        std::atomic<bool> stop{false};
        std::vector<std::size_t> progress;
        auto review = std::async(std::launch::async, [&] {
            return review_game({engine, game_positions({"e4", "e5"}), 14}, stop, timings,
                               [&](std::size_t done, std::size_t) { progress.push_back(done); });
        });
        const bool ended = review.wait_for(30s) == std::future_status::ready;
        stop = true;  // a review that still waits is ended here, so the test can go on
        const ReviewResult result = review.get();
        ASSERT_TRUE(ended) << "the review still waits";
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.failure, ReviewFailure::TimedOut);
        EXPECT_EQ(result.position, c.position);
        EXPECT_EQ(result.total, 3u);
        if (c.position > 0) {
            EXPECT_EQ(result.limit_seconds, 1u);
        }
        EXPECT_EQ(progress, c.progress);

        // The engine was ended with the review.
        std::istringstream log(testing::read_file(home.work() / "engine.log"));
        std::string word;
        pid_t pid = 0;
        ASSERT_TRUE(log >> word >> pid) << "the engine never ran";
        EXPECT_EQ(::kill(pid, 0), -1) << "the engine still runs";
    }
}

// At the depth the program asks for and with the time it allows, the real
// engine reviews a game well inside its time.
TEST(ReviewGame, StockfishFindsTheBlunderAndTheMate) {
    std::atomic<bool> stop{false};
    std::vector<std::size_t> progress;
    const ReviewResult result = review_game(
        {"/usr/games/stockfish", game_positions({"e4", "e5", "Qh5", "Nc6", "Bc4", "Nf6", "Qxf7#"}), 14}, stop, {},
        [&](std::size_t done, std::size_t total) { progress.push_back(done * 100 + total); });
    EXPECT_EQ(progress, (std::vector<std::size_t>{108, 208, 308, 408, 508, 608, 708, 808}));

    ASSERT_TRUE(result.success) << result.error;
    const auto& labels = result.success->labels;
    ASSERT_EQ(labels.size(), 7u);
    EXPECT_EQ(labels.at(5), "Blunder");    // Nf6 allows mate in one
    EXPECT_EQ(labels.at(6), "Best Move");  // Qxf7# mates
    EXPECT_LT(result.success->black_accuracy, result.success->white_accuracy);
}

// A game from a set-up position with Black to move: the engine judges the
// real positions and each move counts for the side that made it, so
// 2...Qh4?? is Black's blunder and 3. Nxh4 White's best move.
TEST(ReviewGame, StockfishCountsEachMoveForTheSideThatMadeIt) {
    std::atomic<bool> stop{false};
    const ReviewResult result = review_game(
        {"/usr/games/stockfish",
         game_positions({"Qh4", "Nxh4", "Nc6"}, "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"), 14},
        stop);
    ASSERT_TRUE(result.success) << result.error;
    const ReviewSuccess& review = *result.success;
    EXPECT_EQ(review.labels.at(0), "Blunder");
    EXPECT_EQ(review.labels.at(1), "Best Move");
    EXPECT_EQ(review.black.counts[5], 1u);  // the blunder
    EXPECT_EQ(review.white, (ReviewCounts{{1, 0, 0, 0, 0, 0}}));
    EXPECT_FLOAT_EQ(review.white_accuracy, 100.0f);
    EXPECT_LE(review.black_accuracy, 50.0f);
}

}  // namespace
}  // namespace corvane
