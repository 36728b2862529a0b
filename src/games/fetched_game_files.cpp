/*
 * Maps a colour code to each service's stored games file name; 0 gives White, any other value
 * Black.
 */
#include "games/fetched_game_files.h"

namespace corvane {

std::string_view lichess_games_file(std::uint8_t color) { return color == 0 ? "LichessWhite.pgn" : "LichessBlack.pgn"; }

std::string_view chesscom_games_file(std::uint8_t color) {
    return color == 0 ? "ChessComWhite.dat" : "ChessComBlack.dat";
}

}  // namespace corvane
