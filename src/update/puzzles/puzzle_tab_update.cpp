/*
 * Carries out the current-puzzle tab's actions and the two puzzle exports. Tab actions become
 * clipboard, launcher or screenshot effects, or open a save dialog. The dialog answers with a
 * path-chosen message, and its handler builds an export request from the whole puzzle list, with
 * PDF page and language settings or a PGN date.
 */
#include "update/puzzles/puzzle_tab_update.h"

#include "puzzles/pdf_page_count.h"
#include "puzzles/puzzle_pgn.h"
#include "window/launcher_target.h"

namespace corvane {
namespace {

// The save dialog both exports share: one filter named after the extension.
Task export_save_dialog(Message answer, const std::string& extension) {
    effect::FileDialog dialog;
    dialog.answer = std::move(answer);
    dialog.mode = effect::DialogMode::Save;
    // A single filter whose name and only pattern are both the extension, such as "pdf" for "pdf".
    dialog.filters = {{extension, {extension}}};
    dialog.default_name = "puzzles." + extension;
    return Task::of(std::move(dialog));
}

}  // namespace

Task handle(App& app, msg::PuzzleTab& message) {
    return std::visit(
        [&app](auto& inner) -> Task {
            using T = std::decay_t<decltype(inner)>;
            if constexpr (std::is_same_v<T, puzzle_tab::CopyToClipboard>) {
                return Task::of(effect::ClipboardWrite{std::move(inner.text)});
            } else if constexpr (std::is_same_v<T, puzzle_tab::OpenLink>) {
                // Only web links reach the launcher: the text may come from the puzzle data.
                if (launch_kind(inner.url) != LaunchKind::Url) return Task::none();
                return Task::of(effect::Launch{std::move(inner.url)});
            } else if constexpr (std::is_same_v<T, puzzle_tab::TakeScreenshot>) {
                // With no window to capture, no screenshot is asked for.
                if (!app.window.capture_window_id) return Task::none();
                return Task::of(effect::Screenshot{});
            } else if constexpr (std::is_same_v<T, puzzle_tab::ExportPdf>) {
                return export_save_dialog(msg::ExportPdfPathChosen{}, "pdf");
            } else if constexpr (std::is_same_v<T, puzzle_tab::ExportPgn>) {
                return export_save_dialog(msg::ExportPgnPathChosen{}, "pgn");
            } else {
                // Any other tab message has no effect here.
                return Task::none();
            }
        },
        message.message);
}

Task handle(App& app, msg::ExportPdfPathChosen& message) {
    // No path means the dialog gave none, so nothing is exported.
    if (!message.path) return Task::none();
    effect::ExportPuzzles request;
    request.format = effect::PuzzleExportFormat::Pdf;
    request.path = std::move(*message.path);
    // The whole list goes into the request, not just the current puzzle.
    request.puzzles = app.puzzle.puzzles;
    // pdf_page_count derives the page count from the settings tab's pdf_pages value.
    request.pdf_pages = pdf_page_count(app.settings_tab.pdf_pages);
    request.language = app.locale.language;
    request.translations = app.locale.translations;
    return Task::of(std::move(request));
}

Task handle(App& app, msg::ExportPgnPathChosen& message) {
    if (!message.path) return Task::none();
    effect::ExportPuzzles request;
    request.format = effect::PuzzleExportFormat::Pgn;
    request.path = std::move(*message.path);
    request.puzzles = app.puzzle.puzzles;
    // The PGN request carries today's local date, formatted by pgn_date; it takes no page or
    // language settings.
    request.date = pgn_date(app.env().local_date());
    return Task::of(std::move(request));
}

}  // namespace corvane
