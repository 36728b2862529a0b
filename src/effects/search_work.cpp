#include "base/channel.h"
#include "effects/search_work.h"

#include "io/puzzles/favorites_query.h"
#include "io/puzzles/puzzle_scan.h"
#include "io/puzzles/scan_failure_text.h"
#include "io/settings/data_folder.h"

namespace corvane {

void run_puzzle_scan(const work::ScanPuzzles& scan, const MessageSender& out, const std::atomic<bool>& stop) {
    ScanControl control;
    ScanOptions options;
    const std::uint64_t serial = scan.search_serial;
    options.on_progress = [&](const ScanProgress& progress) {
        if (stop.load()) control.cancel = true;
        (void)out.try_send(msg::SearchTab{search_tab_msg::ProgressReported{serial, progress}});
    };
    ScanResult result = scan_puzzle_csv(scan.path, scan.query, control, options);
    // A file that could not be read is named on the status line, in place of
    // "no puzzle found" or after a list cut short.
    auto failure = scan_failure_text(scan.translations, scan.language, result);
    (void)out.send(msg::SearchFinished{std::move(result.puzzles), serial});
    if (failure) (void)out.send(msg::SearchTab{search_tab_msg::SearchNotice{std::move(*failure)}});
}

void run_favorites_search(const work::SearchFavorites& search, const MessageSender& out) {
    (void)create_data_folder();  // the seed is copied there on first use
    FavoritesSearchResult result =
        search_favorites(app_data_path("qiv.db"), search.query, resource_path(kFavoritesSeedName));
    if (result.status == FavoritesStatus::Found) {
        (void)out.send(msg::SearchFinished{std::move(result.puzzles), search.search_serial});
        return;
    }
    (void)out.send(msg::SearchFinished{std::nullopt, search.search_serial});
    std::string notice(favorites_status_text(result.status));
    if (!result.error.empty()) notice += " " + result.error;
    (void)out.send(msg::SearchTab{search_tab_msg::SearchNotice{std::move(notice)}});
}

}  // namespace corvane
