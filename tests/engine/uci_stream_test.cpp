// The engine stream against a scripted fake engine (failure paths, with short
// time-outs) and against the real Stockfish.
#include <gtest/gtest.h>
#include "support/board_app.h"
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "base/channel.h"
#include "board/notation.h"
#include "chess/fen.h"
#include "engine/uci_info.h"
#include "io/engine/uci_stream.h"
#include "support/fake_engine_launcher.h"
#include "support/temp_home.h"
#include "update/board/engine_control.h"
#include "update/board/game_navigation.h"
#include "update/engine/engine_update.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;

// The start position and the position after 1. e4, which is Black to move, used as the texts sent
// to the stream.
const std::string kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const std::string kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";

// Records what the stream reports; the test drops the stream by setting `drop`.
class Recorder : public UciStreamEvents {
public:
    // Stores the command sender so the test can push texts through it later, and wakes any waiter.
    bool ready(const EngineSender& commands) override {
        std::lock_guard lock(mutex_);
        sender_ = commands;
        events_.push_back("ready");
        changed_.notify_all();
        return true;
    }
    // output_count_ counts every report, including empty pause reports, so waits can require a
    // given number of new outputs.
    bool output(const EngineUpdate& update) override {
        std::lock_guard lock(mutex_);
        updates_.push_back(update);
        ++output_count_;
        changed_.notify_all();
        return true;
    }
    // Each stop adds one event, "stopped" or "stopped exiting", and one failure entry, so tests
    // can check that a stop is reported exactly once.
    bool stopped(bool exiting, const std::optional<EngineFailure>& failure) override {
        std::lock_guard lock(mutex_);
        events_.push_back(exiting ? "stopped exiting" : "stopped");
        failures_.push_back(failure);
        changed_.notify_all();
        return true;
    }
    void print(const std::string& line) override {
        std::lock_guard lock(mutex_);
        printed_.push_back(line);
    }
    // Read by the stream from its own thread; drop is atomic because the test thread sets it.
    [[nodiscard]] bool dropped() const override { return drop; }

    // Waits (at most `limit`) until `done` holds of the recorder.
    template <typename F>
    bool wait(F done, std::chrono::milliseconds limit = 20s) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return done(*this); });
    }
    std::vector<std::string> events() {
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::vector<std::string> printed() {
        std::lock_guard lock(mutex_);
        return printed_;
    }
    std::vector<EngineUpdate> updates() {
        std::lock_guard lock(mutex_);
        return updates_;
    }
    EngineSender sender() {
        std::lock_guard lock(mutex_);
        return sender_;
    }
    std::vector<std::optional<EngineFailure>> failures() {
        std::lock_guard lock(mutex_);
        return failures_;
    }

    // Setting this from the test thread is the only way a test ends the stream.
    std::atomic<bool> drop = false;
    // Read under the lock inside `wait`.
    std::vector<std::string> events_;
    std::vector<EngineUpdate> updates_;
    std::vector<std::optional<EngineFailure>> failures_;
    std::size_t output_count_ = 0;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> printed_;
    EngineSender sender_;
};

// Reads events_ without locking, so it must only be called from a wait predicate, where the lock
// is already held.
bool has_event(const Recorder& r, const std::string& event) {
    return std::find(r.events_.begin(), r.events_.end(), event) != r.events_.end();
}

// Runs the stream on its own thread; dropping the run drops the stream.
class StreamRun {
public:
    // The thread starts in the constructor body, after recorder, launch_ and timings_ are built,
    // so the stream never sees unbuilt members.
    StreamRun(EngineLaunch launch, UciStreamTimings timings) : launch_(std::move(launch)), timings_(timings) {
        thread_ = std::thread([this] { run_uci_stream(launch_, recorder, timings_); });
    }
    // Dropping and joining here keeps the stream thread from outliving the recorder it writes
    // into.
    ~StreamRun() { drop_and_join(); }
    // The joinable check makes a second call, from the destructor after an explicit call, do
    // nothing.
    void drop_and_join() {
        recorder.drop = true;
        if (thread_.joinable()) thread_.join();
    }
    Recorder recorder;

private:
    EngineLaunch launch_;
    UciStreamTimings timings_;
    std::thread thread_;
};

