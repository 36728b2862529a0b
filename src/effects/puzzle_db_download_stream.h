#pragma once
// The puzzle-database download, run while a download is wanted.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/task.h"

namespace corvane {

// The host that serves the Lichess database exports.
inline constexpr const char* kLichessDatabaseHost = "https://database.lichess.org";

struct PuzzleDbDownloadPlan {
    std::string url;                // the archive's address
    std::filesystem::path archive;  // where the archive is kept while it downloads
    std::filesystem::path csv;      // the puzzle file the search reads
    long connect_timeout_seconds = 15;
    long low_speed_seconds = 60;
};

// The download of the database from `host` (no trailing slash) into the data
// folder's archive and `csv`.
[[nodiscard]] PuzzleDbDownloadPlan puzzle_db_download_plan(const std::string& host, const std::filesystem::path& csv);

// " 25.00%": one space, the percent with two decimals (computed in single
// precision), a percent sign.
[[nodiscard]] std::string download_progress_text(std::uint64_t received, std::uint64_t total);

// Downloads the archive, reporting DownloadProgress whenever the text
// changes, unpacks every frame into the CSV (through "<csv>.part", so an
// earlier CSV survives a failure) reporting the percent of the archive read
// as unpacking progress, deletes the archive and sends PuzzleDbDownloadDone; any failure sends
// PuzzleDbDownloadFailed instead. Returns early and silently once `stop` is
// set or `sender` is closed. The archive never outlives the run: a failed or
// dropped download removes it.
void run_puzzle_db_download(const PuzzleDbDownloadPlan& plan, const MessageSender& sender,
                            const std::atomic<bool>& stop);

}  // namespace corvane
