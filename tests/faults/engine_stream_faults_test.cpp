// The engine stream with programs that are not well-behaved UCI engines: each
// ends the stream, or is reported, in bounded time and memory, and its
// failure reaches the window's notice.

#include <gtest/gtest.h>
#include "support/board_app.h"
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/channel.h"
#include "io/engine/uci_stream.h"
#include "support/temp_home.h"
#include "effects/engine_stream.h"
#include "update/engine/engine_update.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;

const std::string kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The first answer of the stream: ready, or stopped with its failure.
class FirstAnswer : public UciStreamEvents {
public:
    bool ready(const EngineSender&) override { return answer("ready", std::nullopt); }
    bool output(const EngineUpdate&) override { return true; }
    bool stopped(bool, const std::optional<EngineFailure>& failure) override { return answer("stopped", failure); }
    void print(const std::string&) override {}
    [[nodiscard]] bool dropped() const override { return drop; }

    // The answer, or nothing when none came within `limit`.
    std::optional<std::pair<std::string, std::optional<EngineFailure>>> wait(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, limit, [this] { return !kind_.empty(); });
        if (kind_.empty()) return std::nullopt;
        return std::pair{kind_, failure_};
    }

    std::atomic<bool> drop = false;

private:
    bool answer(const std::string& kind, const std::optional<EngineFailure>& failure) {
        std::lock_guard lock(mutex_);
        if (kind_.empty()) kind_ = kind, failure_ = failure;
        changed_.notify_all();
        return true;
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string kind_;
    std::optional<EngineFailure> failure_;
};

// The resident memory this process has used at its peak, in bytes.
std::size_t peak_resident_bytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
    return 0;
}

class EngineStreamFaults : public ::testing::Test {
protected:
    std::string script(const std::string& body) {
        const auto path = home_.work() / ("engine" + std::to_string(++scripts_) + ".sh");
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
        return path.string();
    }
    testing::TempHome home_;
    int scripts_ = 0;
};

TEST_F(EngineStreamFaults, EachBadEngineEndsInBoundedTimeAndTheWindowSaysWhy) {
    const std::string huge_line = "head -c 134217728 /dev/zero | tr '\\0' x; echo; ";
    const struct Case {
        const char* rule;
        std::string engine;
        std::optional<EngineFailureKind> failure;  // nothing: the handshake succeeds
        std::chrono::milliseconds handshake_total = 2s;
        std::chrono::milliseconds handshake_line = 1s;
    } cases[] = {
        {"not an engine: echoes what it is sent", "/bin/cat", EngineFailureKind::NoHandshake},
        {"never answers uciok", script("exec sleep 30"), EngineFailureKind::NoHandshake},
        {"exits at once", "/bin/true", EngineFailureKind::Exited},
        {"floods its output and never answers", "/usr/bin/yes", EngineFailureKind::NoHandshake},
        {"one 128 MiB line, then no answer", script(huge_line + "exec sleep 30"), EngineFailureKind::NoHandshake},
        // Time enough for the line and the engine's start on a busy machine.
        {"one 128 MiB line, then a real engine", script(huge_line + "exec /usr/games/stockfish"), std::nullopt, 30s,
         10s},
        {"no such program", (home_.work() / "missing-engine").string(), EngineFailureKind::CannotStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        UciStreamTimings timings;
        timings.handshake_line = c.handshake_line;
        timings.handshake_total = c.handshake_total;
        timings.quit_wait = 200ms;
        timings.kill_wait = 500ms;
        const std::size_t peak_before = peak_resident_bytes();
        FirstAnswer events;
        const EngineLaunch launch{c.engine, "depth 1", kStart, 0};
        auto stream = std::async(std::launch::async, [&] { run_uci_stream(launch, events, timings); });
        const auto answer = events.wait(c.handshake_total + 10s);
        events.drop = true;
        const bool ended = stream.wait_for(5s) == std::future_status::ready;
        stream.wait();
        EXPECT_TRUE(ended) << "the dropped stream did not end";
        ASSERT_TRUE(answer.has_value()) << "no answer in time";
        EXPECT_LT(peak_resident_bytes() - peak_before, std::size_t(32) << 20) << "the output was held in memory";
        if (!c.failure) {
            EXPECT_EQ(answer->first, "ready");
            continue;
        }
        EXPECT_EQ(answer->first, "stopped");
        ASSERT_TRUE(answer->second.has_value());
        EXPECT_EQ(answer->second->kind, *c.failure);

        // The window names the failure.
        const testing::SourceTranslations translations;
        App app = testing::boot_state_app();
        app.engine.engine_stopped = false;
        (void)app.update(msg::EngineStopped{false, answer->second});
        EXPECT_TRUE(app.notice.failure);
        EXPECT_EQ(app.notice.subject, "engine");
        EXPECT_FALSE(app.notice.text.empty());
    }
}

// The stream as the runtime runs it: an engine that exits at once is told to
// the runtime as EngineStopped with its failure, and the stream then ends
// when it is dropped.
TEST_F(EngineStreamFaults, AnEngineThatExitsAtOnceReachesTheRuntimeAsAFailure) {
    auto channel = make_channel<Message>(16);
    auto stream = std::async(std::launch::async, [&] {
        run_engine_stream(EngineLaunch{"/bin/true", "depth 1", kStart, 0}, channel.sender);
    });
    const auto message = channel.receiver.receive_for(10s);
    channel.receiver.close();
    EXPECT_EQ(stream.wait_for(5s), std::future_status::ready) << "the dropped stream did not end";
    stream.wait();
    ASSERT_TRUE(message.has_value());
    const auto* stopped = std::get_if<msg::EngineStopped>(&message->variant());
    ASSERT_NE(stopped, nullptr);
    EXPECT_FALSE(stopped->exiting);
    ASSERT_TRUE(stopped->failure.has_value());
    EXPECT_EQ(stopped->failure->kind, EngineFailureKind::Exited);
}

}  // namespace
}  // namespace corvane
