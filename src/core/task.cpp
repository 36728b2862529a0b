/*
 * Defines, out of line, the special members and equality of the Work, Effect and Task wrappers,
 * plus the factories that wrap one effect in a Task. Every factory goes through Task::of, and then
 * and batch append effects in order, so the runtime receives them in the order they were given.
 */
#include "core/task.h"

#include <type_traits>

namespace corvane {

// The variant operations are defined here, once: inline in the header they
// were instantiated by every file that builds or compares a task.
namespace effect {
bool operator==(const Background&, const Background&) = default;
bool operator==(const Deferred&, const Deferred&) = default;
}  // namespace effect
bool operator==(const Task&, const Task&) = default;

Work::Work() = default;
Work::Work(const Work&) = default;
Work::Work(Work&&) noexcept = default;
Work& Work::operator=(const Work&) = default;
Work& Work::operator=(Work&&) noexcept = default;
Work::~Work() = default;
// Compares as the underlying variant: equal only when both hold the same alternative with equal
// values.
bool operator==(const Work& a, const Work& b) { return static_cast<const WorkVariant&>(a) == static_cast<const WorkVariant&>(b); }

Effect::Effect() = default;
Effect::Effect(const Effect&) = default;
Effect::Effect(Effect&&) noexcept = default;
Effect& Effect::operator=(const Effect&) = default;
Effect& Effect::operator=(Effect&&) noexcept = default;
Effect::~Effect() = default;
bool operator==(const Effect& a, const Effect& b) { return static_cast<const EffectVariant&>(a) == static_cast<const EffectVariant&>(b); }


Task::Task() = default;
Task::Task(const Task&) = default;
Task::Task(Task&&) noexcept = default;
Task& Task::operator=(const Task&) = default;
Task& Task::operator=(Task&&) noexcept = default;
Task::~Task() = default;

Task Task::none() { return {}; }

Task Task::of(Effect effect) {
    Task task;
    task.effects.push_back(std::move(effect));
    return task;
}

Task Task::work(Work work) { return of(effect::Background{std::move(work)}); }
Task Task::deferred(Message message) { return of(effect::Deferred{std::move(message)}); }
Task Task::window(effect::WindowAction action) { return of(action); }
Task Task::sound(SoundKind kind, int delay_ms) { return of(effect::PlaySound{kind, delay_ms}); }
// Always goes to standard output; to_stderr stays false.
Task Task::print(std::string line) { return of(effect::PrintLine{std::move(line), false}); }

bool Task::empty() const { return effects.empty(); }

// Moves the other task's effects after this one's, keeping their order, and returns *this so calls
// can be chained.
Task& Task::then(Task other) {
    for (auto& e : other.effects) effects.push_back(std::move(e));
    return *this;
}

Task Task::batch(std::vector<Task> tasks) {
    Task all;
    // An empty list gives an empty task.
    for (auto& task : tasks) all.then(std::move(task));
    return all;
}

Message dialog_answer(const effect::FileDialog& dialog, std::optional<std::string> path) {
    Message answer = dialog.answer;
    answer.visit([&path](auto& message) {
        // Only an alternative whose path is exactly std::optional<std::string> takes the choice;
        // any other comes back unchanged, and the handler's other fields are kept either way.
        if constexpr (requires { requires std::is_same_v<decltype(message.path), std::optional<std::string>>; })
            message.path = std::move(path);
    });
    return answer;
}

}  // namespace corvane
