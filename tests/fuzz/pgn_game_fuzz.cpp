// One game's PGN: a game read has a move, one position key per move kept,
// and a stop exactly after the moves kept that names a move; reading grows linearly with the
// piece, however the piece is built (a long movetext, comment or tag).

#include "fuzz_support.h"
#include "games/pgn_games.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view piece = fuzz::as_text(data, size);
    if (const auto read = read_pgn_game(piece)) {
        const LibraryGame& game = read->game;
        fuzz::require(!game.moves.empty(), "a game read has a move");
        fuzz::require(game.position_hashes.size() == game.moves.size(), "one position key per move");
        if (read->stopped_at) {
            fuzz::require(read->stopped_index == game.moves.size(), "the line stops after the moves kept");
            fuzz::require(!read->stopped_at->empty(), "the stop names a move");
        }
    }
    (void)clean_move_text(piece);

    if (fuzz::wants_linear_check(piece)) {
        const std::string single = fuzz::repeated_to(piece, fuzz::linear_check_size);
        fuzz::require_linear(single, single + single, [](const std::string& t) { (void)read_pgn_game(t); },
                             "reading one game grows linearly");
        fuzz::require_linear(single, single + single, [](const std::string& t) { (void)clean_move_text(t); },
                             "cleaning a move text grows linearly");
    }
    return 0;
}
