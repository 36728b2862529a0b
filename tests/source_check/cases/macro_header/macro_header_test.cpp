/*
 * Includes the macro header first, so the macro is in effect inside gtest.
 */
#include "listener_macro.h"

#include <gtest/gtest.h>

#include "shared.h"

TEST(Doubled, Four) { EXPECT_EQ(cases::doubled(cases::Piece{2}), 4); }
