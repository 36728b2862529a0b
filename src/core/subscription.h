#pragma once
// Long-lived streams wanted by the current state, identified by their inputs.
// The runtime keeps a stream while its identity is still wanted, drops it when
// the identity goes, and starts one for every new identity. A stream that
// ended on its own is not restarted while its identity stays.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/engine_types.h"

namespace corvane {

struct App;

enum class SubscriptionKind { EventListener, ToolbarDrag, PuzzleDbDownload, EngineStream };

struct Subscription {
    SubscriptionKind kind = SubscriptionKind::EventListener;
    std::string identity;
    EngineLaunch launch;           // the engine stream's inputs (a copy)
    std::uint64_t generation = 0;  // set by the tracker when it starts: which start this is
};

// The subscriptions of `app`, in order: event listener (always), toolbar drag
// listener (while the toolbar is moved or resized), puzzle-database download
// (while it runs), engine stream (while the engine is on).
[[nodiscard]] std::vector<Subscription> subscriptions(const App& app);

struct SubscriptionChanges {
    std::vector<Subscription> start;
    std::vector<std::string> stop;
};

// Remembers which identities run (or ran and ended) and computes what to
// start and stop for a new list.
class SubscriptionTracker {
public:
    [[nodiscard]] SubscriptionChanges apply(const std::vector<Subscription>& wanted);
    // The stream of that start ended by itself; it stays known so it is not
    // started again. An older start's end (a stream stopped, then started
    // anew under the same identity) changes nothing.
    void mark_finished(const std::string& identity, std::uint64_t generation);
    [[nodiscard]] bool running(const std::string& identity) const;

private:
    struct Known {
        bool running = true;
        std::uint64_t generation = 0;
    };
    std::map<std::string, Known> known_;
    std::uint64_t next_generation_ = 0;
};

}  // namespace corvane
