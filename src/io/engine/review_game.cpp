#include "io/engine/review_game.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "chess/fen.h"
#include "io/engine/engine_process.h"
#include "engine/review_scoring.h"
#include "io/engine/uci_stream.h"

namespace corvane {

namespace {

enum class Wait { Found, Ended, Stopped, TimedOut };

using Clock = std::chrono::steady_clock;

// Reads lines, handing each to `take` until it returns true, the output ends,
// `stop` is set, or the engine has been silent for `silence` or the wait has
// lasted `total`.
template <typename Take>
Wait read_until(EngineProcess& engine, const std::atomic<bool>& stop, const ReviewTimings& timings,
                std::chrono::milliseconds silence, std::chrono::milliseconds total, Take take) {
    const Clock::time_point started = Clock::now();
    Clock::time_point heard = started;
    std::string line;
    while (!stop.load()) {
        const Clock::time_point now = Clock::now();
        if (now - heard >= silence || now - started >= total) return Wait::TimedOut;
        const auto left = std::min({silence - (now - heard), total - (now - started)});
        const auto wait = std::min(timings.poll, std::chrono::ceil<std::chrono::milliseconds>(left));
        switch (engine.read_line(wait, line)) {
        case EngineProcess::Read::Line:
            heard = Clock::now();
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

// The engine ended: before it was ready (`position` 0) or while it searched
// `position` of `total`.
ReviewResult no_answer(std::size_t position, std::size_t total, std::string error) {
    ReviewResult result = failure(ReviewFailure::NoAnswer, std::move(error));
    result.position = position;
    result.total = total;
    return result;
}

// The engine is killed when the process is dropped, on the way out.
ReviewResult timed_out(std::size_t position, std::size_t total, std::chrono::milliseconds limit) {
    ReviewResult result = failure(
        ReviewFailure::TimedOut, position == 0 ? std::string("The engine did not get ready in time.")
                                               : fmt::format("The engine gave no result for position {} of {} "
                                                             "within {} ms.",
                                                             position, total, limit.count()));
    result.position = position;
    result.total = total;
    result.limit_seconds =
        static_cast<std::uint32_t>(std::chrono::ceil<std::chrono::seconds>(limit).count());
    return result;
}

}  // namespace

ReviewResult review_game(const ReviewRequest& request, const std::atomic<bool>& stop, const ReviewTimings& timings,
                         const ReviewProgress& progress) {
    auto started = EngineProcess::start(request.engine_path);
    if (auto* error = std::get_if<std::string>(&started))
        return failure(ReviewFailure::CannotStart, std::move(*error));
    std::unique_ptr<EngineProcess> engine = std::move(std::get<std::unique_ptr<EngineProcess>>(started));

    const std::size_t total = request.positions.size();
    (void)engine->write("uci\nisready\n", timings.write_limit);
    switch (read_until(*engine, stop, timings, timings.ready_line, timings.ready_total,
                       [](const std::string& line) { return line == "readyok"; })) {
    case Wait::Found: break;
    case Wait::Stopped: return failure(ReviewFailure::Stopped, "The review was stopped.");
    case Wait::Ended: return no_answer(0, total, "The engine ended before it was ready.");
    case Wait::TimedOut: return timed_out(0, total, timings.ready_total);
    }

    std::vector<float> evaluations;
    evaluations.reserve(total);
    // A search that is still running is as good as none: past its time the
    // position has no result, and neither has the review.
    const std::chrono::milliseconds limit = timings.position_limit(request.depth);
    for (const std::string& fen : request.positions) {
        float evaluation = 0.0f;
        // Only a FEN that reads as a position reaches the engine, written by
        // us, so no text of it can smuggle another command.
        if (const auto position = engine_fen(fen)) {
            (void)engine->write(fmt::format("position fen {}\ngo depth {}\n", *position, request.depth),
                                timings.write_limit);
            const Wait wait = read_until(*engine, stop, timings, limit, limit, [&](const std::string& line) {
                if (line.starts_with("bestmove")) return true;
                read_review_score(line, evaluation);
                return false;
            });
            if (wait == Wait::Stopped) return failure(ReviewFailure::Stopped, "The review was stopped.");
            if (wait == Wait::TimedOut) return timed_out(evaluations.size() + 1, total, limit);
            if (wait == Wait::Ended)
                return no_answer(evaluations.size() + 1, total,
                                 fmt::format("The engine stopped answering at position {} of {}.",
                                             evaluations.size() + 1, total));
        }
        evaluations.push_back(evaluation);
        if (progress) progress(evaluations.size(), total);
    }
    // Dropping the process ends the engine; it owes us nothing more.
    engine.reset();
    // The game's first position says who made its first move.
    chess::Color first_mover = chess::Color::White;
    if (!request.positions.empty())
        if (const auto first = chess::parse_fen(request.positions.front())) first_mover = first->side_to_move();
    return ReviewResult{tally_review(evaluations, first_mover), {}};
}

}  // namespace corvane
