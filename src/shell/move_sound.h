#pragma once
// Which sound a move gets, and the rule that sound plays only when it is on.

#include <string_view>

#include "chess/position.h"
#include "shell/sound.h"

namespace corvane {

struct App;

// Checkmate on the board or "#" in the SAN gives Checkmate; else the side to
// move in check or "+" gives Check; else "x" gives Capture; else OnePiece.
[[nodiscard]] SoundKind move_sound_kind(const chess::Position& after, std::string_view san);

// Sound is on when the applied settings say so and an output was opened.
[[nodiscard]] bool sound_on(const App& app);

// Plays `kind` when sound is on.
void play_sound_if_on(const App& app, SoundKind kind);

// Plays the move sound of the position on `board` and `san` when sound is on.
void play_move_sound(const App& app, std::string_view san);

}  // namespace corvane
