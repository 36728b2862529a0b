#pragma once
// Requests to the Lichess masters explorer and its game export. Both run on
// the calling thread (callers run them on a worker) and take their base URL,
// so tests can point them at a loopback server.

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/download_failure.h"
#include "openings/explorer_failure.h"
#include "openings/lichess_book.h"

namespace corvane {

// GET <base_url>/masters?fen=<fen>. The token, trimmed, is sent as a bearer
// token when not blank; a token holding control characters fails the request
// unsent (TokenRefused) rather than go out damaged. A failure says what
// happened: no answer, a time-out, 429 with the wait the service asked for,
// the token refused (401 with a token), the request refused (401 without
// one), another error status, or a body that does not read.
[[nodiscard]] std::variant<LichessBookResponse, ExplorerFailure> fetch_masters_explorer(
    std::string_view base_url, std::string_view fen, std::string_view token, const std::atomic<bool>* cancel = nullptr);

// GET <base_url>/game/export/<id>?clocks=false&evals=false: the body of a
// successful reply; otherwise why there is none (an error status, no answer,
// a time-out, or a body that is not text and so holds no game).
[[nodiscard]] DownloadedText fetch_master_game(std::string_view base_url, std::string_view game_id,
                                               const std::atomic<bool>* cancel = nullptr);

}  // namespace corvane
