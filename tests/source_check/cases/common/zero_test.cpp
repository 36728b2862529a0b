// A comment before the first include, as the project's test files have.

#include <gtest/gtest.h>

#include <string>

#include "shared.h"

TEST(Doubled, ZeroStaysZero) { EXPECT_EQ(cases::doubled(cases::Piece{}), 0); }
