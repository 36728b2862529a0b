#pragma once
// Shared by the puzzle solving and move checking tests: an App in its boot
// state with the shipped translations, and the sounds its tasks asked for.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chess/fen.h"
#include "core/app.h"
#include "core/task.h"
#include "settings/translations.h"
#include "support/board_app.h"
#include "support/temp_home.h"
#include "update/board/move_check.h"

namespace corvane::testing {

inline Puzzle make_puzzle(std::string id, std::string fen, std::string moves) {
    Puzzle puzzle;
    puzzle.puzzle_id = std::move(id);
    puzzle.fen = std::move(fen);
    puzzle.moves = std::move(moves);
    puzzle.rating = 1500;
    return puzzle;
}

inline chess::Position position(std::string_view fen) {
    auto parsed = chess::parse_fen(fen);
    EXPECT_TRUE(parsed.ok()) << fen;
    return parsed.ok() ? *parsed : chess::Position::start();
}

// The real Lichess row 0009B: Black opens with bxc5, White solves Bxg4 Bxg4 Qxg4.
inline Puzzle row_0009B() {
    return make_puzzle("0009B", "r2qr1k1/b1p2ppp/pp4n1/P1P1p3/4P1n1/B2P2Pb/3NBP1P/RN1QR1K1 b - - 1 16",
                       "b6c5 e2g4 h3g4 d1g4");
}

constexpr Square sq(const char* name) { return static_cast<Square>((name[1] - '1') * 8 + (name[0] - 'a')); }

// An App as boot leaves it for the board (start positions, sound on through a
// recorder), built inside a temporary home with the translations in place.
class SolvingTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<App>(boot_state_app(environment_));
        app().settings_tab.applied.play_sound = true;
        app().settings_tab.applied.auto_load_next = false;
    }
    void TearDown() override { app_.reset(); }

    App& app() { return *app_; }
    // Handles the message and keeps the sounds its task asks for.
    Task update(Message message) {
        Task task = app().update(std::move(message));
        for (SoundKind kind : sounds_of(task)) played_.push_back(kind);
        return task;
    }
    // Judges the move and keeps the sounds its task asks for.
    Task check(Square from, Square to) {
        Task task = check_user_move(app(), from, to);
        for (SoundKind kind : sounds_of(task)) played_.push_back(kind);
        return task;
    }
    std::vector<SoundKind>& sounds() { return played_; }
    std::string text(std::string_view key) { return tr(testing::source_translations(), Language::English, key); }

    SourceTranslations translations_;
    std::shared_ptr<FakeEnvironment> environment_ = std::make_shared<FakeEnvironment>();
    std::vector<SoundKind> played_;
    std::unique_ptr<App> app_;
};

}  // namespace corvane::testing
