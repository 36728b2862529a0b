#pragma once
// The work behind the effects the runtime performs off the update step:
// plain functions the runtime only schedules. Each sends its results as
// messages through `out`.

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "core/task.h"
#include "io/openings/explorer_cache_file.h"

namespace corvane {

// Runs one piece of background work on the calling worker thread. `stop`,
// set when a newer piece of work in the same slot starts or the program
// ends, asks it to finish early.
void run_work(const Work& work, const MessageSender& out, const std::atomic<bool>& stop);

// Work in the same slot supersedes older work there (the puzzle searches,
// the library loads, the master-game downloads) and can be stopped by
// effect::CancelWork (the game fetches, a master game no longer wanted);
// empty for work that runs alongside anything.
[[nodiscard]] std::string work_slot(const Work& work);

// The message for an engine command that could not be delivered because the
// engine is gone: a lost EXIT still closes the window.
[[nodiscard]] std::optional<Message> undelivered_engine_command(const EngineCommand& command);

// Writes settings.json by load-change-write; the failure, if any.
[[nodiscard]] std::optional<msg::FileWriteFailed> write_settings(const effect::WriteSettings& write);

// Writes toolbar_state.dat; the failure, if any.
[[nodiscard]] std::optional<msg::FileWriteFailed> save_toolbar_geometry(const effect::SaveToolbarGeometry& save);

// Writes a puzzle export; the failure, if any.
[[nodiscard]] std::optional<msg::FileWriteFailed> export_puzzles(const effect::ExportPuzzles& request);

// Saves or appends the played game; the failure, if any.
[[nodiscard]] std::optional<msg::FileWriteFailed> write_game_pgn(const effect::WriteGamePgn& write);

// "lichess,chesscom": the one line of player_ids.txt.
[[nodiscard]] std::string player_ids_text(std::string_view lichess, std::string_view chesscom);

// Writes player_ids.txt in the data folder; the failure, if any.
[[nodiscard]] std::optional<msg::FileWriteFailed> save_player_ids(const effect::SavePlayerIds& save);

// A write of the explorer cache: its failure, if it failed, and whether that
// failure goes on from the write before (said then: the cache in memory keeps
// every reply and the next write tries again, so a failure is said once, and
// nothing may say the file was written until a write works).
struct ExplorerCacheWrite {
    std::optional<msg::FileWriteFailed> failure;
    bool said_before = false;
};

// Writes what waits in the cache file's writer.
[[nodiscard]] ExplorerCacheWrite write_explorer_cache_file(ExplorerCacheWriter& writer);

// Reads megadatabase.json through its writer; none when stopped first.
[[nodiscard]] std::optional<msg::ExplorerCacheLoaded> load_explorer_cache_file(ExplorerCacheWriter& writer,
                                                                             const std::atomic<bool>& stop);

// Removes the temporary files killed writes of the program's own files left
// in `data_folder`; nothing else there is touched.
void remove_temporary_leftovers(const std::filesystem::path& data_folder);

}  // namespace corvane
