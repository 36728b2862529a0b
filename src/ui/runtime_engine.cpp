// The runtime's engine effect: commands to a running engine, each engine's in
// order through an outbox of its own, so a slow engine never holds up the
// window.

#include "effects/work.h"
#include "engine/engine_outbox.h"
#include "ui/runtime.h"

namespace corvane::ui {

void Runtime::perform_one(effect::SendToEngine& send) {
    const std::uintptr_t id = send.sender.channel_id();
    auto found = outboxes_.find(id);
    if (found == outboxes_.end()) {
        // The outbox of an engine that is gone has nothing left to do.
        std::erase_if(outboxes_, [](const auto& entry) { return entry.second->engine_gone(); });
        auto outbox = std::make_shared<EngineOutbox>(send.sender);
        found = outboxes_.emplace(id, outbox).first;
        auto target = post_target_;
        blocking_.start([outbox, target]() {
            for (const EngineCommand& command : outbox->pump())
                if (auto message = undelivered_engine_command(command)) post_to(target, std::move(*message));
        });
    }
    if (!found->second->push(send.command))
        if (auto message = undelivered_engine_command(send.command)) post(std::move(*message));
}

}  // namespace corvane::ui
