#pragma once
// zstd archives made in the test with libzstd: whole frames, a skippable
// frame to pad an archive to an exact size, and cuts inside a frame.

#include <zstd.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace corvane::testing {

inline std::string zstd_frame(std::string_view content, int level = 3) {
    std::string frame(ZSTD_compressBound(content.size()), '\0');
    const std::size_t size = ZSTD_compress(frame.data(), frame.size(), content.data(), content.size(), level);
    if (ZSTD_isError(size)) throw std::runtime_error(ZSTD_getErrorName(size));
    frame.resize(size);
    return frame;
}

// A frame decoders skip: 8 header bytes, then `payload` bytes of nothing.
inline std::string skippable_frame(std::size_t payload) {
    std::string frame;
    const std::uint32_t magic = 0x184D2A50;
    const auto size = static_cast<std::uint32_t>(payload);
    for (int i = 0; i < 4; ++i) frame.push_back(static_cast<char>((magic >> (8 * i)) & 0xFF));
    for (int i = 0; i < 4; ++i) frame.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
    frame.append(payload, '\0');
    return frame;
}

// Lichess-like CSV rows; `rows` of them after the header.
inline std::string puzzle_csv(int rows, int first = 0) {
    std::string csv = "PuzzleId,FEN,Moves,Rating,RatingDeviation,Popularity,NbPlays,Themes,GameUrl,OpeningTags\n";
    for (int i = first; i < first + rows; ++i) {
        csv += "p" + std::to_string(i) +
               ",r1bqkb1r/1p3ppp/p1nppn2/8/3NP3/2N1B3/PPP1BPPP/R2QK2R b KQkq - 3 8,e6e5 d4c6 b7c6 d1d6," +
               std::to_string(1000 + i % 1500) +
               ",80,95,1203,crushing fork middlegame short,https://lichess.org/qW3kD9tZ/black#16,"
               "Sicilian_Defense Sicilian_Defense_Najdorf_Variation\n";
    }
    return csv;
}

}  // namespace corvane::testing
