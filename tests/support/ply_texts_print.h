#pragma once
// Readable failure messages for a game's comments and variations.

#include <ostream>

#include "games/ply_texts.h"

namespace corvane {

inline void PrintTo(const PlyTexts& texts, std::ostream* out) {
    *out << '{';
    const char* separator = "";
    for (const auto [count, text] : texts) {
        *out << separator << '{' << count << ", \"" << text << "\"}";
        separator = ", ";
    }
    *out << '}';
}

}  // namespace corvane
