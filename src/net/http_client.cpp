#include "net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <limits>
#include <memory>
#include <mutex>

namespace corvane::net {

namespace {

constexpr int max_redirects = 10;
constexpr std::uint64_t slowest_living_rate = 32 * 1024;  // bytes per second a whole body may average
constexpr std::uint64_t unknown_body_size = 256ull * 1024 * 1024;
constexpr std::chrono::seconds first_bytes_allowance{30};
// The most body a limit is sized for. The largest download, the puzzle archive, is about 250 MB; four times that
// leaves it room to grow. An announced length past it buys no more time: a reply may announce any length, and
// 10^15 bytes would give about 3 * 10^10 s, more than a steady clock's deadline can even hold.
constexpr std::uint64_t largest_timed_body = 1024ull * 1024 * 1024;
// How long the transfer loop waits for socket activity before it looks at the cancel flag again.
constexpr int poll_interval_ms = 50;
// Seconds; 0 when requests keep their own low-speed limit.
std::atomic<long> low_speed_cap{0};

void init_curl_once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool iequals_prefix(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

std::optional<std::uint64_t> parse_length(std::string_view text) {
    text = trim(text);
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

struct UrlFree {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct EasyFree {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiFree {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// An HTTP date in its one current form, "Sun, 06 Nov 1994 08:49:37 GMT"; the obsolete forms read as none.
std::optional<std::chrono::sys_seconds> parse_http_date(std::string_view text) {
    static constexpr std::string_view months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
        text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
        return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t digits) { return parse_length(text.substr(at, digits)); };
    const auto day = number(5, 2), year = number(12, 4), hour = number(17, 2), minute = number(20, 2),
               second = number(23, 2);
    const auto month = std::find(std::begin(months), std::end(months), text.substr(8, 3));
    if (!day || !year || !hour || !minute || !second || month == std::end(months) || *hour > 23 || *minute > 59 ||
        *second > 60)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(int(*year)),
                                           std::chrono::month(unsigned(month - std::begin(months) + 1)),
                                           std::chrono::day(unsigned(*day))};
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date) + std::chrono::hours(*hour) + std::chrono::minutes(*minute) +
           std::chrono::seconds(*second);
}

// Retry-After: a number of seconds, or the date from which on the server will listen again.
std::optional<std::chrono::seconds> retry_after_delay(std::string_view value, std::chrono::system_clock::time_point now) {
    if (!value.empty() && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // Too many digits to hold is still a wait, the longest there is.
        const auto seconds = parse_length(value).value_or(std::numeric_limits<std::uint64_t>::max());
        return std::chrono::seconds(std::min<std::uint64_t>(seconds, std::numeric_limits<std::int64_t>::max()));
    }
    const auto date = parse_http_date(value);
    if (!date) return std::nullopt;
    const auto left = std::chrono::ceil<std::chrono::seconds>(*date - now);
    return std::max(left, std::chrono::seconds(0));
}

// The state of one response (one hop of a redirect chain), filled by curl's callbacks.
struct Transfer {
    const OnHead* on_head = nullptr;
    const OnChunk* on_chunk = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    std::optional<std::uint64_t> max_body;
    bool head_only = false;

    // Parsed from the current header block; a new status line starts a new block (1xx, redirects).
    long status = 0;
    std::optional<std::uint64_t> content_length;
    bool chunked = false;
    bool has_location = false;
    std::optional<std::chrono::seconds> retry_after;
    bool headers_done = false;
    bool is_redirect = false;  // this response is a hop, its body is thrown away

    std::uint64_t body_bytes = 0;
    std::uint64_t bytes_seen = 0;            // header and body bytes of every block, for the low-speed rule
    std::optional<std::string> stop_reason;  // why a callback stopped the transfer

    [[nodiscard]] bool cancelled() const { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }

    void reset_block() {
        status = 0;
        content_length.reset();
        chunked = false;
        has_location = false;
        retry_after.reset();
        headers_done = false;
        is_redirect = false;
    }

    // Returns false to stop the transfer.
    bool finish_headers() {
        headers_done = true;
        if (status >= 100 && status < 200) {  // an interim answer; the real one follows
            reset_block();
            return true;
        }
        if (status >= 300 && status < 400 && has_location) {
            is_redirect = true;
            return true;
        }
        HttpHead head{status, chunked ? std::nullopt : content_length, retry_after};
        if (max_body && head.content_length && *head.content_length > *max_body && !head_only) {
            stop_reason = "body too large";
            return false;
        }
        if (*on_head && !(*on_head)(head)) {
            stop_reason = "cancelled";
            return false;
        }
        return true;
    }
};

std::size_t on_header_line(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t total = size * count;
    transfer.bytes_seen += total;
    std::string_view line(data, total);
    if (iequals_prefix(line, "HTTP/")) {
        transfer.reset_block();
        const auto space = line.find(' ');
        if (space != std::string_view::npos) {
            auto code = parse_length(line.substr(space + 1, 3));
            transfer.status = code ? static_cast<long>(*code) : 0;
        }
        return total;
    }
    if (trim(line).empty()) {
        if (!transfer.headers_done && transfer.status != 0 && !transfer.finish_headers()) return 0;
        return total;
    }
    if (iequals_prefix(line, "content-length:")) {
        transfer.content_length = parse_length(line.substr(15));
    } else if (iequals_prefix(line, "transfer-encoding:")) {
        std::string value(trim(line.substr(18)));
        std::transform(value.begin(), value.end(), value.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        transfer.chunked = value.find("chunked") != std::string::npos;
    } else if (iequals_prefix(line, "location:")) {
        transfer.has_location = !trim(line.substr(9)).empty();
    } else if (iequals_prefix(line, "retry-after:")) {
        transfer.retry_after = retry_after_delay(trim(line.substr(12)), std::chrono::system_clock::now());
    }
    return total;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t total = size * count;
    transfer.bytes_seen += total;
    if (transfer.cancelled()) {
        transfer.stop_reason = "cancelled";
        return 0;
    }
    if (transfer.is_redirect) return total;
    if (transfer.max_body && transfer.body_bytes + total > *transfer.max_body) {
        transfer.stop_reason = "body too large";
        return 0;
    }
    transfer.body_bytes += total;
    if (*transfer.on_chunk && !(*transfer.on_chunk)(std::string_view(data, total))) {
        transfer.stop_reason = "cancelled";
        return 0;
    }
    return total;
}

bool is_loopback_host(std::string_view host) {
    return host == "127.0.0.1" || host == "::1" || host == "[::1]" || host == "localhost";
}

// Header lines that prove who the user is; they stay with the host they were written for.
bool is_credential_header(std::string_view line) {
    return iequals_prefix(line, "authorization:") || iequals_prefix(line, "proxy-authorization:") ||
           iequals_prefix(line, "cookie:");
}

// "scheme://host:port" of a URL, lower case, with the scheme's default port filled in; empty when unreadable.
std::string origin_of(const std::string& url) {
    std::unique_ptr<CURLU, UrlFree> handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
    std::string origin;
    for (const auto part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
        char* text = nullptr;
        if (curl_url_get(handle.get(), part, &text, part == CURLUPART_PORT ? CURLU_DEFAULT_PORT : 0) != CURLUE_OK)
            return {};
        origin += text;
        origin += part == CURLUPART_SCHEME ? "://" : part == CURLUPART_HOST ? ":" : "";
        curl_free(text);
    }
    std::transform(origin.begin(), origin.end(), origin.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return origin;
}

using HeaderList = std::unique_ptr<curl_slist, ListFree>;

// The request's header lines as curl's list, without the credential lines unless `with_credentials`.
std::optional<HeaderList> header_list(const std::vector<std::string>& lines, bool with_credentials) {
    HeaderList headers;
    for (const auto& line : lines) {
        if (!with_credentials && is_credential_header(line)) continue;
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (grown == nullptr) return std::nullopt;
        (void)headers.release();
        headers.reset(grown);
    }
    return headers;
}

}  // namespace

std::chrono::seconds total_limit_for(std::optional<std::uint64_t> body_size) {
    const std::uint64_t size = std::min(body_size.value_or(unknown_body_size), largest_timed_body);
    return first_bytes_allowance + std::chrono::seconds(size / slowest_living_rate);
}

void cap_low_speed_limit(std::optional<std::chrono::seconds> limit) {
    low_speed_cap = limit ? std::max<long>(1, static_cast<long>(limit->count())) : 0;
}

bool url_allowed(std::string_view url) {
    init_curl_once();
    std::unique_ptr<CURLU, UrlFree> handle(curl_url());
    if (!handle) return false;
    const std::string text(url);
    if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return false;
    char* scheme = nullptr;
    char* host = nullptr;
    bool allowed = false;
    if (curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(handle.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        const std::string_view s(scheme);
        allowed = s == "https" || (s == "http" && is_loopback_host(host));
    }
    curl_free(scheme);
    curl_free(host);
    return allowed;
}

HttpResult fetch(const HttpRequest& request, const OnHead& on_head, const OnChunk& on_chunk,
                 const std::atomic<bool>* cancel) {
    init_curl_once();
    HttpResult result;
    std::unique_ptr<CURL, EasyFree> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiFree> multi(curl_multi_init());
    if (!easy || !multi) {
        result.error = "could not start the HTTP client";
        return result;
    }

    auto own_headers = header_list(request.headers, true);
    auto public_headers = header_list(request.headers, false);
    if (!own_headers || !public_headers) {
        result.error = "out of memory";
        return result;
    }
    const std::string own_origin = origin_of(request.url);

    // The total limit spans every hop of a redirect chain. Without one of its own the request gets one for its
    // cap; a request without a cap gets one for the length its answer announces, once the answer is in.
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    const bool sized_by_answer = request.total_timeout_seconds <= 0 && !request.max_body;
    auto deadline = started + (request.total_timeout_seconds > 0 ? std::chrono::seconds(request.total_timeout_seconds)
                                                                 : total_limit_for(request.max_body));

    const long cap = low_speed_cap.load();
    const long low_speed_seconds = cap > 0 ? std::min(request.low_speed_seconds, cap) : request.low_speed_seconds;

    char error_text[CURL_ERROR_SIZE] = {};
    std::string url = request.url;
    for (int hop = 0;; ++hop) {
        if (!url_allowed(url)) {
            result.error = hop == 0 ? "refused URL (only https is allowed): " + url
                                    : "refused redirect (only https is allowed): " + url;
            return result;
        }
        if (hop > max_redirects) {
            result.error = "too many redirects";
            return result;
        }

        Transfer transfer;
        transfer.on_head = &on_head;
        transfer.on_chunk = &on_chunk;
        transfer.cancel = cancel;
        transfer.max_body = request.max_body;
        transfer.head_only = request.method == Method::Head;

        CURL* e = easy.get();
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // each hop is checked against the policy above
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_NOBODY, transfer.head_only ? 1L : 0L);
        // A redirect to another scheme, host or port gets the request without its credentials.
        const bool same_origin = !own_origin.empty() && origin_of(url) == own_origin;
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, same_origin ? own_headers->get() : public_headers->get());
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, request.connect_timeout_seconds);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, low_speed_seconds);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, 0L);  // the loop below keeps the deadline, which may move
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, on_header_line);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_body);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
        error_text[0] = '\0';
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error_text);

        curl_multi_add_handle(multi.get(), e);
        CURLcode code = CURLE_OK;
        bool finished = false;
        bool cancelled = false;
        bool timed_out = false;
        bool deadline_sized = false;
        // curl judges its low speed on an average over seconds, so a body that stops after a burst would run on
        // past the limit: a hop that receives nothing for that long has stalled.
        std::uint64_t seen = 0;
        auto last_byte = Clock::now();
        while (!finished) {
            int running = 0;
            const CURLMcode multi_code = curl_multi_perform(multi.get(), &running);
            if (multi_code != CURLM_OK) {
                result.error = curl_multi_strerror(multi_code);
                curl_multi_remove_handle(multi.get(), e);
                return result;
            }
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
                if (message->msg == CURLMSG_DONE) {
                    code = message->data.result;
                    finished = true;
                }
            }
            if (finished) break;
            if (transfer.cancelled()) {
                cancelled = true;
                break;
            }
            if (sized_by_answer && !deadline_sized && transfer.headers_done && !transfer.is_redirect &&
                transfer.status >= 200) {
                deadline_sized = true;
                deadline = started + total_limit_for(transfer.chunked ? std::nullopt : transfer.content_length);
            }
            const auto now = Clock::now();
            if (transfer.bytes_seen != seen) seen = transfer.bytes_seen, last_byte = now;
            if (now >= deadline || now - last_byte >= std::chrono::seconds(low_speed_seconds)) {
                timed_out = true;
                break;
            }
            curl_multi_poll(multi.get(), nullptr, 0, poll_interval_ms, nullptr);
        }
        curl_multi_remove_handle(multi.get(), e);

        result.head.status = transfer.status;
        if (cancelled || timed_out) {
            result.error = cancelled ? "cancelled" : "timed out";
            result.head.content_length = transfer.chunked ? std::nullopt : transfer.content_length;
            result.body_bytes = transfer.body_bytes;
            return result;
        }
        if (transfer.is_redirect && code == CURLE_OK) {
            char* next = nullptr;
            curl_easy_getinfo(e, CURLINFO_REDIRECT_URL, &next);
            if (next == nullptr) {
                result.error = "redirect without a usable location";
                return result;
            }
            url = next;
            continue;
        }
        result.head.content_length = transfer.chunked ? std::nullopt : transfer.content_length;
        result.head.retry_after = transfer.retry_after;
        result.body_bytes = transfer.body_bytes;
        if (transfer.stop_reason) {
            result.error = transfer.stop_reason;
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            // curl's own low-speed and connect limits ("Operation too slow. ...") are time-outs as much as ours.
            result.error = "timed out";
        } else if (code != CURLE_OK) {
            result.error = error_text[0] != '\0' ? std::string(error_text) : std::string(curl_easy_strerror(code));
        } else if (!transfer.headers_done) {
            // A reply that never finished its headers (HTTP/0.9 or garbage) is no answer at all.
            result.error = "no valid HTTP reply";
        }
        return result;
    }
}

DownloadFailure download_failure(const HttpResult& result) {
    if (result.error) {
        // Time-outs of connecting (curl's text) and of the transfer (ours) both say so.
        if (result.error->find("timed out") != std::string::npos) return DownloadFailure::TimedOut;
        if (*result.error == "body too large") return DownloadFailure::ServerError;
        return DownloadFailure::NoConnection;
    }
    if (result.head.status == 404) return DownloadFailure::NotFound;
    return DownloadFailure::ServerError;
}

HttpText fetch_text(const HttpRequest& request, const std::atomic<bool>* cancel) {
    HttpRequest capped = request;
    if (!capped.max_body) capped.max_body = default_text_cap;
    HttpText text;
    text.result = fetch(
        capped, {},
        [&text](std::string_view chunk) {
            text.body.append(chunk);
            return true;
        },
        cancel);
    return text;
}

std::string percent_encode_segment(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    // "." and ".." are unreserved yet would be read as a path step, not as a name.
    if (text == "." || text == "..") return text.size() == 1 ? "%2E" : "%2E%2E";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (alnum || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 0x0F]);
        }
    }
    return out;
}

}  // namespace corvane::net
