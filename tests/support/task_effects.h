#pragma once
// Picks effects of one kind out of a task, for tests that check one aspect of
// what an update asked for.

#include <string>
#include <vector>

#include "core/task.h"

namespace corvane::testing {

template <typename E>
std::vector<E> effects_of(const Task& task) {
    std::vector<E> found;
    for (const Effect& effect : task.effects)
        if (const auto* e = std::get_if<E>(&effect)) found.push_back(*e);
    return found;
}

inline std::vector<SoundKind> sounds_of(const Task& task) {
    std::vector<SoundKind> kinds;
    for (const auto& sound : effects_of<effect::PlaySound>(task)) kinds.push_back(sound.kind);
    return kinds;
}

inline std::vector<EngineCommand> engine_commands_of(const Task& task) {
    std::vector<EngineCommand> commands;
    for (const auto& send : effects_of<effect::SendToEngine>(task)) commands.push_back(send.command);
    return commands;
}

}  // namespace corvane::testing
