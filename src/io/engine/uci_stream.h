#pragma once
// The UCI conversation of the analysis stream: start the engine, shake hands,
// search the first position, hand over the command queue, then report the
// analysis in batches (one at every pause of the engine's output) and obey
// one command between batches until told to stop or dropped.

#include <chrono>
#include <string>

#include "engine/engine_types.h"

namespace corvane {

// Every wait of the stream, so tests can shorten them.
struct UciStreamTimings {
    std::chrono::milliseconds handshake_line{7000};    // silence allowed before each handshake line
    std::chrono::milliseconds handshake_total{60000};  // a chatty engine that never says "uciok"
    std::chrono::milliseconds batch_silence{50};       // a pause this long ends a batch
    std::chrono::milliseconds batch_limit{1000};       // an engine that never pauses still gets its commands
    std::chrono::milliseconds quit_wait{1000};
    std::chrono::milliseconds exit_quit_wait{250};  // the window is closing: the user waits for this
    std::chrono::milliseconds end_wait{200};        // an engine whose output ended, to learn how it ended
    std::chrono::milliseconds kill_wait{500};
    std::chrono::milliseconds write_limit{2000};  // an engine that stops reading its input
    std::chrono::milliseconds idle{10};           // the finished stream's sleep
};

// Where the stream reports. A report returning false means nobody listens
// any more and the stream ends.
class UciStreamEvents {
public:
    virtual ~UciStreamEvents() = default;
    virtual bool ready(const EngineSender& commands) = 0;
    virtual bool output(const EngineUpdate& update) = 0;
    // `failure` says why an engine stopped that was not asked to.
    virtual bool stopped(bool exiting, const std::optional<EngineFailure>& failure) = 0;
    // A diagnostic line for standard output.
    virtual void print(const std::string& line) = 0;
    // True once the stream was dropped: the engine is killed at once.
    [[nodiscard]] virtual bool dropped() const = 0;
};

// Runs the engine of `launch` until it is told to stop (then idles until
// dropped) or dropped; returns with the engine process killed and reaped and
// the command queue closed.
void run_uci_stream(const EngineLaunch& launch, UciStreamEvents& events, const UciStreamTimings& timings = {});

// The position text sent for a FEN from outside: our own FEN of it, or
// nothing when it does not read as a position.
[[nodiscard]] std::optional<std::string> engine_fen(const std::string& fen);

// The search limit as sent after "go ": cut at the first line break.
[[nodiscard]] std::string engine_limit_text(const std::string& limit);

}  // namespace corvane
