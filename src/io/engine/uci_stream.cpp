#include "base/channel.h"
#include "io/engine/uci_stream.h"

#include <thread>
#include <utility>
#include <variant>

#include "chess/fen.h"
#include "io/engine/engine_process.h"
#include "engine/uci_info.h"

namespace corvane {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

bool has_line_break(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

class UciStream {
public:
    UciStream(const EngineLaunch& launch, UciStreamEvents& events, const UciStreamTimings& timings)
        : launch_(launch), events_(events), timings_(timings) {}

    void run() {
        auto channel = make_channel<EngineCommand>(stream_channel_capacity);
        analysis_.start_position(launch_.fen.find(" b ") != std::string::npos);

        auto started = EngineProcess::start(launch_.engine_path);
        if (auto* error = std::get_if<std::string>(&started)) {
            events_.print("Failed to start engine: " + *error);
            report_stopped(false, EngineFailure{EngineFailureKind::CannotStart, *error});
            return;
        }
        engine_ = std::move(std::get<std::unique_ptr<EngineProcess>>(started));

        // A launch position that does not read is searched as the start position.
        fen_ = engine_fen(launch_.fen).value_or(std::string(chess::kStartFen));
        const std::string position = "position fen " + fen_ + "\n";
        search_ = "go " + engine_limit_text(launch_.engine_limit) + "\n";

        if (!send("uci\n")) return finish(channel.receiver);
        if (const Await got = await_line("uciok"); got != Await::Found)
            return handshake_failed(channel.receiver, got);
        if (!send("ucinewgame\n") || !send("isready\n")) return finish(channel.receiver);
        if (const Await got = await_line("readyok"); got != Await::Found)
            return handshake_failed(channel.receiver, got);
        if (!send("setoption name UCI_AnalyseMode value true\n") || !send("setoption name MultiPV value 3\n") ||
            !send(position) || !send(search_))
            return finish(channel.receiver);

        if (!events_.ready(channel.sender)) {
            events_.print("Error on the mpsc channel in the engine subscription");
            return;
        }
        running(channel.receiver);
    }

private:
    // False (after the diagnostic and EngineStopped) when the engine does not take it.
    bool send(const std::string& text) {
        if (events_.dropped()) return false;
        if (const auto error = engine_->write(text, timings_.write_limit)) {
            events_.print("Error communicating with engine: " + *error);
            report_stopped(false, ended_failure(EngineFailureKind::Unresponsive, *error));
            return false;
        }
        return true;
    }

    enum class Await { Found, Timeout, Closed };

    // Waits for a line containing `wanted`; each line gets its own time-out.
    Await await_line(const char* wanted) {
        const auto give_up = Clock::now() + timings_.handshake_total;
        std::string line;
        for (;;) {
            // The wait is cut into short slices so a dropped stream ends at once.
            auto line_deadline = Clock::now() + timings_.handshake_line;
            EngineProcess::Read read = EngineProcess::Read::Timeout;
            while (read == EngineProcess::Read::Timeout) {
                if (events_.dropped()) return Await::Timeout;
                const auto now = Clock::now();
                if (now >= line_deadline || now >= give_up) return Await::Timeout;
                const auto left = std::min(line_deadline, give_up) - now;
                read = engine_->read_line(std::min(milliseconds(50), std::chrono::ceil<milliseconds>(left)), line);
            }
            if (read == EngineProcess::Read::Closed) return Await::Closed;
            if (line.find(wanted) != std::string::npos) return Await::Found;
        }
    }

    void handshake_failed(Receiver<EngineCommand>& commands, Await got) {
        if (events_.dropped()) return;
        events_.print("Engine took too long to start, aborting...");
        // An engine that ended before it answered (a program that is no
        // engine at all, say) is reported by how it ended.
        std::optional<EngineFailure> failure;
        if (got == Await::Closed) failure = ended_failure(EngineFailureKind::Exited, {});
        stop_engine(true, timings_.quit_wait);
        if (!failure) failure = EngineFailure{EngineFailureKind::NoHandshake, {}};
        report_stopped(false, failure);
        finish(commands);
    }

    // How an engine whose output or input broke ended: by a signal it did
    // not get from us (a crash), by itself (an exit code), or not at all yet.
    EngineFailure ended_failure(EngineFailureKind otherwise, const std::string& detail) {
        if (engine_->wait_exit(timings_.end_wait)) {
            if (engine_->ended_by_signal()) return {EngineFailureKind::Crashed, engine_->end_text()};
            return {EngineFailureKind::Exited, engine_->end_text()};
        }
        return {otherwise, detail};
    }

    // "stop", "quit", a second to exit, then the kill. A failed write is not
    // reported: the engine is on its way out either way.
    void stop_engine(bool diagnostics, std::chrono::milliseconds quit_wait) {
        (void)engine_->write("stop\n", timings_.write_limit);
        (void)engine_->write("quit\n", timings_.write_limit);
        if (engine_->wait_exit(quit_wait)) return;
        if (diagnostics) {
            events_.print("Error: the engine did not exit within " + std::to_string(quit_wait.count()) + " ms");
            events_.print("Engine didn't quit, killing the process now... ");
        }
        if (!engine_->kill_and_wait(timings_.kill_wait) && diagnostics)
            events_.print("Error killing the engine process: the engine was not gone within " +
                          std::to_string(timings_.kill_wait.count()) + " ms");
    }

    void running(Receiver<EngineCommand>& commands) {
        bool searching = true;  // a "go" is out and its "bestmove" has not come
        std::optional<EngineCommand> pending;
        for (;;) {
            if (events_.dropped()) return;
            // The stopped search's last lines are about the old position and
            // would read as the new one's (its best move could even be played).
            // They come at once, before its "bestmove": up to that line, in the
            // batch right after a new position, lines are not read.
            bool old_search_ending = false;
            if (!pending) pending = commands.try_receive();
            if (auto command = std::exchange(pending, std::nullopt)) {
                if (*command == engine_stop_command || *command == engine_exit_command) {
                    const bool exiting = *command == engine_exit_command;
                    stop_engine(false, exiting ? timings_.exit_quit_wait : timings_.quit_wait);
                    if (!report_stopped(exiting, std::nullopt)) return;
                    return finish(commands);
                }
                // Only a FEN that reads goes out, written by us, so no text
                // from outside can add a command of its own.
                if (const auto fen = engine_fen(*command)) {
                    if (!send("stop\n") || !send("position fen " + *fen + "\n") || !send(search_))
                        return finish(commands);
                    analysis_.start_position(fen->find(" b ") != std::string::npos);
                    fen_ = *fen;
                    old_search_ending = searching;
                    searching = true;
                }
            }

            analysis_.start_batch();
            const auto batch_end = Clock::now() + timings_.batch_limit;
            EngineProcess::Read read = EngineProcess::Read::Line;
            std::string line;
            while (Clock::now() < batch_end && !events_.dropped()) {
                // A command ends the batch at once: a chatty engine must not
                // hold up a new position, and never the window's close.
                if ((pending = commands.try_receive())) break;
                read = engine_->read_line(timings_.batch_silence, line);
                if (read != EngineProcess::Read::Line) break;
                const bool best_move_line = line.rfind("bestmove", 0) == 0;
                if (old_search_ending) {
                    old_search_ending = !best_move_line;
                    continue;
                }
                if (best_move_line) searching = false;
                read_info_line(line, analysis_);
            }
            if (events_.dropped()) return;
            if (pending && (*pending == engine_stop_command || *pending == engine_exit_command)) continue;
            EngineUpdate update = analysis_.update();
            update.fen = fen_;
            if (!events_.output(update)) {
                events_.print("Error on the mpsc channel");
                return;
            }
            if (read == EngineProcess::Read::Closed) {
                // The engine has exited (or closed its output) mid-analysis.
                if (!report_stopped(false, ended_failure(EngineFailureKind::Exited, {}))) return;
                return finish(commands);
            }
        }
    }

    // The engine is gone (and reaped) before anyone hears that it stopped.
    bool report_stopped(bool exiting, const std::optional<EngineFailure>& failure) {
        if (engine_) engine_->kill_and_wait(timings_.kill_wait);
        if (events_.stopped(exiting, failure)) return true;
        events_.print("Error on the mpsc channel in the engine subscription");
        return false;
    }

    // Nothing more is sent; commands are refused; the stream waits to be dropped.
    void finish(Receiver<EngineCommand>& commands) {
        commands.close();
        if (engine_) engine_->kill_and_wait(timings_.kill_wait);
        while (!events_.dropped()) std::this_thread::sleep_for(timings_.idle);
    }

    const EngineLaunch& launch_;
    UciStreamEvents& events_;
    const UciStreamTimings& timings_;
    std::unique_ptr<EngineProcess> engine_;
    UciAnalysis analysis_;
    std::string search_;
    std::string fen_;  // the position being searched, as sent
};

}  // namespace

std::optional<std::string> engine_fen(const std::string& fen) {
    if (has_line_break(fen)) return std::nullopt;
    auto position = chess::parse_fen(fen);
    if (!position) return std::nullopt;
    return chess::to_fen(*position);
}

std::string engine_limit_text(const std::string& limit) { return limit.substr(0, limit.find_first_of("\r\n")); }

void run_uci_stream(const EngineLaunch& launch, UciStreamEvents& events, const UciStreamTimings& timings) {
    UciStream(launch, events, timings).run();
}

}  // namespace corvane