// Short limits keep failure tests quick; quit_wait of 200 ms is the figure quoted in the "did not
// exit" message checked below.
UciStreamTimings fast_timings() {
    UciStreamTimings t;
    t.handshake_line = 2s;
    t.handshake_total = 5s;
    t.quit_wait = 200ms;
    t.kill_wait = 500ms;
    t.batch_limit = 300ms;
    return t;
}

// True while a process with this id exists (a zombie counts).
bool process_exists(pid_t pid) { return ::kill(pid, 0) == 0; }

class FakeEngine : public ::testing::Test {
protected:
    // A launcher script passing `options` to the fake engine, which logs to `log()`.
    std::string engine(const std::string& options) {
        // Each call writes a new numbered script, so several engines in one test never overwrite
        // each other's launcher.
        return testing::write_fake_engine_launcher(home_.work() / ("engine" + std::to_string(++scripts_) + ".sh"),
                                                   CORVANE_FAKE_ENGINE, log(), options);
    }
    std::filesystem::path log() const { return home_.work() / "engine.log"; }
    // Skips the log's "pid N" record so that only the commands the engine received remain.
    std::vector<std::string> received() const {
        std::ifstream in(log());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("pid ", 0) != 0) lines.push_back(line);
        return lines;
    }
    // Reads the log's first two words, "pid" and the number; returns -1 if the log is not there
    // yet.
    pid_t engine_pid() const {
        std::ifstream in(log());
        std::string word;
        pid_t pid = -1;
        in >> word >> pid;
        return pid;
    }
    // Waits for the engine's log to hold `count` received lines.
    bool received_at_least(std::size_t count) const {
        // Polls for about four seconds (400 × 10 ms) before giving up.
        for (int i = 0; i < 400; ++i) {
            if (received().size() >= count) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    testing::TempHome home_;
    int scripts_ = 0;
};

TEST_F(FakeEngine, HandshakeThenSearchThenOneBatchPerPause) {
    StreamRun run({engine("--info 'info depth 3 multipv 1 score cp 25 pv e2e4 e7e5' "
                          "--info 'info depth 3 multipv 2 score cp 10 pv d2d4'"),
                   "depth 3", kStart, 0},
                  fast_timings());
    auto& r = run.recorder;
    auto evaluated = [](const Recorder& s) {
        return std::any_of(s.updates_.begin(), s.updates_.end(), [](const auto& u) { return u.score.has_value(); });
    };
    ASSERT_TRUE(r.wait(evaluated));
    EXPECT_EQ(r.events(), std::vector<std::string>{"ready"});
    // The handshake order the stream must keep: identify, new game, sync, analysis mode, three
    // lines, then the first position and search.
    EXPECT_EQ(received(),
              (std::vector<std::string>{"uci", "ucinewgame", "isready", "setoption name UCI_AnalyseMode value true",
                                        "setoption name MultiPV value 3", "position fen " + kStart, "go depth 3"}));
    const auto updates = r.updates();
    EXPECT_EQ(*std::find_if(updates.begin(), updates.end(), [](const auto& u) { return u.score.has_value(); }),
              (EngineUpdate{EngineScore{false, 25}, "e2e4", {"0.25 | e2e4 e7e5", "0.10 | d2d4", ""}, kStart}));
    // An idle engine still gets a report at every pause, with the lines kept.
    const std::size_t seen = updates.size();
    // Two more outputs past the scored one can only come from pause reports (batch_limit 300 ms),
    // which keep the lines but carry no score or move.
    ASSERT_TRUE(r.wait([seen](const Recorder& s) { return s.output_count_ >= seen + 2; }));
    EXPECT_EQ(r.updates().back(),
              (EngineUpdate{std::nullopt, std::nullopt, {"0.25 | e2e4 e7e5", "0.10 | d2d4", ""}, kStart}));
    EXPECT_TRUE(r.printed().empty());
}

TEST_F(FakeEngine, PositionCommandsRestartTheSearchAndOddTextsAreNotSent) {
    StreamRun run({engine(""), "depth 3", kStart, 0}, fast_timings());
    auto& r = run.recorder;
    ASSERT_TRUE(r.wait([](const Recorder& s) { return has_event(s, "ready"); }));
    // Only exact STOP and EXIT stop the engine; other texts are positions,
    // and those that do not read are not passed on.
    for (const char* text : {"stop", "Stop ", "EXIT\n", "startpos\nquit"}) ASSERT_TRUE(r.sender().send(text));
    ASSERT_TRUE(r.sender().send(kAfterE4));
    ASSERT_TRUE(received_at_least(10));
    const auto lines = received();
    // The first seven received lines are the handshake and first search; the only new commands
    // come from kAfterE4: stop, position and go.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.end()),
              (std::vector<std::string>{"stop", "position fen " + kAfterE4, "go depth 3"}));
    EXPECT_TRUE(r.events() == std::vector<std::string>{"ready"});
}

