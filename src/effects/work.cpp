/*
 * Carries out the runtime's background work and its file writes. run_work picks a branch for each
 * Work alternative by type, runs the routine that does the job, and sends the answer through
 * `out`; several branches check `stop` afterwards and send nothing once it is set. work_slot names
 * the slot a job runs in: jobs that share a slot, such as ScanPuzzles and SearchFavorites, stand
 * in for each other, which is how CancelReview ends a review. The write functions return a
 * FileWriteFailed message on failure and nothing on success. data_file and data_folder make the
 * data folder again before anything is written there.
 */
#include "base/channel.h"
#include "effects/work.h"

#include <filesystem>

#include "effects/search_work.h"
#include "effects/settings_work.h"
#include "games/fetched_game_files.h"
#include "games/pgn_file.h"
#include "games/pgn_games.h"
#include "games/played_game.h"
#include "io/engine/engine_download_run.h"
#include "io/engine/review_game.h"
#include "io/games/game_fetchers.h"
#include "io/games/pgn_file_reader.h"
#include "io/games/report_fetch.h"
#include "io/openings/book_file.h"
#include "io/openings/explorer_cache_file.h"
#include "io/openings/masters_book_request.h"
#include "io/openings/masters_explorer_client.h"
#include "io/puzzles/favorites_db.h"
#include "io/puzzles/puzzle_export.h"
#include "io/settings/data_folder.h"
#include "io/settings/settings_file.h"
#include "io/settings/translation_file.h"
#include "io/text/file_append.h"
#include "io/text/text_file.h"
#include "io/window/toolbar_geometry_file.h"
#include "io/window/update_check_request.h"
#include "openings/opening_table.h"
#include "text/scramble.h"

