// SAN reader. The input is a FEN line (the start position when it does not
// read) and a move text. A move read is legal and its own SAN reads back to
// it; and the SAN of every legal move of the position reads back to that move.

#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/san.h"
#include "fuzz_support.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [fen, san] = fuzz::split_first_line(fuzz::as_text(data, size));
    auto read = chess::parse_fen(fen);
    const chess::Position position = read ? *read : *chess::parse_fen(chess::kStartFen);

    if (const auto move = chess::parse_san(position, san)) {
        fuzz::require(chess::is_legal(position, *move), "a SAN move read is legal");
        const std::string written = chess::to_san(position, *move);
        const auto again = chess::parse_san(position, written);
        fuzz::require(again.ok() && *again == *move, "the SAN of a move read reads back to it");
    }
    for (const chess::Move move : chess::legal_moves(position)) {
        const std::string written = chess::to_san(position, move);
        fuzz::require(!written.empty(), "every legal move has a SAN");
        const auto again = chess::parse_san(position, written);
        fuzz::require(again.ok() && *again == move, "the SAN of a legal move reads back to it");
    }
    return 0;
}