TEST_F(FakeEngine, TheStoppedSearchsLastWordsAreNotTakenForTheNewPosition) {
    // When stopped, this engine answers with a deep a2a3 line, which belongs to the old position
    // and must not appear in reports for the new one.
    StreamRun run({engine("--info 'info depth 1 multipv 1 score cp 20 pv e7e5' "
                          "--answer-stop 'info depth 30 multipv 2 score cp 90 pv a2a3 a7a6'"),
                   "depth 3", kStart, 0},
                  fast_timings());
    auto& r = run.recorder;
    auto reported = [](const char* move) {
        return [move](const Recorder& s) {
            return std::any_of(s.updates_.begin(), s.updates_.end(),
                               [&](const auto& u) { return u.best_move == move; });
        };
    };
    ASSERT_TRUE(r.wait(reported("e7e5")));
    const std::size_t before = r.updates().size();
    ASSERT_TRUE(r.sender().send(kAfterE4));
    ASSERT_TRUE(r.wait([before](const Recorder& s) {
        // Only reports after the new position was sent are searched; the long cast turns the count
        // into an iterator offset.
        return std::any_of(s.updates_.begin() + long(before), s.updates_.end(),
                           [](const auto& u) { return u.best_move == "e7e5"; });
    }));
    const auto updates = r.updates();
    for (std::size_t i = before; i < updates.size(); ++i) {
        EXPECT_NE(updates[i].best_move, "a2a3");
        for (const auto& line : updates[i].lines) EXPECT_EQ(line.find("a2a3"), std::string::npos) << line;
    }
}

TEST_F(FakeEngine, StopAndExitEndTheEngineAndReportHowItEnded) {
    struct Case {
        const char* command;
        const char* options;
        const char* event;
    };
    // The third case ignores "quit", so the stream has to kill it; all three must end with "stop"
    // then "quit" in the log.
    for (const Case& c : {Case{"STOP", "", "stopped"}, Case{"EXIT", "", "stopped exiting"},
                          Case{"EXIT", "--ignore-quit", "stopped exiting"}}) {
        // The log is removed so that engine_pid reads this case's engine, not the previous one.
        std::filesystem::remove(log());
        StreamRun run({engine(c.options), "depth 3", kStart, 0}, fast_timings());
        auto& r = run.recorder;
        ASSERT_TRUE(r.wait([](const Recorder& s) { return has_event(s, "ready"); })) << c.options;
        const pid_t pid = engine_pid();
        const EngineSender commands = r.sender();
        ASSERT_TRUE(commands.send(c.command));
        ASSERT_TRUE(r.wait([&](const Recorder& s) { return has_event(s, c.event); })) << c.command << c.options;
        EXPECT_FALSE(process_exists(pid)) << "the engine is gone and reaped";
        const auto lines = received();
        EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), (std::vector<std::string>{"stop", "quit"}));
        // Stopped for good: no more reports, no more commands taken.
        const auto outputs = r.updates().size();
        std::this_thread::sleep_for(150ms);
        EXPECT_EQ(r.updates().size(), outputs);
        // After a stop the queue is closed, so a further send fails.
        EXPECT_FALSE(commands.send(kStart));
        EXPECT_TRUE(r.printed().empty()) << "a stop asked for prints nothing";
    }
}

