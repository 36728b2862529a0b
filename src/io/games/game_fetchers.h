#pragma once
// Downloads one online player's games as White or as Black and keeps them in
// the data folder: Lichess's user-games export as plain PGN, Chess.com's
// monthly archives as a scrambled ".dat" file. Plain functions run on a
// worker; each gives the fetched text, or nothing when no games came back.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/download_failure.h"
#include "games/chesscom_fetch_notes.h"

namespace corvane {

// The most games one fetch keeps.
inline constexpr std::size_t fetched_games_limit = 1000;
// The most Chess.com monthly archives one fetch asks for (five years, newest
// first), however long the list the service gives.
inline constexpr std::size_t chesscom_archives_limit = 60;

// Asks `base_url` + "/api/games/user/<user>?max=1000&color=<color_text>" for
// PGN. A reply with a success status and a body of UTF-8 text, not blank, is
// written unchanged to LichessWhite.pgn ("white") or LichessBlack.pgn (anything else)
// in `data_folder` and given back; a write failure is ignored. Otherwise why
// nothing came (404: no such player; a blank body: no games). The user name
// is sent as typed, percent-encoded as one path segment.
[[nodiscard]] DownloadedText fetch_lichess_games(std::string_view base_url, const std::string& user,
                                                 std::string_view color_text,
                                                 const std::filesystem::path& data_folder,
                                                 const std::atomic<bool>* stop = nullptr);

// The games a Chess.com fetch kept (none when it kept nothing), and what the
// user should hear about the replies it refused or the months it left out.
struct ChessComGames {
    std::optional<std::string> pgn;
    ChessComFetchNotes notes;
};

// Reads the player's archive list at `base_url` + "/pub/player/<user>/games/
// archives" and walks it from the newest archive back, keeping, in the order
// listed, each game whose player of `color` is `user` in any letter case and
// that has a PGN, up to 1000 games from at most 60 archives. Archives that
// fail are skipped; archive addresses that are not on the base URL's host are
// not followed. A reply nested deeper than 16 levels is refused unread (a
// list: nothing fetched; an archive: skipped), and the notes say so, as they
// say how many older months were left unread. The kept
// games, each followed by two line feeds, are written scrambled with
// `scramble_key` to ChessComWhite.dat (color 0) or ChessComBlack.dat in
// `data_folder` (a write failure is ignored) and given back as plain text.
[[nodiscard]] ChessComGames fetch_chesscom_games(std::string_view base_url, const std::string& user,
                                                 std::uint8_t color, const std::filesystem::path& data_folder,
                                                 std::string_view scramble_key,
                                                 const std::atomic<bool>* stop = nullptr);

// `text` in lower case, letter by letter across Unicode (invalid UTF-8 bytes
// kept as they are); what the Chess.com names are compared by.
[[nodiscard]] std::string unicode_lower(std::string_view text);

}  // namespace corvane
