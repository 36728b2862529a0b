#include "core/first_batch.h"

#include "window/update_check.h"

namespace corvane {

Task first_batch(const App& app) {
    Task batch = Task::window(effect::WindowAction{effect::WindowActionKind::QueryWindowId});
    batch.then(Task::deferred(msg::LoadPgnDatabase{}));
    batch.then(Task::work(work::CheckForUpdate{maker_host()}));
    batch.then(Task::work(work::LoadFavorites{}));
    // The cache may be large: the window is up and says it loads meanwhile.
    if (!app.data_folder.empty()) batch.then(Task::of(effect::RemoveTemporaryLeftovers{app.data_folder}));
    if (app.explorer.cache_loading) batch.then(Task::of(effect::LoadExplorerCache{}));
    // A configured book that has gone is forgotten when it is first needed.
    if (app.books.book_path && app.env().is_regular_file(*app.books.book_path))
        batch.then(Task::work(work::CheckBookFile{*app.books.book_path, app.books.selected_book}));
    return batch;
}

}  // namespace corvane