namespace corvane {

namespace {

// The folder app_data_path keeps its files in; empty when there is none. It is
// made at start, and again by the work that writes there should it have gone.
std::filesystem::path data_folder() {
    (void)create_data_folder();
    // The empty path stands for no folder; remove_temporary_leftovers, for example, returns at
    // once when given it.
    return data_folder_path().value_or(std::filesystem::path());
}

// `name` in the data folder, for work that writes it.
std::filesystem::path data_file(std::string_view name) {
    (void)create_data_folder();
    // Creation is attempted on every call, so a folder removed while the program runs is made
    // again before the write.
    return app_data_path(name);
}
// The report's opening names, read from the built-in table once and shared
// by every later fetch (read only).
const ReportOpeningNames& report_names() {
    // A function-local static: initialised on the first call only, then shared by the report
    // fetches of both sites.
    static const ReportOpeningNames names =
        report_opening_names(unscramble_bytes(builtin_opening_table(), builtin_opening_table_key()));
    return names;
}

// The token as the settings file holds it now: a token saved on the settings
// page counts from the next request on.
std::string saved_lichess_token() { return TessarollConfig::load().lichess_api_token; }

// `answer` (ExplorerLoaded or MastersBookReply) with the explorer's reply, or
// with why there is none.
template <typename Answer>
Answer with_explorer_reply(Answer answer, std::variant<LichessBookResponse, ExplorerFailure> reply) {
    // The variant holds exactly one of the two alternatives, so exactly one of response and
    // failure is filled; the other keeps the value it had in `answer`.
    if (auto* got = std::get_if<LichessBookResponse>(&reply))
        answer.response = std::move(*got);
    else
        answer.failure = std::get<ExplorerFailure>(reply);
    return answer;
}

msg::ExplorerLoaded query_explorer(const work::QueryExplorer& query, const std::atomic<bool>& stop) {
    // The fen is echoed in the answer, with no response yet, and then completed from the
    // explorer's reply or its failure.
    return with_explorer_reply(msg::ExplorerLoaded{query.fen, std::nullopt},
                               fetch_masters_explorer(query.base_url, query.fen, saved_lichess_token(), &stop));
}

msg::PgnLoaded library_loaded(PgnLibrary library, std::string source, LatestRequest::Ticket request) {
    // listed starts as a copy of all the games read; the remaining fields are copied one by one
    // from the library, and the request ticket is attached.
    msg::PgnLoaded loaded{std::move(library.games), std::move(source), library.more, library.readable};
    loaded.listed = loaded.games;
    loaded.request = request;
    loaded.not_a_file = library.not_a_file;
    loaded.fen_faults = std::move(library.fen_faults);
    loaded.cut_games = library.cut_games;
    return loaded;
}

// Either the parsed bundle is added under its language, or the error text is carried and the
// translations stay empty; the language is returned in both cases.
msg::TranslationLoaded load_translation(Language language) {
    msg::TranslationLoaded answer{language, {}, std::nullopt};
    auto loaded = load_translation_file(language, translation_file(resource_path("translations"), language));
    if (auto* bundle = std::get_if<FluentBundle>(&loaded)) {
        answer.loaded.add(language, std::move(*bundle));
    } else {
        answer.error = std::move(std::get<std::string>(loaded));
    }
    return answer;
}

// Spaces a masters-book walk's requests apart.
constexpr std::chrono::milliseconds kMastersBookPause{150};

}  // namespace

void run_work(const Work& work, const MessageSender& out, const std::atomic<bool>& stop) {
    // Each Work alternative picks its branch at compile time. An alternative with no branch, such
    // as CancelReview's empty one, sends no answer at all.
    std::visit(
        [&](const auto& item) {
            using T = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<T, work::ScanPuzzles>) {
                run_puzzle_scan(item, out, stop);
            } else if constexpr (std::is_same_v<T, work::SearchFavorites>) {
                run_favorites_search(item, out);
            } else if constexpr (std::is_same_v<T, work::CheckForUpdate>) {
                // The outcome is sent whether or not stop was set, with the info, the failure, or
                // neither.
                UpdateCheckOutcome outcome = check_for_update(item.host, &stop);
                (void)out.send(msg::UpdateCheckResult{std::move(outcome.info), std::move(outcome.failure)});
            } else if constexpr (std::is_same_v<T, work::ToggleFavorite>) {
                // The write goes through data_file, so the folder is made first. The reply carries
                // the puzzle id, the state the toggle ended in, and any error and problem.
                FavoriteToggle toggled =
                    toggle_favorite(data_file("qiv.db"), item.puzzle, resource_path(kFavoritesSeedName));
                (void)out.send(msg::FavoriteToggled{item.puzzle.puzzle_id, toggled.favorite, std::move(toggled.error),
                                                    toggled.problem});
            } else if constexpr (std::is_same_v<T, work::DownloadEngine>) {
                // The downloaded engine is the user's file: it goes to the data
                // folder, never to the folder the program was started in.
                EngineDownloadJob job = item.job;
                // For example, a target of "engine" becomes "<data folder>/engine"; an absolute
                // target is kept as given.
                if (std::filesystem::path(job.target).is_relative()) job.target = data_file(job.target).string();
                // Every progress message is forwarded, and the lambda hands send's result back to
                // the download run.
                run_engine_download(
                    job, [&out](EngineDownloadMessage message) { return out.send(msg::EngineDownload{message}); },
                    stop);
            } else if constexpr (std::is_same_v<T, work::ReloadSettings>) {
                (void)out.send(reload_settings(item));
            } else if constexpr (std::is_same_v<T, work::SaveSettings>) {
                (void)out.send(save_settings_page(item));
            } else if constexpr (std::is_same_v<T, work::LoadPgnFile>) {
                // A load stopped by a newer one has nothing to say.
                PgnLibrary library = read_pgn_library(item.path, item.read, item.scramble_key, &stop);
                // The same PgnLoaded is built here from a file and below from text; both carry the
                // request ticket, and both are dropped once stop is set.
                if (!stop.load()) (void)out.send(library_loaded(std::move(library), item.path, item.request));
            } else if constexpr (std::is_same_v<T, work::ReviewGame>) {
                // Each step of the review sends ReviewProgress tagged with the serial; the final
                // ReviewFinished carries the same serial.
                const auto progress = [&](std::size_t done, std::size_t total) {
                    (void)out.send(msg::ReviewProgress{item.serial, done, total});
                };
                (void)out.send(msg::ReviewFinished{review_game(item.request, stop, {}, progress), item.serial});
            } else if constexpr (std::is_same_v<T, work::CancelReview>) {
                // Taking the review's slot has stopped it; nothing more to do.
            } else if constexpr (std::is_same_v<T, work::ParsePgnText>) {
                // The text parse is given no stop flag; stop is checked only once the parse has
                // finished.
                PgnLibrary library = read_pgn_library_text(item.text);
                if (!stop.load()) (void)out.send(library_loaded(std::move(library), item.source, item.request));
            } else if constexpr (std::is_same_v<T, work::FetchMasterGame>) {
                // The reply is sent only when not stopped, carrying the text together with the
                // failure, if there is one.
                DownloadedText game = fetch_master_game(item.base_url, item.game_id, &stop);
                if (!stop.load())
                    (void)out.send(msg::MasterGameLoaded{std::move(game.text), item.white, item.black, item.request,
                                                         game.failure});
            } else if constexpr (std::is_same_v<T, work::FetchLichessGames>) {
                // Both game fetches get the data folder, which is empty when there is none, and
                // both send their answer even after stop.
                DownloadedText games = fetch_lichess_games(item.base_url, item.user, item.color, data_folder(), &stop);
                (void)out.send(msg::LichessGamesFetched{std::move(games.text), games.failure});
            } else if constexpr (std::is_same_v<T, work::FetchChessComGames>) {
                ChessComGames fetched = fetch_chesscom_games(item.base_url, item.user, item.color, data_folder(),
                                                             item.scramble_key, &stop);
                (void)out.send(msg::ChessComGamesFetched{std::move(fetched.pgn), fetched.notes});
            } else if constexpr (std::is_same_v<T, work::FetchLichessReport>) {
                // Both report fetches share report_names(); the Chess.com fetch is also given the
                // current time.
                auto report = report_fetch_lichess(item.base_url, item.id, report_names(), &stop);
                (void)out.send(msg::Report{report::LichessReportReady{std::move(report)}});
            } else if constexpr (std::is_same_v<T, work::FetchChessComReport>) {
                auto report = report_fetch_chesscom(item.base_url, item.id, std::chrono::system_clock::now(),
                                                    report_names(), &stop);
                (void)out.send(msg::Report{report::ChessComReportReady{std::move(report)}});
            } else if constexpr (std::is_same_v<T, work::QueryExplorer>) {
                (void)out.send(query_explorer(item, stop));
            } else if constexpr (std::is_same_v<T, work::CheckBookFile>) {
                // A book check that was stopped is dropped; only a finished read is reported, with
                // its problem and its book.
                PolyglotBookRead read = read_polyglot_book(item.path, &stop);
                if (!stop.load())
                    (void)out.send(
                        msg::BookFileChecked{item.path, item.label, std::move(read.problem), std::move(read.book)});
            } else if constexpr (std::is_same_v<T, work::LoadFavorites>) {
                // Read through data_file, the same path the toggle writes, with the seed passed as
                // for the toggle.
                FavoriteIdsRead read = read_favorite_ids(data_file("qiv.db"), resource_path(kFavoritesSeedName));
                (void)out.send(msg::FavoritesLoaded{std::move(read.ids), std::move(read.error)});
            } else if constexpr (std::is_same_v<T, work::LoadTranslation>) {
                (void)out.send(load_translation(item.language));
            } else if constexpr (std::is_same_v<T, work::BuildMastersBook>) {
                // kMastersBookPause is passed through to space the walk's requests. An empty
                // reply, or a stop, sends nothing; otherwise the walk and the fen come back with
                // the reply or its failure.
                auto reply = fetch_for_masters_book(item.base_url, item.fen, saved_lichess_token(), kMastersBookPause,
                                                    stop);
                if (reply && !stop.load())
                    (void)out.send(
                        with_explorer_reply(msg::MastersBookReply{item.walk, item.fen, std::nullopt}, std::move(*reply)));
            }
        },
        work);
}