TEST_F(FakeEngine, AnEngineThatNeverSaysUciokIsStoppedWithItsDiagnostics) {
    {
        // This engine obeys "quit"; the wait ends as soon as it has exited, so
        // a long one only keeps a loaded machine from reading it as stuck.
        auto timings = fast_timings();
        timings.handshake_line = 300ms;
        timings.quit_wait = 10s;
        StreamRun run({engine("--no-uciok"), "depth 3", kStart, 0}, timings);
        ASSERT_TRUE(run.recorder.wait([](const Recorder& s) { return has_event(s, "stopped"); }));
        EXPECT_EQ(run.recorder.printed(), std::vector<std::string>{"Engine took too long to start, aborting..."});
        EXPECT_FALSE(process_exists(engine_pid()));
    }
    std::filesystem::remove(log());
    auto timings = fast_timings();
    timings.handshake_line = 300ms;
    // This engine ignores quit: after the 200 ms quit_wait the stream prints the timeout and kills
    // it, giving three messages.
    StreamRun run({engine("--no-uciok --ignore-quit"), "depth 3", kStart, 0}, timings);
    ASSERT_TRUE(run.recorder.wait([](const Recorder& s) { return has_event(s, "stopped"); }));
    EXPECT_EQ(run.recorder.printed(), (std::vector<std::string>{"Engine took too long to start, aborting...",
                                                                "Error: the engine did not exit within 200 ms",
                                                                "Engine didn't quit, killing the process now... "}));
    EXPECT_FALSE(process_exists(engine_pid()));
    EXPECT_EQ(run.recorder.events(), std::vector<std::string>{"stopped"});
}

TEST_F(FakeEngine, TheHandshakeTimeOutIsPerLine) {
    // Three lines 800 ms apart: longer than the 2 s per line in all, never
    // silent for 2 s (the margin holds a slow start on a loaded machine).
    auto timings = fast_timings();
    timings.handshake_line = 2s;
    StreamRun run({engine("--chatter 3:800"), "depth 3", kStart, 0}, timings);
    ASSERT_TRUE(run.recorder.wait([](const Recorder& s) { return has_event(s, "ready"); }));
    EXPECT_TRUE(run.recorder.printed().empty());
}

TEST_F(FakeEngine, AnEngineThatDiesIsReportedOnceAndReaped) {
    // The engine exits on "go", so the stream first reports ready and then a single stop.
    StreamRun run({engine("--crash-on-go"), "depth 3", kStart, 0}, fast_timings());
    auto& r = run.recorder;
    ASSERT_TRUE(r.wait([](const Recorder& s) { return has_event(s, "stopped"); }));
    EXPECT_EQ(r.events(), (std::vector<std::string>{"ready", "stopped"}));
    EXPECT_FALSE(process_exists(engine_pid()));
    const auto outputs = r.updates().size();
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(r.updates().size(), outputs) << "no empty reports after the engine died";
}

TEST_F(FakeEngine, AnEngineThatStopsReadingFailsTheNextWriteWithoutHarm) {
    // The write meets a closed pipe: without care, SIGPIPE would end this program.
    StreamRun run({engine("--deaf-on-go"), "depth 3", kStart, 0}, fast_timings());
    auto& r = run.recorder;
    ASSERT_TRUE(r.wait([](const Recorder& s) { return has_event(s, "ready"); }));
    // Waits until the first "go" has reached the engine, so the next write is sure to meet the
    // closed pipe.
    ASSERT_TRUE(received_at_least(7));
    ASSERT_TRUE(r.sender().send(kAfterE4));
    ASSERT_TRUE(r.wait([](const Recorder& s) { return has_event(s, "stopped"); }));
    EXPECT_EQ(r.printed(), std::vector<std::string>{"Error communicating with engine: Broken pipe"});
    EXPECT_FALSE(process_exists(engine_pid()));
}

TEST_F(FakeEngine, AFloodingEngineStillObeysStop) {
    StreamRun run({engine("--flood"), "depth 3", kStart, 0}, fast_timings());
    auto& r = run.recorder;
    ASSERT_TRUE(r.wait([](const Recorder& s) { return !s.updates_.empty(); }));
    EXPECT_EQ(r.updates().front().best_move, "e2e4");
    ASSERT_TRUE(r.sender().send("STOP"));
    // The engine floods output, yet STOP must still be read between lines; 10 s allows for the
    // backlog.
    ASSERT_TRUE(r.wait([](const Recorder& s) { return has_event(s, "stopped"); }, 10s));
    EXPECT_FALSE(process_exists(engine_pid()));
}

