#pragma once
// The one way commands reach the engine. The GUI thread pushes without ever
// waiting; a worker delivers the commands in order into the engine's bounded
// queue, waiting there for room. While commands wait, a new position replaces
// a position still waiting at the back (only the newest one matters); STOP,
// EXIT and every other command are always kept.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "engine/engine_types.h"

namespace corvane {

// True for the commands that must never be dropped or collapsed.
[[nodiscard]] bool is_control_command(const EngineCommand& command);

class EngineOutbox {
public:
    explicit EngineOutbox(EngineSender sender) : sender_(std::move(sender)) {}

    // Queues `command`; false when the engine's queue is already known to be
    // closed (the command will never arrive).
    bool push(EngineCommand command);

    // Run on a worker: delivers the queued commands in order until `close`,
    // or until the engine's queue closes. Returns what could not be delivered.
    [[nodiscard]] std::vector<EngineCommand> pump();

    // Ends `pump` once it has handed over what is queued (or at once when the
    // engine's queue is closed).
    void close();

    // Commands waiting to be handed over.
    [[nodiscard]] std::size_t waiting() const;
    // True once a delivery found the engine's queue closed.
    [[nodiscard]] bool engine_gone() const;

private:
    EngineSender sender_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<EngineCommand> pending_;
    bool closed_ = false;
    bool engine_gone_ = false;
};

}  // namespace corvane
