// Defines `TestEventListener` as `int` before gtest is included, so that name reads as int inside
// the header.
#define TestEventListener int
#include <gtest/gtest.h>

#include "shared.h"

TEST(Doubled, Six) { EXPECT_EQ(cases::doubled(cases::Piece{3}), 6); }
