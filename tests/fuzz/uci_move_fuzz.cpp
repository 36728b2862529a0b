// UCI move reader. The input is a FEN line (the start position when it does
// not read) and a move text. A move read is legal, with or without the book
// spelling of castling, and its UCI text reads back to it.

#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/uci_move.h"
#include "fuzz_support.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [fen, text] = fuzz::split_first_line(fuzz::as_text(data, size));
    auto read = chess::parse_fen(fen);
    const chess::Position position = read ? *read : *chess::parse_fen(chess::kStartFen);

    for (const bool king_takes_rook : {false, true}) {
        const auto move = chess::parse_uci(position, text, king_takes_rook);
        if (!move) continue;
        fuzz::require(chess::is_legal(position, *move), "a UCI move read is legal");
        const std::string written = chess::to_uci(*move);
        const auto again = chess::parse_uci(position, written);
        fuzz::require(again.ok() && *again == *move, "the UCI text of a move read reads back to it");
    }
    // The plain reader accepts exactly what the book reader does, less the
    // king stepping onto its own rook.
    const auto plain = chess::parse_uci(position, text, false);
    const auto book = chess::parse_uci(position, text, true);
    if (plain) fuzz::require(book.ok() && *book == *plain, "the book reader reads what the plain one does");
    return 0;
}
