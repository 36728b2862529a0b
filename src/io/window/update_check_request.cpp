/*
 * Builds a request for the version manifest under `host` and fetches it as capped text. Transport,
 * status and parse failures each become an UpdateCheckOutcome holding a prefixed message; success
 * carries the parsed VersionInfo.
 */
#include "io/window/update_check_request.h"

#include <fmt/format.h>

#include <chrono>
#include <variant>

#include "net/http_client.h"

namespace corvane {

UpdateCheckOutcome check_for_update(const std::string& host, const std::atomic<bool>* cancel) {
    if (host.empty()) return {};
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    net::HttpRequest request;
    std::string base = host;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // The seconds in the query make the URL differ from one second to the next.
    request.url = fmt::format("{}/version.json?t={}", base, seconds);
    request.connect_timeout_seconds = 10;
    request.total_timeout_seconds = 30;
    request.max_body = version_manifest_cap;
    const net::HttpText reply = net::fetch_text(request, cancel);
    if (reply.result.error) return {std::nullopt, "Request Error: " + *reply.result.error};
    if (!reply.result.ok())
        return {std::nullopt, fmt::format("Request Error: HTTP status {}", reply.result.head.status)};
    auto parsed = read_version_info(reply.body);
    if (auto* reason = std::get_if<std::string>(&parsed)) return {std::nullopt, "JSON Parsing Error: " + *reason};
    return {std::move(std::get<VersionInfo>(parsed)), {}};
}
}  // namespace corvane
