#include "core/task.h"

namespace corvane {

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
