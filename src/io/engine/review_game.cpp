#include "io/engine/review_game.h"

#include <fmt/format.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "io/engine/engine_process.h"
#include "engine/review_scoring.h"
#include "io/engine/uci_stream.h"

namespace corvane {

namespace {

enum class Wait { Found, Ended, Stopped };

// Reads lines, handing each to `take` until it returns true, the output ends
// or `stop` is set.
template <typename Take>
Wait read_until(EngineProcess& engine, const std::atomic<bool>& stop, const ReviewTimings& timings, Take take) {
    std::string line;
    while (!stop.load()) {
        switch (engine.read_line(timings.poll, line)) {
        case EngineProcess::Read::Line:
            if (take(line)) return Wait::Found;
            break;
        case EngineProcess::Read::Timeout: break;
        case EngineProcess::Read::Closed: return Wait::Ended;
        }
    }
    return Wait::Stopped;
}

ReviewResult failure(ReviewFailure kind, std::string error) {
    return ReviewResult{std::nullopt, std::move(error), kind};
}

}  // namespace

ReviewResult review_game(const ReviewRequest& request, const std::atomic<bool>& stop, const ReviewTimings& timings,
                         const ReviewProgress& progress) {
    auto started = EngineProcess::start(request.engine_path);
    if (auto* error = std::get_if<std::string>(&started))
        return failure(ReviewFailure::CannotStart, std::move(*error));
    std::unique_ptr<EngineProcess> engine = std::move(std::get<std::unique_ptr<EngineProcess>>(started));

    (void)engine->write("uci\nisready\n", timings.write_limit);
    switch (read_until(*engine, stop, timings, [](const std::string& line) { return line == "readyok"; })) {
    case Wait::Found: break;
    case Wait::Stopped: return failure(ReviewFailure::Stopped, "The review was stopped.");
    case Wait::Ended: return failure(ReviewFailure::NoAnswer, "The engine ended before it was ready.");
    }

    std::vector<float> evaluations;
    std::vector<std::string> best_moves;  // kept alongside; the classes need only the evaluations
    evaluations.reserve(request.positions.size());
    const std::size_t total = request.positions.size();
    for (const std::string& fen : request.positions) {
        float evaluation = 0.0f;
        std::string best_move;
        // Only a FEN that reads as a position reaches the engine, written by
        // us, so no text of it can smuggle another command.
        if (const auto position = engine_fen(fen)) {
            (void)engine->write(fmt::format("position fen {}\ngo depth {}\n", *position, request.depth),
                                timings.write_limit);
            const Wait wait = read_until(*engine, stop, timings, [&](const std::string& line) {
                if (line.starts_with("bestmove")) {
                    std::istringstream words(line);
                    std::string word;
                    words >> word >> best_move;
                    return true;
                }
                read_review_score(line, evaluation);
                return false;
            });
            if (wait == Wait::Stopped) return failure(ReviewFailure::Stopped, "The review was stopped.");
            if (wait == Wait::Ended)
                return failure(ReviewFailure::NoAnswer,
                               fmt::format("The engine stopped answering at position {} of {}.",
                                           evaluations.size() + 1, total));
        }
        evaluations.push_back(evaluation);
        best_moves.push_back(std::move(best_move));
        if (progress) progress(evaluations.size(), total);
    }
    // Dropping the process ends the engine; it owes us nothing more.
    engine.reset();
    return ReviewResult{tally_review(evaluations), {}};
}

}  // namespace corvane
