#include "io/openings/masters_explorer_client.h"

#include <fmt/format.h>

#include "net/http_client.h"
#include "openings/explorer_json.h"
#include "text/utf8.h"

namespace corvane {

namespace {

constexpr std::string_view kExplorerUserAgent = "User-Agent: Corvane/1.0";
constexpr std::string_view kGameExportUserAgent = "User-Agent: Corvane/1.0 (Tarnwell)";

std::string_view without_trailing_slashes(std::string_view base) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    return base;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

bool has_control_character(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}

// A request that ended without a whole reply.
ExplorerProblem transport_problem(const net::HttpResult& result) {
    switch (net::download_failure(result)) {
    case DownloadFailure::TimedOut: return ExplorerProblem::TimedOut;
    case DownloadFailure::NoConnection: return ExplorerProblem::NoConnection;
    case DownloadFailure::NotFound:
    case DownloadFailure::ServerError:
    case DownloadFailure::NoGames: break;
    }
    return ExplorerProblem::BadReply;  // a server answered, with more than any reply holds
}

}  // namespace

std::variant<LichessBookResponse, ExplorerFailure> fetch_masters_explorer(std::string_view base_url,
                                                                          std::string_view fen, std::string_view token,
                                                                          const std::atomic<bool>* cancel) {
    const std::string_view bearer = trimmed(token);
    // A header value may not hold a line break: such a token would be refused
    // (or worse, split the request) by the transport.
    if (has_control_character(bearer)) return ExplorerFailure{ExplorerProblem::TokenRefused};

    net::HttpRequest request;
    request.url =
        fmt::format("{}/masters?fen={}", without_trailing_slashes(base_url), net::percent_encode_segment(fen));
    request.headers.emplace_back(kExplorerUserAgent);
    request.headers.emplace_back("Accept: application/json");
    if (!bearer.empty()) request.headers.push_back(fmt::format("Authorization: Bearer {}", bearer));

    const net::HttpText reply = net::fetch_text(request, cancel);
    const long status = reply.result.head.status;
    if (reply.result.error) return ExplorerFailure{transport_problem(reply.result)};
    if (status == 429) return ExplorerFailure{ExplorerProblem::RateLimited, reply.result.head.retry_after};
    // Without a token the token is not to blame: the request was refused.
    if (status == 401 && bearer.empty()) return ExplorerFailure{ExplorerProblem::Refused, std::nullopt, int(status)};
    if (status == 401) return ExplorerFailure{ExplorerProblem::TokenRefused};
    if (status < 200 || status > 299) return ExplorerFailure{ExplorerProblem::ServerError};

    auto read = read_explorer_reply(reply.body);
    if (std::holds_alternative<JsonError>(read)) return ExplorerFailure{ExplorerProblem::BadReply};
    return std::move(std::get<LichessBookResponse>(read));
}

DownloadedText fetch_master_game(std::string_view base_url, std::string_view game_id,
                                 const std::atomic<bool>* cancel) {
    net::HttpRequest request;
    // The id comes from the explorer's reply: one path segment, whatever it holds.
    request.url = fmt::format("{}/game/export/{}?clocks=false&evals=false", without_trailing_slashes(base_url),
                              net::percent_encode_segment(game_id));
    request.headers.emplace_back(kGameExportUserAgent);

    net::HttpText reply = net::fetch_text(request, cancel);
    // An error page (404, 5xx) is no game, whatever its body says.
    if (!reply.result.ok()) return {std::nullopt, net::download_failure(reply.result)};
    if (!is_valid_utf8(reply.body)) return {std::nullopt, DownloadFailure::NoGames};
    return {std::move(reply.body), {}};
}

}  // namespace corvane