TEST_F(FakeEngine, DroppingTheStreamKillsTheEngineAndClosesTheQueue) {
    // The second engine never sends uciok and ignores quit, so the drop arrives mid-handshake and
    // must kill the engine rather than wait.
    for (const char* options : {"", "--no-uciok --ignore-quit"}) {
        std::filesystem::remove(log());
        auto timings = fast_timings();
        // The long handshake limit makes sure the drop, not a time-out, ends the second case.
        timings.handshake_line = 30s;  // dropped while waiting
        StreamRun run({engine(options), "depth 3", kStart, 0}, timings);
        ASSERT_TRUE(received_at_least(1)) << options;
        const pid_t pid = engine_pid();
        // Only the first engine gets through the handshake, so only it can be waited on for ready.
        if (std::string(options).empty()) {
            ASSERT_TRUE(run.recorder.wait([](const Recorder& s) { return has_event(s, "ready"); }));
        }
        const EngineSender commands = run.recorder.sender();
        const auto before = std::chrono::steady_clock::now();
        run.drop_and_join();
        // Dropping must finish within 2 s even while the stream waits on the 30 s handshake.
        EXPECT_LT(std::chrono::steady_clock::now() - before, 2s) << options;
        EXPECT_FALSE(process_exists(pid)) << options;
        EXPECT_FALSE(commands.send(kStart));
    }
}

TEST_F(FakeEngine, AnEngineThatCannotStartIsReported) {
    StreamRun run({(home_.work() / "missing-engine").string(), "depth 3", kStart, 0}, fast_timings());
    ASSERT_TRUE(run.recorder.wait([](const Recorder& s) { return has_event(s, "stopped"); }));
    EXPECT_EQ(run.recorder.printed(), std::vector<std::string>{"Failed to start engine: No such file or directory"});
    EXPECT_EQ(run.recorder.events(), std::vector<std::string>{"stopped"});
}

TEST_F(FakeEngine, AnEngineThatStopsUnaskedSaysWhy) {
    const auto not_executable = home_.work() / "not-executable";
    std::ofstream(not_executable) << "#!/bin/sh\n";
    struct Case {
        std::string path;
        EngineFailure failure;
    };
    // One case per kind of ending: a missing or non-executable file cannot start, /bin/true exits
    // at once, a silent engine has no handshake, an exit on go gives its code, and an abort gives
    // signal 6.
    const Case cases[] = {
        {(home_.work() / "missing-engine").string(), {EngineFailureKind::CannotStart, "No such file or directory"}},
        {not_executable.string(), {EngineFailureKind::CannotStart, "Permission denied"}},
        {"/bin/true", {EngineFailureKind::Exited, "exit code 0"}},
        {engine("--no-uciok"), {EngineFailureKind::NoHandshake, ""}},
        {engine("--crash-on-go"), {EngineFailureKind::Exited, "exit code 3"}},
        {engine("--abort-on-go"), {EngineFailureKind::Crashed, "signal 6 (Aborted)"}},
    };
    for (const Case& c : cases) {
        // Only the engine that never answers waits out its handshake: the
        // others keep the full allowance, as a loaded machine may start them slowly.
        auto timings = fast_timings();
        // Only the no-handshake case shortens handshake_line; the others keep 2 s so that slow
        // starts are not misread.
        if (c.failure.kind == EngineFailureKind::NoHandshake) timings.handshake_line = 300ms;
        StreamRun run({c.path, "depth 3", kStart, 0}, timings);
        ASSERT_TRUE(run.recorder.wait([](const Recorder& s) { return has_event(s, "stopped"); })) << c.path;
        EXPECT_EQ(run.recorder.failures(), std::vector<std::optional<EngineFailure>>{c.failure}) << c.path;
    }
}

