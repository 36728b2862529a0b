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

std::string_view reason_phrase(long status) {
    switch (status) {
    case 100: return "Continue";
    case 101: return "Switching Protocols";
    case 300: return "Multiple Choices";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "<unknown status code>";
    }
}

}  // namespace

std::variant<LichessBookResponse, ExplorerFailure> fetch_masters_explorer(std::string_view base_url,
                                                                          std::string_view fen, std::string_view token,
                                                                          const std::atomic<bool>* cancel) {
    const std::string_view bearer = trimmed(token);
    // A header value may not hold a line break: such a token would be refused
    // (or worse, split the request) by the transport.
    if (has_control_character(bearer)) return ExplorerFailure{"the API token is not a valid header value"};

    net::HttpRequest request;
    request.url =
        fmt::format("{}/masters?fen={}", without_trailing_slashes(base_url), net::percent_encode_segment(fen));
    request.headers.emplace_back(kExplorerUserAgent);
    request.headers.emplace_back("Accept: application/json");
    if (!bearer.empty()) request.headers.push_back(fmt::format("Authorization: Bearer {}", bearer));

    const net::HttpText reply = net::fetch_text(request, cancel);
    if (reply.result.error) return ExplorerFailure{*reply.result.error};
    const long status = reply.result.head.status;
    if (status == 401) return ExplorerFailure{"Authentication failed: API Token invalid hai. Check settings."};
    if (status < 200 || status > 299)
        return ExplorerFailure{fmt::format("Lichess API error: {} {}", status, reason_phrase(status))};

    auto read = read_explorer_reply(reply.body);
    if (auto* error = std::get_if<JsonError>(&read)) return ExplorerFailure{std::move(error->reason)};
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
