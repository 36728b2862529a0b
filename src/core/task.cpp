#include "core/task.h"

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
Task Task::print(std::string line) { return of(effect::PrintLine{std::move(line), false}); }

bool Task::empty() const { return effects.empty(); }

Task& Task::then(Task other) {
    for (auto& e : other.effects) effects.push_back(std::move(e));
    return *this;
}

Task Task::batch(std::vector<Task> tasks) {
    Task all;
    for (auto& task : tasks) all.then(std::move(task));
    return all;
}

Message dialog_result_message(const effect::FileDialog& dialog, std::optional<std::string> path) {
    using effect::DialogPurpose;
    switch (dialog.purpose) {
    case DialogPurpose::OpenPgnFile: return msg::PgnFileChosen{std::move(path)};
    case DialogPurpose::SaveScreenshot:
        return msg::ScreenshotPathChosen{std::move(path), dialog.screenshot.value_or(WindowScreenshot{})};
    case DialogPurpose::ExportPdf: return msg::ExportPdfPathChosen{std::move(path)};
    case DialogPurpose::ExportPgn: return msg::ExportPgnPathChosen{std::move(path)};
    case DialogPurpose::PickEngineFile: return msg::EngineFilePicked{std::move(path)};
    case DialogPurpose::PickPgnDatabase: return msg::PgnDatabasePicked{std::move(path)};
    case DialogPurpose::SaveGame: return msg::SaveGamePathChosen{std::move(path)};
    case DialogPurpose::AppendGame: return msg::AppendGamePathChosen{std::move(path)};
    case DialogPurpose::PickBookFile: return msg::BookFilePicked{std::move(path)};
    }
    return msg::Noop{};
}

std::string dialog_title(effect::DialogPurpose purpose) {
    if (purpose == effect::DialogPurpose::AppendGame) return "Select PGN file to append game";
    return {};
}

}  // namespace corvane
