/*
 * Counts leaves of the legal move tree by recursion over play, which copies the position for each
 * move, so nothing needs undoing. From depth 2 up, the walk stops one ply early and adds
 * count_legal_moves of each child instead of building the last layer of lists. perft_divide gives
 * the same count split by root move.
 */
#include "chess/perft.h"

#include "chess/movegen.h"
#include "chess/uci_move.h"

namespace corvane::chess {

namespace {

// Depth >= 2; the last ply is only counted (bulk counting), not played.
std::uint64_t walk(const Position& pos, int depth) {
    const MoveList moves = legal_moves(pos);
    std::uint64_t nodes = 0;
    // At depth 2 each child's move count is its leaf count, so the last ply is never played.
    if (depth == 2) {
        for (const Move m : moves) nodes += count_legal_moves(play(pos, m));
    } else {
        for (const Move m : moves) nodes += walk(play(pos, m), depth - 1);
    }
    return nodes;
}

}  // namespace

std::uint64_t perft(const Position& pos, int depth) {
    if (depth <= 0) return 1;
    if (depth == 1) return count_legal_moves(pos);
    return walk(pos, depth);
}

std::vector<std::pair<std::string, std::uint64_t>> perft_divide(const Position& pos, int depth) {
    std::vector<std::pair<std::string, std::uint64_t>> out;
    if (depth <= 0) return out;
    // Each entry pairs a root move with the perft of its child at depth - 1; their sum equals
    // perft at depth.
    for (const Move m : legal_moves(pos)) out.emplace_back(to_uci(m), perft(play(pos, m), depth - 1));
    return out;
}

}  // namespace corvane::chess
