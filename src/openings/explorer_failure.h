#pragma once
// Why the masters explorer gave no reply, so the window can say what
// happened and, after "too many requests", when it may ask again.

#include <chrono>
#include <cstdint>
#include <optional>

namespace corvane {

enum class ExplorerProblem : std::uint8_t {
    NoConnection,  // no answer at all: no network, the host not found, the connection refused
    TimedOut,      // the server stopped answering before the time limit
    RateLimited,   // 429: too many requests, ask again later
    TokenRefused,  // 401 to a request with a token, or a token that cannot go out in a header
    Refused,       // 401 to a request without a token (`status` says which)
    ServerError,   // any other status that is not a success
    BadReply,      // a success whose body is not an explorer reply
};

struct ExplorerFailure {
    ExplorerProblem problem = ExplorerProblem::NoConnection;
    // RateLimited: how long the service asked to wait (its Retry-After), when it said.
    std::optional<std::chrono::seconds> retry_after{};
    // Refused: the status the service answered with.
    int status = 0;
    friend bool operator==(const ExplorerFailure&, const ExplorerFailure&) = default;
};

}  // namespace corvane
