#pragma once
// Runs the background work a task asks for on the test's own thread, for
// tests that follow an update through its work and back.

#include <atomic>
#include <vector>

#include "base/channel.h"
#include "core/message.h"
#include "core/task.h"
#include "effects/work.h"
#include "support/task_effects.h"

namespace corvane::testing {

// The messages the task's background work sent, in order, once it has all
// run to its end.
inline std::vector<Message> run_work_of(const Task& task) {
    auto channel = make_channel<Message>(1000);
    const std::atomic<bool> stop{false};
    for (const auto& background : effects_of<effect::Background>(task)) run_work(background.work, channel.sender, stop);
    std::vector<Message> sent;
    while (auto message = channel.receiver.try_receive()) sent.push_back(std::move(*message));
    return sent;
}

}  // namespace corvane::testing