TEST_F(FakeEngine, EveryReportNamesThePositionItIsAbout) {
    // A stopped search ends with its "bestmove", as real engines do.
    StreamRun run({engine("--info 'info depth 1 multipv 1 score cp 20 pv e7e5' --answer-stop 'info depth 1'"),
                   "depth 3", kStart, 0},
                  fast_timings());
    auto& r = run.recorder;
    ASSERT_TRUE(r.wait([](const Recorder& s) { return !s.updates_.empty(); }));
    // Each report carries the FEN it is about, so the board can ignore reports for a position it
    // has left.
    EXPECT_EQ(r.updates().front().fen, kStart);
    ASSERT_TRUE(r.sender().send(kAfterE4));
    ASSERT_TRUE(r.wait([](const Recorder& s) {
        // The answer-stop line has no pv, so e7e5 as best move can only come from the search of
        // kAfterE4.
        return s.updates_.back().fen != kStart && s.updates_.back().best_move == "e7e5";
    }));
    const auto updates = r.updates();
    // The stream names positions in engine_fen form, so the expected value goes through the same
    // function.
    const std::string sent = *engine_fen(kAfterE4);  // as it went out, in our own FEN
    EXPECT_EQ(updates.back().fen, sent);
    // The reports switch over once and for all.
    const auto first_new = std::find_if(updates.begin(), updates.end(), [](const auto& u) { return u.fen != kStart; });
    // Once a report names the new position, every later one does too, with no stray report about
    // kStart.
    EXPECT_TRUE(std::all_of(first_new, updates.end(), [&](const auto& u) { return u.fen == sent; }));
}

TEST_F(FakeEngine, AnEngineThatNeverFallsSilentStillObeysExitAtOnce) {
    // A batch that only a pause would end must not hold up the close.
    auto timings = fast_timings();
    // With a 60 s batch limit a batch never ends on its own, so EXIT must be acted on without
    // waiting for a pause.
    timings.batch_limit = 60s;
    StreamRun run({engine("--flood"), "depth 3", kStart, 0}, timings);
    auto& r = run.recorder;
    ASSERT_TRUE(r.wait([](const Recorder& s) { return has_event(s, "ready"); }));
    ASSERT_TRUE(received_at_least(7));  // the search runs and floods
    ASSERT_TRUE(r.sender().send("EXIT"));
    ASSERT_TRUE(r.wait([](const Recorder& s) { return has_event(s, "stopped exiting"); }, 10s));
    EXPECT_FALSE(process_exists(engine_pid()));
}

TEST_F(FakeEngine, AMoveMadeWhileTheEngineStartsIsSearchedOnceItIsReady) {
    const std::string path =
        engine("--slow-ready 3000 --info 'info depth 1 multipv 1 score cp 20 pv e7e5' --answer-stop 'info depth 1'");
    // The fake environment declares the launcher script as an existing executable, so the app
    // accepts it as the engine path.
    auto environment = std::make_shared<testing::FakeEnvironment>();
    environment->files.insert(path);
    environment->executables.insert(path);
    testing::SourceTranslations translations;
    App app = testing::boot_state_app(environment);
    app.board_mode = BoardMode::Analysis;
    app.engine.engine_launch.engine_path = path;
    // An earlier run, stopped: its queue is closed for good.
    auto earlier = make_channel<EngineCommand>(stream_channel_capacity);
    app.engine.engine_sender = earlier.sender;
    app.engine.engine_stopped = false;
    (void)app.update(msg::EngineStopped{false});
    earlier.receiver.close();

    (void)app.update(msg::EngineRestartRequested{});
    ASSERT_FALSE(app.engine.engine_stopped);
    auto timings = fast_timings();
    // The engine delays "readyok" by 3000 ms, and 7 s covers that delay.
    timings.handshake_line = 7s;  // the engine's own wait for "readyok"
    StreamRun run(app.engine.engine_launch, timings);
    auto& r = run.recorder;
    // 1. e4 while the engine starts: there is no queue to send it to yet.
    push_move(app, *read_move_text(app.game.board, "e4"), "e4", 0.0f);
    // A move made while the engine starts has no queue to go to, so nothing is sent yet.
    EXPECT_EQ(send_position_to_engine(app), Task::none());

    ASSERT_TRUE(r.wait([](const Recorder& s) { return has_event(s, "ready"); }));
    const std::string shown = normalize_fen(chess::to_fen(app.game.board));
    const EngineSender queue = r.sender();
    // EngineReady must reply with the board's current position; the test then sends it itself,
    // since no effect runner is running here.
    EXPECT_EQ(app.update(msg::EngineReady{queue}), Task::of(effect::SendToEngine{queue, shown}));
    ASSERT_TRUE(queue.send(shown));

    // The reports about the start position never reach the board after 1. e4.
    ASSERT_TRUE(r.wait([](const Recorder& s) {
        return !s.updates_.empty() && s.updates_.back().fen != kStart && s.updates_.back().best_move == "e7e5";
    }));
    // Reports still about kStart must leave the board's lines empty, because the board is already
    // at 1. e4.
    for (const EngineUpdate& update : r.updates()) {
        (void)app.update(msg::EngineOutput{update});
        if (update.fen == kStart) {
            EXPECT_TRUE(app.engine.analysis.pv_lines.empty());
        }
    }
    EXPECT_EQ(app.engine.analysis.best_move, "e7e5");
    // The engine's cp 20 is for Black to move, so from White's side the line reads -0.20.
    EXPECT_EQ(app.engine.analysis.pv_lines.at(0), "-0.20 | e7e5");  // from White's side
}

