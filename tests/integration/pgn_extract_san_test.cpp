// pgn-extract as an independent reader of SAN: random games (biased towards promotions,
// castling, en passant and captures) are written as PGN with our SAN writer, pgn-extract turns
// them into UCI moves, and our SAN reader must find exactly the same moves.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/san.h"
#include "chess/uci_move.h"
#include "support/shell_command.h"
#include "support/temp_home.h"

namespace corvane::chess {
namespace {

// The test needs the tool at this fixed path and stops with an install hint when it is missing.
constexpr const char* kPgnExtract = "/usr/games/pgn-extract";

// The start is kept as FEN text so each game can be reparsed from scratch, both for the PGN and
// for the replay check.
struct Game {
    std::string fen;
    std::vector<std::string> san;
};

// The moves whose SAN is easiest to get wrong.
bool interesting(const Position& pos, Move m) {
    return m.promotion != PieceKind::None || is_castling(pos, m) || is_en_passant(pos, m) || is_capture(pos, m);
}

// Plays up to 250 plies and stops early at mate or stalemate, when there are no legal moves. On
// about half the plies (an even rng draw) the choice is limited to interesting moves when there
// are any; otherwise any legal move is picked uniformly.
Game random_game(const Position& start, std::mt19937& rng) {
    Game game{to_fen(start), {}};
    Position pos = start;
    for (int ply = 0; ply < 250; ++ply) {
        const MoveList moves = legal_moves(pos);
        if (moves.empty()) break;
        std::vector<Move> pool;
        if (rng() % 2 == 0)
            for (const Move m : moves)
                if (interesting(pos, m)) pool.push_back(m);
        if (pool.empty()) pool.assign(moves.begin(), moves.end());
        const Move m = pool[rng() % pool.size()];
        game.san.push_back(to_san(pos, m));
        pos = play(pos, m);
    }
    return game;
}

// Writes the seven standard tags with result "*". SetUp and FEN are added only when the start is
// not the standard position.
std::string to_pgn(const std::vector<Game>& games) {
    std::ostringstream out;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const Game& g = games[i];
        const Position start = *parse_fen(g.fen);
        out << "[Event \"random " << i << "\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n"
            << "[White \"?\"]\n[Black \"?\"]\n[Result \"*\"]\n";
        if (g.fen != kStartFen) out << "[SetUp \"1\"]\n[FEN \"" << g.fen << "\"]\n";
        out << "\n";
        // Numbering continues from the position's fullmove number. When Black moves first, the
        // first move is written as "1... x" and the number steps up after each Black move.
        unsigned number = start.fullmove_number();
        bool white = start.side_to_move() == Color::White;
        for (std::size_t k = 0; k < g.san.size(); ++k) {
            if (white)
                out << number << ". ";
            else if (k == 0)
                out << number << "... ";
            // A line break after every eighth move keeps the lines short; a game spans several
            // lines.
            out << g.san[k] << (k % 8 == 7 ? "\n" : " ");
            if (!white) ++number;
            white = !white;
        }
        out << "*\n\n";
    }
    return out.str();
}

// The movetext of every game in pgn-extract's output, as UCI tokens.
std::vector<std::vector<std::string>> read_uci_games(const std::string& output) {
    std::vector<std::vector<std::string>> games;
    std::istringstream in(output);
    std::string line;
    // A tag line ends a game's movetext. The first non-blank line after the tags opens a new game,
    // and blank lines never reset this, so movetext that spans several lines stays in one game.
    bool in_moves = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') {
            in_moves = false;
            continue;
        }
        if (line.empty()) {
            continue;
        }
        if (!in_moves) {
            games.emplace_back();
            in_moves = true;
        }
        std::istringstream tokens(line);
        std::string token;
        while (tokens >> token) {
            // Result tokens are not moves.
            if (token == "*" || token == "1-0" || token == "0-1" || token == "1/2-1/2") continue;
            // pgn-extract writes the promotion letter in upper case; UCI uses lower case.
            for (char& c : token) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            games.back().push_back(token);
        }
    }
    return games;
}

TEST(PgnExtractSan, OurReaderFindsTheMovesPgnExtractFinds) {
    ASSERT_TRUE(std::filesystem::exists(kPgnExtract)) << "install the pgn-extract package";
    testing::TempHome home;

    const char* starts[] = {
        kStartFen.data(),
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
        "4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1",
    };
    // A fixed seed makes every run play the same games.
    std::mt19937 rng(20240611);
    std::vector<Game> games;
    // 25 rounds over 6 starts give 150 games.
    for (int round = 0; round < 25; ++round)
        for (const char* fen : starts) games.push_back(random_game(*parse_fen(fen), rng));

    {
        std::ofstream out("games.pgn");
        out << to_pgn(games);
    }
    // -Wuci makes pgn-extract write the moves as UCI; its error output is thrown away.
    const std::string output = testing::run_shell(std::string(kPgnExtract) + " -Wuci -s games.pgn 2>/dev/null").output;
    const auto oracle = read_uci_games(output);
    // Equal counts mean pgn-extract accepted every game, which keeps oracle[i] aligned with
    // games[i].
    ASSERT_EQ(oracle.size(), games.size()) << "pgn-extract refused a game; its output:\n" << output.substr(0, 2000);

    std::size_t moves_checked = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        Position pos = *parse_fen(games[i].fen);
        ASSERT_EQ(oracle[i].size(), games[i].san.size()) << "game " << i;
        for (std::size_t k = 0; k < games[i].san.size(); ++k) {
            const auto m = parse_san(pos, games[i].san[k]);
            ASSERT_TRUE(m.ok()) << "game " << i << " move " << games[i].san[k] << ": " << m.error();
            // Our reader's move, written as UCI, must match pgn-extract's token for the same ply.
            EXPECT_EQ(to_uci(*m), oracle[i][k]) << "game " << i << " ply " << k << " " << games[i].san[k];
            pos = play(pos, *m);
            ++moves_checked;
        }
    }
    // Makes sure the comparison covered enough moves, so it cannot pass on a handful of very short
    // games.
    EXPECT_GT(moves_checked, 5000u);
}

}  // namespace
}  // namespace corvane::chess
