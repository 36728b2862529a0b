#include "io/engine/engine_download_run.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "io/engine/engine_download_file.h"
#include "net/http_client.h"

namespace corvane {
namespace {

using Clock = std::chrono::steady_clock;

float seconds_since(Clock::time_point start) { return std::chrono::duration<float>(Clock::now() - start).count(); }

// The length a verified engine at the target must have for the download to
// be skipped; nothing when the host does not announce one.
std::optional<std::uint64_t> announced_length(const EngineDownloadJob& job, const std::atomic<bool>& cancel) {
    net::HttpRequest request;
    request.url = job.source;
    request.method = net::Method::Head;
    const auto result = net::fetch(
        request, [](const net::HttpHead&) { return true; }, [](std::string_view) { return true; }, &cancel);
    if (!result.ok() || !result.head.content_length || *result.head.content_length == 0) return std::nullopt;
    return result.head.content_length;
}

}  // namespace

void run_engine_download(const EngineDownloadJob& job, const EngineDownloadEmit& emit,
                         const std::atomic<bool>& cancel) {
    const auto start = Clock::now();
    const std::filesystem::path target(job.target);
    std::error_code ignored;
    // A failure here shows when the part file cannot be created.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ignored);

    if (!is_sha256_hex(job.sha256)) {
        (void)emit(engine_download::Failed{job.verification_failed});
        return;
    }
    if (const auto length = announced_length(job, cancel);
        length && verified_engine_present(target, *length, job.sha256)) {
        (void)emit(engine_download::AlreadyPresent{job.target});
        return;
    }
    if (cancel.load()) return;

    // Decided inside this scope, so the writer has removed its part file
    // before the failure is reported and a new download could begin.
    const std::optional<std::string> failure = [&]() -> std::optional<std::string> {
        EngineFileWriter writer(target);
        std::optional<std::string> own_failure;
        bool listening = true;
        std::uint64_t total = 1;
        std::uint64_t bytes = 0;
        bool answered = false;

        net::HttpRequest request;
        request.url = job.source;
        const auto on_head = [&](const net::HttpHead& head) {
            answered = true;
            if (head.status < 200 || head.status >= 300) {
                own_failure = fmt::format("{} ({})", job.bad_status, head.status);
                return false;
            }
            total = head.content_length.value_or(1);
            if (!writer.open()) {
                own_failure = engine_file_create_failed;
                return false;
            }
            listening = emit(download_progress(0, total, 0.0f));
            return listening;
        };
        const auto on_chunk = [&](std::string_view chunk) {
            if (!writer.write(chunk)) {
                own_failure = engine_file_write_failed;
                return false;
            }
            bytes += chunk.size();
            listening = emit(download_progress(bytes, total, seconds_since(start)));
            return listening;
        };
        const auto result = net::fetch(request, on_head, on_chunk, &cancel);
        if (own_failure) return own_failure;
        if (!listening || cancel.load()) return std::string();  // nobody to tell
        // The transfer's own words go in brackets after plain ones.
        if (result.error)
            return fmt::format("{} ({})", answered ? engine_file_truncated : engine_download_unreachable,
                               *result.error);
        if (!result.ok()) return fmt::format("{} ({})", job.bad_status, result.head.status);
        return writer.install(total, job.sha256, job.verification_failed);
    }();

    if (!failure)
        (void)emit(engine_download::Finished{job.target});
    else if (!failure->empty())
        (void)emit(engine_download::Failed{*failure});
}

}  // namespace corvane
