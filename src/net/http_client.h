#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/download_failure.h"

namespace corvane::net {

enum class Method { Get, Head };

struct HttpRequest {
    std::string url;
    Method method = Method::Get;
    // Extra "Name: value" lines; no Accept-Encoding is ever sent by default. Credentials (Authorization,
    // Proxy-Authorization, Cookie) go only to the scheme, host and port of `url`, never to a redirect elsewhere.
    std::vector<std::string> headers;
    long connect_timeout_seconds = 10;
    long low_speed_seconds = 30;            // abort when under 1 byte/s for this long
    long total_timeout_seconds = 0;         // the whole request, redirects included; 0: `total_limit_for` its size
    std::optional<std::uint64_t> max_body;  // more body bytes than this is an error
};

// The whole-request limit of a request that names none: half a minute for connecting and the first bytes, plus the
// body at a slow but living 32 KiB/s. The size is the body cap, else the announced length, else 256 MiB, so
// a server that trickles a byte at a time (which the low-speed rule lets through) still cannot hold it for ever;
// sizes past 1 GiB count as 1 GiB, so no announced length makes the limit longer than about nine hours.
[[nodiscard]] std::chrono::seconds total_limit_for(std::optional<std::uint64_t> body_size);

// Shortens the low-speed limit of every request made from now on, in any thread, to at most `limit` (nothing: each
// request's own, the default). The clients build their requests themselves; tests of a stalled server set this so
// that the stall ends in a second, not in half a minute.
void cap_low_speed_limit(std::optional<std::chrono::seconds> limit);

struct HttpHead {
    long status = 0;  // final status after redirects
    std::optional<std::uint64_t> content_length;
    // How long the final reply's Retry-After asks to wait, when it holds a number of seconds or an HTTP date (counted
    // from the reply's arrival; a date gone by asks for none).
    std::optional<std::chrono::seconds> retry_after;
};

struct HttpResult {
    HttpHead head;
    std::optional<std::string> error;  // transport error text (curl's), "cancelled", "body too large"; nullopt on a
                                       // complete transfer
    std::uint64_t body_bytes = 0;
    [[nodiscard]] bool ok() const { return !error && head.status >= 200 && head.status < 300; }
};

// What a request that did not succeed (`!result.ok()`) comes to for the user:
// a time-out, no answer at all, 404, or another status. A body that was too
// large counts as another status: the server answered, but not with games.
[[nodiscard]] DownloadFailure download_failure(const HttpResult& result);

// Called once when the final response's headers are in; return false to stop (the result's error is then "cancelled"
// unless set otherwise).
using OnHead = std::function<bool(const HttpHead&)>;
// Called for each body chunk as it arrives; return false to stop.
using OnChunk = std::function<bool(std::string_view)>;

// Performs one request on the calling thread (callers run it on a worker). Policy: https only, redirects followed
// (https only); plain http is accepted only when the host is loopback (127.0.0.1, ::1, localhost) so tests can serve
// locally; TLS verification on; connect, low-speed and total time-outs (the error then says "timed out");
// `cancel` (may be null) is polled often and stops the transfer promptly. The status is reported, not judged: callers
// treat non-2xx as failure.
[[nodiscard]] HttpResult fetch(const HttpRequest& request, const OnHead& on_head, const OnChunk& on_chunk,
                               const std::atomic<bool>* cancel = nullptr);

struct HttpText {
    HttpResult result;
    std::string body;
};

inline constexpr std::uint64_t default_text_cap = 4 * 1024 * 1024;

// Collects the body (capped by request.max_body, or `default_text_cap` = 4 MiB when unset).
[[nodiscard]] HttpText fetch_text(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);

// User input placed in a URL: percent-encodes everything but unreserved characters, so it stays one path segment.
[[nodiscard]] std::string percent_encode_segment(std::string_view text);

// Whether `fetch` would contact this URL at all: https anywhere, plain http only on a loopback host.
[[nodiscard]] bool url_allowed(std::string_view url);

}  // namespace corvane::net
