/*
 * Connects the engine's UCI stream to the runtime's message channel. run_engine_stream wraps the
 * sender in MessageEvents and hands it to run_uci_stream. The stream calls ready, output and
 * stopped as the engine goes; each becomes one message, and their send results go back to the
 * stream. The stream asks dropped to learn whether the runtime has closed the channel.
 */
#include "base/channel.h"
#include "effects/engine_stream.h"

#include <cstdio>

#include "io/engine/uci_stream.h"

namespace corvane {

namespace {

// Reports into the runtime's channel; the runtime closes it when it drops
// the stream.
class MessageEvents : public UciStreamEvents {
public:
    explicit MessageEvents(const MessageSender& sender) : sender_(sender) {}
    bool ready(const EngineSender& commands) override { return sender_.send(msg::EngineReady{commands}); }
    bool output(const EngineUpdate& update) override { return sender_.send(msg::EngineOutput{update}); }
    bool stopped(bool exiting, const std::optional<EngineFailure>& failure) override {
        return sender_.send(msg::EngineStopped{exiting, failure});
    }
    // Each engine line goes to standard output followed by a newline, flushed at once so that
    // lines appear as they arrive.
    void print(const std::string& line) override {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    [[nodiscard]] bool dropped() const override { return sender_.closed(); }

private:
    // Held by reference: run_engine_stream keeps its caller's sender alive because it does not
    // return before run_uci_stream does.
    const MessageSender& sender_;
};

}  // namespace

void run_engine_stream(const EngineLaunch& launch, const MessageSender& sender) {
    MessageEvents events(sender);
    run_uci_stream(launch, events);
}

}  // namespace corvane
