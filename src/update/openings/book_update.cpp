#include "update/openings/book_update.h"

#include <algorithm>

#include "chess/types.h"
#include "openings/book_reader.h"
#include "update/board/book_moves.h"
#include "update/board/move_check.h"

namespace corvane {
namespace {

// Makes `path` the active book, here and in settings.json, and reads its
// moves for the board.
Task use_book(App& app, const std::string& path) {
    app.settings_tab.trainer_book_path = path;
    app.book_path = path;
    SettingsChange change;
    change.trainer_book_path = std::optional<std::string>(path);
    Task task = Task::of(effect::WriteSettings{std::move(change)});
    return task.then(refresh_book_moves_reported(app));
}

}  // namespace

Task handle(App&, msg::LoadBookDialog&) {
    effect::FileDialog dialog;
    dialog.purpose = effect::DialogPurpose::PickBookFile;
    dialog.mode = effect::DialogMode::Open;
    dialog.filters = {effect::FileFilter{"Opening Book", {"bin", "pgn"}}};
    return Task::of(std::move(dialog));
}

Task handle(App& app, msg::BookFilePicked& message) {
    if (!message.path) return Task::none();
    return use_book(app, *message.path);
}

Task handle(App& app, msg::SelectBook& message) {
    app.selected_book = message.name;
    // The list also shows "Book.BIN": choose the file as it is spelled.
    const std::vector<std::string> spellings = book_path_spellings(book_path_for_label(message.name));
    const auto found = std::find_if(spellings.begin(), spellings.end(),
                                    [&](const std::string& path) { return app.env().is_regular_file(path); });
    return use_book(app, found != spellings.end() ? *found : spellings.front());
}

Task handle(App& app, msg::BookFilterChanged& message) {
    app.book_filter = message.text;
    app.filtered_book_files = filter_book_labels(app.book_files, message.text);
    return Task::none();
}

Task handle(App& app, msg::PlayTrainerMove& message) {
    const std::string_view uci = message.uci;
    if (uci.size() < 4) return Task::none();
    const auto from = chess::parse_square(uci.substr(0, 2));
    const auto to = chess::parse_square(uci.substr(2, 2));
    if (!from || !to) return Task::none();
    app.marks.selection = *from;
    // A clicked row judges the move as a drag would, but stays silent; no
    // square stays selected after it, as after a drag.
    (void)check_user_move(app, *from, *to);
    app.marks.selection.reset();
    return Task::none();
}

}  // namespace corvane