// Work with no slot gets the empty string. ScanPuzzles and SearchFavorites share "puzzle search",
// LoadPgnFile and ParsePgnText share the library slot, and ReviewGame and CancelReview share "game
// review".
std::string work_slot(const Work& work) {
    if (std::holds_alternative<work::ScanPuzzles>(work) || std::holds_alternative<work::SearchFavorites>(work))
        return "puzzle search";
    if (std::holds_alternative<work::LoadPgnFile>(work) || std::holds_alternative<work::ParsePgnText>(work))
        return std::string(work::library_slot);
    if (std::holds_alternative<work::FetchMasterGame>(work)) return std::string(work::master_game_slot);
    if (std::holds_alternative<work::FetchLichessGames>(work)) return std::string(work::lichess_games_slot);
    if (std::holds_alternative<work::FetchChessComGames>(work)) return std::string(work::chesscom_games_slot);
    if (std::holds_alternative<work::FetchLichessReport>(work)) return std::string(work::lichess_report_slot);
    if (std::holds_alternative<work::FetchChessComReport>(work)) return std::string(work::chesscom_report_slot);
    if (std::holds_alternative<work::ReviewGame>(work) || std::holds_alternative<work::CancelReview>(work))
        return "game review";
    return {};
}

std::optional<Message> undelivered_engine_command(const EngineCommand& command) {
    // Of the commands passed here, only the exit command gets a reply: an EngineStopped marked as
    // exiting. Any other command yields nothing.
    if (command == engine_exit_command) return msg::EngineStopped{true};
    return std::nullopt;
}