// The real engine: three principal lines, a new position mid-search, the end.
TEST(Stockfish, AnalysesFollowsANewPositionAndStops) {
    const std::string stockfish = "/usr/games/stockfish";
    ASSERT_TRUE(std::filesystem::exists(stockfish));
    StreamRun run({stockfish, "depth 10", kStart, 0}, UciStreamTimings{});
    auto& r = run.recorder;
    auto three_lines = [](const Recorder& s) {
        if (s.updates_.empty()) return false;
        const auto& lines = s.updates_.back().lines;
        return lines.size() == 3 && !lines[0].empty() && !lines[1].empty() && !lines[2].empty();
    };
    ASSERT_TRUE(r.wait(three_lines));
    std::vector<EngineUpdate> updates = r.updates();
    const auto with_eval =
        std::find_if(updates.rbegin(), updates.rend(), [](const auto& u) { return u.score.has_value(); });
    ASSERT_NE(with_eval, updates.rend());
    ASSERT_TRUE(with_eval->best_move);
    EXPECT_EQ(with_eval->best_move->size(), 4u);
    // Each line begins with the score text followed by " | ", so the bar sits at exactly the
    // length of the score text.
    EXPECT_EQ(updates.back().lines[0].find(" | "), score_text(*with_eval->score).size());

    // Black to move after 1. e4: the first line starts with a Black move.
    ASSERT_TRUE(r.sender().send(kAfterE4));
    const std::size_t before = r.updates().size();
    auto black_lines = [before](const Recorder& s) {
        for (std::size_t i = before; i < s.updates_.size(); ++i) {
            const std::string& line = s.updates_[i].lines.at(0);
            const std::size_t bar = line.find("| ");
            // After "| " come the file and then the rank of the first move's start square; a rank
            // of 7 or 8 means a Black move, and bar + 6 ensures all four move characters are
            // present.
            if (bar != std::string::npos && line.size() >= bar + 6 && (line[bar + 3] == '7' || line[bar + 3] == '8'))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(r.wait(black_lines));
    ASSERT_TRUE(r.sender().send("EXIT"));
    ASSERT_TRUE(r.wait([](const Recorder& s) { return has_event(s, "stopped exiting"); }));
    EXPECT_TRUE(r.printed().empty());
}

TEST(Stockfish, DroppingTheStreamKillsIt) {
    // An infinite search never ends on its own, so only the drop can stop the engine.
    StreamRun run({"/usr/games/stockfish", "infinite", kStart, 0}, UciStreamTimings{});
    ASSERT_TRUE(run.recorder.wait([](const Recorder& s) { return !s.updates_.empty(); }));
    std::vector<pid_t> children;
    // On Linux each thread's /proc children file lists the processes it started; the stream
    // thread's list holds the engine.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream in(task.path() / "children");
        for (pid_t pid; in >> pid;) children.push_back(pid);
    }
    ASSERT_FALSE(children.empty());
    run.drop_and_join();
    // After the drop, every child must be gone and reaped, since a zombie would still pass the
    // signal-0 check.
    for (pid_t pid : children) EXPECT_FALSE(process_exists(pid)) << pid;
}

}  // namespace
}  // namespace corvane
