/*
 * Turns a list of board positions into PGN text. line_san_moves finds, for each neighbouring pair,
 * the legal move whose result equals the next position and writes it in SAN. played_game_pgn
 * writes the tags, then those moves, numbered from the first position's move number and side to
 * move.
 */
#include "games/played_game.h"

#include <algorithm>

#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/san.h"

namespace corvane {

std::vector<std::string> line_san_moves(const std::vector<chess::Position>& line) {
    std::vector<std::string> moves;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const chess::Position& before = line[i];
        const chess::MoveList legal = chess::legal_moves(before);
        const auto joining =
            std::find_if(legal.begin(), legal.end(), [&](chess::Move m) { return chess::play(before, m) == line[i + 1]; });
        // When no legal move joins two positions, the move list ends there, so the PGN holds only
        // the moves before that gap.
        if (joining == legal.end()) break;
        moves.push_back(chess::to_san(before, *joining));
    }
    return moves;
}

std::string played_game_pgn(const std::vector<chess::Position>& line, chess::Color human_color, std::string_view site) {
    const bool human_white = human_color == chess::Color::White;
    const chess::Position first = line.empty() ? chess::Position::start() : line.front();
    // Positions are compared by their FEN text. An empty line counts as starting from the standard
    // position and gets no FEN tag.
    const bool from_start = chess::to_fen(first) == chess::to_fen(chess::Position::start());
    std::string text;
    text += "[Event \"Vs Engine\"]\n";
    text += "[Site \"";
    text += site;
    text += "\"]\n";
    text += human_white ? "[White \"Human\"]\n" : "[White \"Engine\"]\n";
    text += human_white ? "[Black \"Engine\"]\n" : "[Black \"Human\"]\n";
    text += "[Result \"*\"]\n";
    if (!from_start) text += "[SetUp \"1\"]\n[FEN \"" + chess::to_fen(first) + "\"]\n";
    text += "\n";
    std::uint32_t number = first.fullmove_number();
    bool white_to_move = first.side_to_move() == chess::Color::White;
    bool first_move = true;
    for (const std::string& move : line_san_moves(line)) {
        // With Black to move first at move 12, the first move is written "12... Nf6", the number
        // becomes 13, and White's next move gets "13. ".
        if (white_to_move)
            text += std::to_string(number) + ". ";
        else if (first_move)
            text += std::to_string(number) + "... ";
        text += move + " ";
        if (!white_to_move) ++number;
        white_to_move = !white_to_move;
        first_move = false;
    }
    text += "*\n\n";
    return text;
}

}  // namespace corvane
