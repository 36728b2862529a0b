#include <gtest/gtest.h>

#include "chess/fen.h"
#include "chess/san.h"
#include "openings/opening_dictionary.h"
#include "text/scramble.h"
#include "update/board/opening_names.h"

namespace corvane {
namespace {

const std::string key = "fifteen chars!!";

std::string scrambled(const std::string& table) { return unscramble_bytes(table, key); }

TEST(OpeningDictionary, LaterLineWinsTheFullKeysEarlierLineTheTwoFieldKey) {
    // Both lines reach the same position; the third line has an illegal move.
    const std::string table =
        "e4 e5 Nf3|King's Knight opening\n"
        "Nf3 e5 e4|Reti opening|Transposed\r\n"
        "e4 e5 Ke3|Broken line\n"
        "no fields here\n";
    const auto dictionary = build_opening_dictionary(scrambled(table), key);
    EXPECT_EQ(dictionary.at("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq -"), "Reti | Transposed");
    EXPECT_EQ(dictionary.at("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b"), "King's Knight");
    EXPECT_EQ(dictionary.at("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq e3"), "Reti | Transposed");
    EXPECT_EQ(dictionary.size(), 3u);  // the broken and the field-less lines add nothing
}

TEST(OpeningDictionary, DisplayNamesDropTheGenericWords) {
    EXPECT_EQ(opening_display_name("Sicilian defence", ""), "Sicilian");
    EXPECT_EQ(opening_display_name("Queen's pawn game", "Mason"), "Queen's pawn | Mason");
    EXPECT_EQ(opening_display_name("Scandinavian defense opening", ""), "Scandinavian");
}

TEST(OpeningNames, TheLongestLineTheGameStartsWithNamesIt) {
    const auto lines = opening_lines(scrambled("e4|King's pawn\ne4 c5|Sicilian|Open\ne4 c5 Nf3 d6 d4|Sicilian|Main\n"
                                               "e4 c|Broken prefix\n"),
                                     key);
    EXPECT_EQ(opening_name_for_moves(lines, "e4 c5 Nf3 Nc6", true), "Opening: Sicilian | Variation: Open");
    EXPECT_EQ(opening_name_for_moves(lines, "e4 c5 Nf3 Nc6", false), "Defense: Sicilian | Variation: Open");
    EXPECT_EQ(opening_name_for_moves(lines, "e4", true), "Opening: King's pawn");
    EXPECT_EQ(opening_name_for_moves(lines, "d4", true), "Starting Position");
}

TEST(OpeningNames, LookupFindsTheNewestNamedPositionAndAsksForTheExplorerInAnalysis) {
    App app;
    app.board_mode = BoardMode::Analysis;
    app.opening_dictionary = build_opening_dictionary(scrambled("e4|King's pawn\n"), key);
    app.history = {Position::start()};
    EXPECT_EQ(lookup_opening_by_fen(app), Task::deferred(msg::RequestExplorer{}));
    EXPECT_EQ(app.opening_name_text, "Starting Position");

    Position pos = Position::start();
    for (const char* san : {"e4", "a6", "d4"}) {
        pos = chess::play(pos, *chess::parse_san(pos, san));
        app.history.push_back(pos);
    }
    app.board = pos;
    app.board_mode = BoardMode::VsEngine;
    EXPECT_TRUE(lookup_opening_by_fen(app).empty());  // engine off, not an explorer mode
    EXPECT_EQ(app.opening_name_text, "King's pawn");
}

}  // namespace
}  // namespace corvane
