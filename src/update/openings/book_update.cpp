#include "update/openings/book_update.h"

#include <fmt/format.h>

#include <algorithm>

#include "chess/types.h"
#include "chess/uci_move.h"
#include "openings/book_problem.h"
#include "openings/book_reader.h"
#include "text/text_split.h"
#include "update/board/book_moves.h"
#include "update/board/move_check.h"
#include "update/board/status_line.h"

namespace corvane {
namespace {

// Makes `path` the active book with its entries, here and in settings.json,
// and looks up its moves for the board.
bool shows_book_refusal(const App& app) {
    const auto& pieces = app.status.status_pieces;
    if (pieces.size() != 1 || !pieces.front().translated) return false;
    for (BookProblem problem : {BookProblem::Unreadable, BookProblem::Empty, BookProblem::PartialEntry,
                                BookProblem::Unsorted})
        if (pieces.front().text == book_problem_key(problem)) return true;
    return false;
}

Task use_book(App& app, const std::string& path, PolyglotBook entries) {
    app.books.book_entries = std::move(entries);
    // The configured book read at start is already in settings.json.
    if (app.books.book_path == path) return refresh_book_moves_reported(app);
    app.settings_tab.trainer_book_path = path;
    app.books.book_path = path;
    SettingsChange change;
    change.trainer_book_path = std::optional<std::string>(path);
    Task task = Task::of(effect::WriteSettings{std::move(change)});
    return task.then(refresh_book_moves_reported(app));
}

}  // namespace

Task handle(App&, msg::LoadBookDialog&) {
    effect::FileDialog dialog;
    dialog.answer = msg::BookFilePicked{};
    dialog.mode = effect::DialogMode::Open;
    dialog.filters = {effect::FileFilter{"Opening Book", {"bin", "pgn"}}};
    return Task::of(std::move(dialog));
}

// A chosen file becomes the book only once it reads as one: anything else
// would look like a position with no book moves.
Task handle(App&, msg::BookFilePicked& message) {
    if (!message.path) return Task::none();
    return Task::work(work::CheckBookFile{*message.path, std::nullopt});
}

Task handle(App& app, msg::SelectBook& message) {
    // The list also shows "Book.BIN": choose the file as it is spelled.
    const std::vector<std::string> spellings = book_path_spellings(book_path_for_label(message.name));
    for (const std::string& folder : app.books.book_folders)
        for (const std::string& spelling : spellings)
            if (const std::string path = folder + "/" + spelling; app.env().is_regular_file(path))
                return Task::work(work::CheckBookFile{path, message.name});
    // Gone since the list was made: the check says it cannot be read.
    const std::string folder = app.books.book_folders.empty() ? std::string() : app.books.book_folders.front() + "/";
    return Task::work(work::CheckBookFile{folder + spellings.front(), message.name});
}

Task handle(App& app, msg::BookFileChecked& message) {
    if (message.problem) {
        set_translated_status(app, {status_key(std::string(book_problem_key(*message.problem)),
                                               {{"file", std::string(path_file_name(message.path))}})});
        return Task::none();
    }
    // The refusal of an earlier choice is no longer true of the book in use.
    if (shows_book_refusal(app)) set_status(app, "");
    // A file picked outside the list is shown by its path, not by an old label.
    app.books.selected_book = message.label;
    return use_book(app, message.path, std::move(message.book));
}

Task handle(App& app, msg::BookFilterChanged& message) {
    app.books.book_filter = message.text;
    app.books.filtered_book_files = filter_book_labels(app.books.book_files, message.text);
    return Task::none();
}

Task handle(App& app, msg::PlayTrainerMove& message) {
    const auto move = chess::decode_uci(message.uci);
    if (!move) return Task::none();
    app.marks.selection = move->from;
    // A clicked row judges the move as a drag would, but stays silent; no
    // square stays selected after it, as after a drag.
    (void)check_user_move(app, move->from, move->to);
    app.marks.selection.reset();
    return Task::none();
}

}  // namespace corvane
