#pragma once
// Real Lichess puzzle rows for the tests, and a list of any length made by
// cycling through them under fresh ids.

#include <string>
#include <vector>

#include "puzzles/puzzle.h"

namespace corvane::testing {

// Black opens with bxc5; White solves Bxg4 Bxg4 Qxg4.
inline Puzzle export_row_black_opens() {
    return {"0009B",
            "r2qr1k1/b1p2ppp/pp4n1/P1P1p3/4P1n1/B2P2Pb/3NBP1P/RN1QR1K1 b - - 1 16",
            "b6c5 e2g4 h3g4 d1g4",
            1112,
            74,
            87,
            569,
            "advantage middlegame short",
            "https://lichess.org/4MWQCxQ6/black#31",
            "Kings_Pawn_Game Kings_Pawn_Game_Leonardis_Variation"};
}

// White opens with Rb7; Black answers Rxf2+.
inline Puzzle export_row_white_opens() {
    return {"c0N3c",
            "8/5pk1/6p1/8/8/6P1/r4PKP/1R6 w - - 0 41",
            "b1b7 a2f2",
            800,
            95,
            -100,
            12,
            "endgame mate mateIn1 oneMove",
            "https://lichess.org/Pq7Rt0Zc/black#81",
            ""};
}

// White opens by castling long.
inline Puzzle export_row_castles() {
    return {"c0N2b",
            "r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ - 3 9",
            "e1c1 d6d5 d4c6 b7c6",
            2100,
            76,
            90,
            4410,
            "mateIn2 middlegame short",
            "https://lichess.org/Xa81LmQ2#17",
            "Sicilian_Defense Sicilian_Defense_Dragon_Variation"};
}

// Black opens with Kd7; White mates with Be6+ Kd8 Qf8#.
inline Puzzle mate_in_two_row() {
    return {"00sHx",
            "q3k1nr/1pp1nQpp/3p4/1P2p3/4P3/B1PP1b2/B5PP/5K2 b k - 0 17",
            "e8d7 a2e6 d7d8 f7f8",
            1760,
            80,
            83,
            72,
            "mate mateIn2 middlegame short",
            "https://lichess.org/yyznGmXs/black#34",
            "Italian_Game Italian_Game_Classical_Variation"};
}

inline std::vector<Puzzle> export_puzzles_of(std::size_t count) {
    const Puzzle rows[] = {export_row_black_opens(), export_row_white_opens(), export_row_castles()};
    std::vector<Puzzle> puzzles;
    for (std::size_t i = 0; i < count; ++i) {
        Puzzle puzzle = rows[i % 3];
        puzzle.puzzle_id = "x" + std::to_string(i);
        puzzles.push_back(std::move(puzzle));
    }
    return puzzles;
}

}  // namespace corvane::testing
