/*
 * Turns a puzzle's FEN and UCI move list into a checked PuzzleLine. read_puzzle_line parses the
 * start position, then replays each move on a working copy through read_line_move, which decodes
 * the move and checks it against the position reached so far. Any failure returns a short English
 * reason instead of a line.
 */
#include "puzzles/puzzle_line.h"

#include <fmt/core.h>

#include <algorithm>

#include "board/notation.h"
#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/uci_move.h"
#include "text/text_split.h"

namespace corvane {

std::optional<chess::Move> read_line_move(const chess::Position& position, std::string_view uci) {
    const auto decoded = chess::decode_uci(uci);
    if (!decoded) return std::nullopt;
    chess::Move move = *decoded;
    // A pawn move to rank index 0 or 7 without a promotion letter is read as a queen promotion, so
    // "e7e8" works like "e7e8q".
    if (move.promotion == chess::PieceKind::None && position.kind_at(move.from) == chess::PieceKind::Pawn &&
        (chess::rank_of(move.to) == 0 || chess::rank_of(move.to) == 7))
        move.promotion = chess::PieceKind::Queen;
    if (!chess::is_legal(position, move)) return std::nullopt;
    return move;
}

std::variant<PuzzleLine, std::string> read_puzzle_line(const Puzzle& puzzle) {
    auto start = chess::parse_fen(puzzle.fen);
    if (!start.ok()) return fmt::format("unreadable FEN ({})", start.error());
    const auto texts = split_words(puzzle.moves);
    // Requires the opponent's first move and at least one solver move.
    if (texts.size() < 2) return std::string("no move for the solver");
    PuzzleLine line{*start, {}};
    chess::Position position = line.start;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto move = read_line_move(position, texts[i]);
        if (!move) {
            // The text comes from the file: a long one is cut for the status line.
            std::size_t keep = std::min<std::size_t>(texts[i].size(), 8);
            // Steps back over UTF-8 continuation bytes (10xxxxxx). For a 10-byte text whose byte 8
            // continues a character that starts at 7, keep drops to 7, so 7 bytes are shown plus
            // "...".
            while (keep < texts[i].size() && keep > 0 && (static_cast<unsigned char>(texts[i][keep]) & 0xC0) == 0x80)
                --keep;  // never split a UTF-8 sequence
            const std::string_view shown = texts[i].substr(0, keep);
            // Move numbers are 1-based and count the opponent's first move.
            return fmt::format("move {} ({}{}) is not legal", i + 1, shown,
                               shown.size() < texts[i].size() ? "..." : "");
        }
        line.moves.push_back(*move);
        // The position must advance after each move, because the next move is judged against it.
        position.make_move(*move);
    }
    return line;
}

}  // namespace corvane
