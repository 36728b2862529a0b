#pragma once
// Why a download of games brought none, so the window can say what happened
// instead of guessing at the user's connection.

#include <cstdint>
#include <optional>
#include <string>

namespace corvane {

enum class DownloadFailure : std::uint8_t {
    NoConnection,  // no answer at all: no network, the host not found, the connection refused
    TimedOut,      // the server stopped answering before the time limit
    NotFound,      // the server has nothing under that name or id (404)
    ServerError,   // any other answer that is not a success
    NoGames,       // an answer that holds no game
};

// A downloaded text, or why there is none.
struct DownloadedText {
    std::optional<std::string> text;
    DownloadFailure failure = DownloadFailure::NoConnection;  // when `text` is none
    friend bool operator==(const DownloadedText&, const DownloadedText&) = default;
};

}  // namespace corvane