std::optional<msg::FileWriteFailed> write_settings(const effect::WriteSettings& write) {
    const auto error =
        update_settings_file([&](TessarollConfig& config) { apply_settings_change(write.change, config); });
    // A data folder that cannot hold a file at all is not reported, as before.
    if (!error || error->kind == SettingsWriteFailure::CannotCreate) return std::nullopt;
    // Any failure except CannotCreate becomes a FileWriteFailed naming the settings path, with
    // close_after passed through unchanged.
    return msg::FileWriteFailed{settings_file_path().string(), error->message, write.close_after};
}

std::optional<msg::FileWriteFailed> save_toolbar_geometry(const effect::SaveToolbarGeometry& save) {
    // close_after is false here, as it is for every write function that follows.
    if (const auto error = write_toolbar_geometry(save.geometry))
        return msg::FileWriteFailed{toolbar_geometry_path().string(), *error, false};
    return std::nullopt;
}

std::optional<msg::FileWriteFailed> export_puzzles(const effect::ExportPuzzles& request) {
    // The Pdf format uses the page count, translations and language; any other format writes PGN
    // with the date.
    const auto failure = request.format == effect::PuzzleExportFormat::Pdf
                             ? export_puzzles_pdf(request.puzzles, request.pdf_pages, request.translations,
                                                  request.language, request.path)
                             : export_puzzles_pgn(request.puzzles, request.date, request.path);
    if (failure) return msg::FileWriteFailed{request.path, failure->reason, false};
    return std::nullopt;
}

std::optional<msg::FileWriteFailed> write_game_pgn(const effect::WriteGamePgn& write) {
    // Appending adds the text to the end of the file. Otherwise the whole file is replaced through
    // write_file_atomically.
    if (write.append) {
        if (auto reason = append_to_file(write.path, write.text))
            return msg::FileWriteFailed{write.path, std::move(*reason), false};
        return std::nullopt;
    }
    if (auto error = write_file_atomically(write.path, write.text))
        return msg::FileWriteFailed{write.path, std::move(error->reason), false};
    return std::nullopt;
}

std::string player_ids_text(std::string_view lichess, std::string_view chesscom) {
    // For example, "abc" and "xyz" give "abc,xyz"; an empty id leaves its side of the comma empty.
    return std::string(lichess) + "," + std::string(chesscom);
}

std::optional<msg::FileWriteFailed> save_player_ids(const effect::SavePlayerIds& save) {
    // The file goes through data_file, so the folder is made before the write.
    const auto path = data_file("player_ids.txt");
    if (auto error = write_file_atomically(path, player_ids_text(save.lichess, save.chesscom)))
        return msg::FileWriteFailed{path.string(), std::move(error->reason), false};
    return std::nullopt;
}

std::optional<msg::ExplorerCacheLoaded> load_explorer_cache_file(ExplorerCacheWriter& writer,
                                                                 const std::atomic<bool>& stop) {
    // A stop while the writer loads discards the result, and nothing is sent.
    ExplorerCacheLoad load = writer.load(&stop);
    if (stop.load()) return std::nullopt;
    msg::ExplorerCacheLoaded loaded;
    loaded.cache = std::move(load.cache);
    loaded.skipped = load.skipped;
    loaded.path = explorer_cache_path().string();
    loaded.kept_as = load.kept_as.string();
    loaded.cut = load.cut;
    // Only a cache that was set aside or left untouched gets an unused_reason; Missing and Read
    // leave it empty.
    if (load.state == CacheFileState::SetAside || load.state == CacheFileState::Untouchable)
        loaded.unused_reason = load.reason;
    return loaded;
}

void remove_temporary_leftovers(const std::filesystem::path& data_folder) {
    // With no data folder there is nothing to clean. Otherwise each listed name, including two
    // games files for each site, has its leftover removed.
    if (data_folder.empty()) return;
    for (const std::string_view name :
         {std::string_view("settings.json"), std::string_view("megadatabase.json"), std::string_view("player_ids.txt"),
          std::string_view("toolbar_state.dat"), lichess_games_file(0), lichess_games_file(1), chesscom_games_file(0),
          chesscom_games_file(1)})
        remove_temporary_leftover(data_folder / name);
}

ExplorerCacheWrite write_explorer_cache_file(ExplorerCacheWriter& writer) {
    (void)create_data_folder();
    // Nothing from flush means the write succeeded, which gives an empty ExplorerCacheWrite.
    auto failure = writer.flush();
    if (!failure) return {};
    // On failure the message names the cache path and reason, paired with the negation of the
    // failure's first flag.
    return {msg::FileWriteFailed{explorer_cache_path().string(), std::move(failure->reason), false}, !failure->first};
}

}  // namespace corvane
