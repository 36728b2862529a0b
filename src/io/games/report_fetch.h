#pragma once
// The player report's downloads: a player's recent games from Lichess or
// Chess.com, analysed into a PlayerReport. Both run on a worker thread and
// take the service's base URL ("https://lichess.org"), so tests can point
// them at a loopback server.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "games/player_report.h"
#include "games/report_analysis.h"

namespace corvane {

// Largest reply body taken from one request; a larger one is a failed request.
inline constexpr std::uint64_t report_body_cap = 16 * 1024 * 1024;
// Monthly archives asked for at most, newest first.
inline constexpr int chesscom_report_months = 12;

// The last 500 games of `id` from the Lichess user-games export, analysed.
// None when the request fails (transport error, a status other than 2xx, a
// body over the cap or not UTF-8 text, or `cancel` set).
[[nodiscard]] std::optional<PlayerReport> report_fetch_lichess(std::string_view base_url, std::string_view id,
                                                               const ReportOpeningNames& names,
                                                               const std::atomic<bool>* cancel = nullptr);

// The PGN text of `id`'s Chess.com monthly archives, newest month first,
// starting at the month of `now` (UTC) and going back one calendar month at a
// time: at most 12 requests, stopping once the text holds 500 games or more.
// A failed month adds nothing. Empty when nothing arrived.
[[nodiscard]] std::string fetch_chesscom_games(std::string_view base_url, std::string_view id,
                                               std::chrono::system_clock::time_point now,
                                               const std::atomic<bool>* cancel = nullptr);

// fetch_chesscom_games analysed; none when no month arrived.
[[nodiscard]] std::optional<PlayerReport> report_fetch_chesscom(std::string_view base_url, std::string_view id,
                                                                std::chrono::system_clock::time_point now,
                                                                const ReportOpeningNames& names,
                                                                const std::atomic<bool>* cancel = nullptr);

}  // namespace corvane
