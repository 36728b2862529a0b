/*
 * Downloads the puzzle archive over HTTP into the data folder, then unpacks it into the CSV,
 * sending progress text to the runtime as it goes. run_puzzle_db_download calls download, which
 * writes the body through the head and chunk callbacks given to net::fetch. Only after a download
 * that neither failed nor was stopped or dropped does it measure the archive and call
 * unpack_zstd_file, whose count of bytes read drives the unpacking progress. The stop flag and the
 * sender's closed state are checked after each stage. The archive is removed at the end in every
 * case.
 */
#include "base/channel.h"
#include "effects/puzzle_db_download_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "io/puzzles/zstd_unpack.h"
#include "io/settings/data_folder.h"
#include "io/text/fd_write.h"
#include "net/http_client.h"

namespace corvane {

namespace {

// Decode, Stopped and any value not listed fall through to Unpack with the unpacker's own detail;
// output failures name the CSV path instead.
PuzzleDbDownloadError unpack_error(const UnpackError& error, const std::filesystem::path& csv) {
    switch (error.failure) {
    case UnpackFailure::ReadArchive: return {PuzzleDbFailure::ArchiveRead, error.detail};
    case UnpackFailure::CreateOutput: return {PuzzleDbFailure::OutputCreate, csv.string()};
    case UnpackFailure::WriteOutput: return {PuzzleDbFailure::OutputWrite, csv.string() + ": " + error.detail};
    case UnpackFailure::Decode:
    case UnpackFailure::Stopped: break;
    }
    return {PuzzleDbFailure::Unpack, error.detail};
}

// Downloads into the archive file; the failure, if any (nullopt also when stopped).
std::optional<PuzzleDbDownloadError> download(const PuzzleDbDownloadPlan& plan, const MessageSender& sender,
                                              const std::atomic<bool>& stop) {
    int fd = -1;
    std::optional<PuzzleDbDownloadError> failure;
    std::uint64_t total = 0;
    std::uint64_t received = 0;
    std::string last_text;

    net::HttpRequest request;
    request.url = plan.url;
    request.connect_timeout_seconds = plan.connect_timeout_seconds;
    request.low_speed_seconds = plan.low_speed_seconds;
    const auto on_head = [&](const net::HttpHead& head) {
        // Any status outside 2xx is recorded first, for example a 404 becomes Status with detail
        // "404", and the callback answers false.
        if (head.status < 200 || head.status >= 300) {
            failure = {PuzzleDbFailure::Status, std::to_string(head.status)};
            return false;
        }
        // A body of unknown length is refused, since the Truncated check at the end compares
        // received against total.
        if (!head.content_length) {
            failure = {PuzzleDbFailure::NoLength, {}};
            return false;
        }
        total = *head.content_length;
        // The file is opened only after an accepted head, so a refused request creates no archive,
        // and O_TRUNC makes each attempt start from an empty file.
        fd = ::open(plan.archive.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            failure = {PuzzleDbFailure::ArchiveCreate, std::strerror(errno)};
            return false;
        }
        return true;
    };
    const auto on_chunk = [&](std::string_view chunk) {
        if (!write_all(fd, std::string_view(chunk.data(), chunk.size()))) {
            failure = {PuzzleDbFailure::ArchiveWrite, std::strerror(errno)};
            return false;
        }
        received += chunk.size();
        // The text moves in hundredths of a percent. With a total of 1,000,000 bytes, each 10-byte
        // chunk adds 0.001%, so only about one chunk in ten sends a message.
        std::string text = download_progress_text(received, total);
        if (text != last_text) {
            last_text = text;
            // A failed send means the stream was dropped. No failure is recorded for it, and the
            // closed check after fetch turns the run silent.
            if (!sender.send(msg::DownloadProgress{std::move(text)})) return false;  // the stream was dropped
        }
        return true;
    };
    const net::HttpResult result = net::fetch(request, on_head, on_chunk, &stop);
    // fd is still -1 when the head was refused, so nothing is closed then. A close error counts
    // only when nothing else failed, so the first cause is the one kept.
    if (fd >= 0 && ::close(fd) != 0 && !failure && !result.error)
        failure = {PuzzleDbFailure::ArchiveWrite, std::strerror(errno)};
    // Checked before the recorded failures: a stopped or dropped run reports nothing, even if
    // something failed on the way out.
    if (stop.load() || sender.closed()) return std::nullopt;
    if (failure) return failure;
    if (result.error) return PuzzleDbDownloadError{PuzzleDbFailure::Request, *result.error};
    // A body that ends early without a transport error is reported with both counts, for example
    // "700/1000".
    if (received != total)
        return PuzzleDbDownloadError{PuzzleDbFailure::Truncated,
                                     std::to_string(received) + "/" + std::to_string(total)};
    return std::nullopt;
}

}  // namespace

PuzzleDbDownloadPlan puzzle_db_download_plan(const std::string& host, const std::filesystem::path& csv) {
    PuzzleDbDownloadPlan plan;
    // The host comes without a trailing slash, so one is added in front of the archive name.
    plan.url = host + "/lichess_db_puzzle.csv.zst";
    (void)create_data_folder();
    // The data folder is made just above with its outcome ignored; if it is missing, the open in
    // download reports ArchiveCreate.
    plan.archive = app_data_path("lichess_db_puzzle.csv.zst");
    plan.csv = csv;
    return plan;
}

std::string download_progress_text(std::uint64_t received, std::uint64_t total) {
    // A zero total reads as 100% so nothing divides by zero. For example, 512 of 2048 bytes gives
    // 25.00, shown as " 25.00%".
    const float percent = total == 0 ? 100.0f : static_cast<float>(received) / static_cast<float>(total) * 100.0f;
    return fmt::format(" {:.2f}%", percent);
}

void run_puzzle_db_download(const PuzzleDbDownloadPlan& plan, const MessageSender& sender,
                            const std::atomic<bool>& stop) {
    std::optional<PuzzleDbDownloadError> failure = download(plan, sender, stop);
    bool done = false;
    if (!failure && !stop.load() && !sender.closed()) {
        std::error_code unknown;
        // If the size cannot be read, progress gets a zero total and shows 100% throughout the
        // unpacking.
        const std::uint64_t size = std::filesystem::file_size(plan.archive, unknown);
        std::string last_text;
        // Like the download's progress, this sends only when the text changes; a failed send is
        // ignored here.
        const auto report = [&](std::uint64_t read) {
            std::string text = download_progress_text(read, unknown ? 0 : size);
            if (text == last_text) return;
            last_text = text;
            (void)sender.send(msg::DownloadProgress{std::move(text), true});
        };
        // An empty result means the CSV is complete. A Stopped result sets neither done nor
        // failure, so a stopped unpacking sends nothing.
        if (auto unpacked = unpack_zstd_file(plan.archive, plan.csv, &stop, report)) {
            if (unpacked->failure != UnpackFailure::Stopped) failure = unpack_error(*unpacked, plan.csv);
        } else {
            done = true;
        }
    }
    // The archive (hundreds of megabytes) is of no use once unpacked, nor
    // after a failure: the next attempt downloads it again from the start.
    std::error_code ignored;
    std::filesystem::remove(plan.archive, ignored);
    if (done) (void)sender.send(msg::PuzzleDbDownloadDone{});
    if (failure) (void)sender.send(msg::PuzzleDbDownloadFailed{std::move(*failure)});
}

}  // namespace corvane
