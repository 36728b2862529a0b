#pragma once
// Positions and squares written the way people read them, for test tables.

#include <gtest/gtest.h>

#include <string_view>

#include "chess/fen.h"
#include "chess/types.h"

namespace corvane::testing {

// The position of `fen`; a test failure (and the start position) when it does not read.
inline chess::Position position(std::string_view fen) {
    auto parsed = chess::parse_fen(fen);
    EXPECT_TRUE(parsed.ok()) << fen;
    return parsed.ok() ? *parsed : chess::Position::start();
}

// The square named like "e4".
inline chess::Square sq(std::string_view name) { return *chess::parse_square(name); }

}  // namespace corvane::testing
