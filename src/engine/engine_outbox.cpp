#include "base/channel.h"
#include "engine/engine_outbox.h"

namespace corvane {

bool is_control_command(const EngineCommand& command) {
    return command == engine_stop_command || command == engine_exit_command;
}

bool EngineOutbox::push(EngineCommand command) {
    std::lock_guard lock(mutex_);
    if (engine_gone_) return false;
    if (!is_control_command(command) && !pending_.empty() && !is_control_command(pending_.back()))
        pending_.back() = std::move(command);
    else
        pending_.push_back(std::move(command));
    wake_.notify_one();
    return true;
}

std::vector<EngineCommand> EngineOutbox::pump() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return closed_ || !pending_.empty(); });
        if (pending_.empty()) return {};
        EngineCommand command = pending_.front();
        // The send may wait for room in the engine's queue; pushes go on
        // meanwhile, so the lock is not held.
        lock.unlock();
        const bool sent = sender_.send(command);
        lock.lock();
        if (!sent) {
            engine_gone_ = true;
            std::vector<EngineCommand> undelivered(pending_.begin(), pending_.end());
            pending_.clear();
            return undelivered;
        }
        // A newer position may have replaced the one just sent while the lock
        // was free; only a front that is still the sent command goes.
        if (!pending_.empty() && pending_.front() == command) pending_.pop_front();
    }
}

void EngineOutbox::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    wake_.notify_all();
}

std::size_t EngineOutbox::waiting() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

bool EngineOutbox::engine_gone() const {
    std::lock_guard lock(mutex_);
    return engine_gone_;
}

}  // namespace corvane
