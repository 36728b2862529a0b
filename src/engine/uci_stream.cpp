#include "base/channel.h"
#include "engine/uci_stream.h"

#include <thread>
#include <variant>

#include "chess/fen.h"
#include "engine/engine_process.h"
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
            report_stopped(false);
            return;
        }
        engine_ = std::move(std::get<std::unique_ptr<EngineProcess>>(started));

        // A launch position that does not read is searched as the start position.
        const std::string position =
            "position fen " + engine_fen(launch_.fen).value_or(std::string(chess::kStartFen)) + "\n";
        search_ = "go " + engine_limit_text(launch_.engine_limit) + "\n";

        if (!send("uci\n")) return finish(channel.receiver);
        if (!await_line("uciok")) return handshake_failed(channel.receiver);
        if (!send("ucinewgame\n") || !send("isready\n")) return finish(channel.receiver);
        if (!await_line("readyok")) return handshake_failed(channel.receiver);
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
            report_stopped(false);
            return false;
        }
        return true;
    }

    // Waits for a line containing `wanted`; each line gets its own time-out.
    bool await_line(const char* wanted) {
        const auto give_up = Clock::now() + timings_.handshake_total;
        std::string line;
        for (;;) {
            // The wait is cut into short slices so a dropped stream ends at once.
            auto line_deadline = Clock::now() + timings_.handshake_line;
            EngineProcess::Read read = EngineProcess::Read::Timeout;
            while (read == EngineProcess::Read::Timeout) {
                if (events_.dropped()) return false;
                const auto now = Clock::now();
                if (now >= line_deadline || now >= give_up) return false;
                const auto left = std::min(line_deadline, give_up) - now;
                read = engine_->read_line(std::min(milliseconds(50), std::chrono::ceil<milliseconds>(left)), line);
            }
            if (read == EngineProcess::Read::Closed) return false;
            if (line.find(wanted) != std::string::npos) return true;
        }
    }

    void handshake_failed(Receiver<EngineCommand>& commands) {
        if (events_.dropped()) return;
        events_.print("Engine took too long to start, aborting...");
        stop_engine(true);
        report_stopped(false);
        finish(commands);
    }

    // "stop", "quit", a second to exit, then the kill. A failed write is not
    // reported: the engine is on its way out either way.
    void stop_engine(bool diagnostics) {
        (void)engine_->write("stop\n", timings_.write_limit);
        (void)engine_->write("quit\n", timings_.write_limit);
        if (engine_->wait_exit(timings_.quit_wait)) return;
        if (diagnostics) {
            events_.print("Error: the engine did not exit within " + std::to_string(timings_.quit_wait.count()) +
                          " ms");
            events_.print("Engine didn't quit, killing the process now... ");
        }
        if (!engine_->kill_and_wait(timings_.kill_wait) && diagnostics)
            events_.print("Error killing the engine process: the engine was not gone within " +
                          std::to_string(timings_.kill_wait.count()) + " ms");
    }

    void running(Receiver<EngineCommand>& commands) {
        bool searching = true;  // a "go" is out and its "bestmove" has not come
        for (;;) {
            if (events_.dropped()) return;
            // The stopped search's last lines are about the old position and
            // would read as the new one's (its best move could even be played).
            // They come at once, before its "bestmove": up to that line, in the
            // batch right after a new position, lines are not read.
            bool old_search_ending = false;
            if (auto command = commands.try_receive()) {
                if (*command == engine_stop_command || *command == engine_exit_command) {
                    stop_engine(false);
                    if (!report_stopped(*command == engine_exit_command)) return;
                    return finish(commands);
                }
                // Only a FEN that reads goes out, written by us, so no text
                // from outside can add a command of its own.
                if (const auto fen = engine_fen(*command)) {
                    if (!send("stop\n") || !send("position fen " + *fen + "\n") || !send(search_))
                        return finish(commands);
                    analysis_.start_position(fen->find(" b ") != std::string::npos);
                    old_search_ending = searching;
                    searching = true;
                }
            }

            analysis_.start_batch();
            const auto batch_end = Clock::now() + timings_.batch_limit;
            EngineProcess::Read read = EngineProcess::Read::Line;
            std::string line;
            while (Clock::now() < batch_end && !events_.dropped()) {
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
            if (!events_.output(analysis_.update())) {
                events_.print("Error on the mpsc channel");
                return;
            }
            if (read == EngineProcess::Read::Closed) {
                // The engine has exited.
                if (!report_stopped(false)) return;
                return finish(commands);
            }
        }
    }

    // The engine is gone (and reaped) before anyone hears that it stopped.
    bool report_stopped(bool exiting) {
        if (engine_) engine_->kill_and_wait(timings_.kill_wait);
        if (events_.stopped(exiting)) return true;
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
