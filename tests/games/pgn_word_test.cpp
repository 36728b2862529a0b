#include <gtest/gtest.h>

#include "games/pgn_word.h"

#include <string>
#include <string_view>

namespace corvane {
namespace {

TEST(PgnWord, AMarkerGluedToAWordIsSplitOff) {
    const struct {
        std::string_view word;
        std::string_view before, move, after;
    } cases[] = {
        {"Nf3", "", "Nf3", ""},
        {"1-0", "1-0", "", ""},
        {"1/2d4", "1/2", "d4", ""},
        {"-1/2", "1/2", "", ""},
        {"1-014", "1-0", "", ""},  // a move number after the marker is no move
        {"Ba4+1/2", "", "Ba4+", "1/2"},
        {"e4*v", "", "e4", "*"},      // what follows the marker belongs to no part
        {"e4+1/2-", "", "e4+", "1/2"},
        {"d41-0", "", "d41-0", ""},   // after a move's digit "1-0" is part of the word
        {"0-0-0", "", "0-0-0", ""},   // castling with zeros holds no marker
        {"0-0+=+", "", "0-0+=+", ""}, // nor with signs and glyphs after it
        {"0-0\"", "", "", ""},         // a quote is no glyph
        {"=4", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.word));
        const WordParts parts = pgn_word_parts(c.word);
        EXPECT_EQ(parts.marker_before, c.before);
        EXPECT_EQ(parts.move, c.move);
        EXPECT_EQ(parts.marker_after, c.after);
    }
}

TEST(PgnWord, AWordIsMoveShapedWhenSomeSpellingOfAMoveFitsIt) {
    EXPECT_TRUE(pgn_word_ends_move_shaped("Ue4"));
    EXPECT_TRUE(pgn_word_ends_move_shaped("nulle4"));
    EXPECT_FALSE(pgn_word_ends_move_shaped("Accepted\"]"));
    EXPECT_FALSE(pgn_word_ends_move_shaped("[X-y_z\"i[@B@Va3\"]"));
    for (const std::string_view word :
         {"e4", "Nf3", "Nbd7", "Ng1f3", "e2-e4", "e7e8=Q", "e8Q", "e8(Q)", "exd5", "e5:d6", "ed", "exd", "nf3", "Sf3",
          "O-O", "0-0-0", "OO", "o-o", "Qa5ch", "exd6ep", "Bb5+!?", "Qxf7#", "e4x", "Nf3+-", "Qc2=/+"})
        EXPECT_TRUE(pgn_word_is_move_shaped(word)) << word;
    for (const std::string_view word :
         {"", "Kd21", "g33", "nulle4", "0:1", "null", "Z0", "draw", "O", "O-", "e9", "i4", "Nf3g", "xx", "Nbd7h3", "le4",
          "ee", "ac", "Three", "ed\"]"})
        EXPECT_FALSE(pgn_word_is_move_shaped(word)) << word;
}

}  // namespace
}  // namespace corvane
