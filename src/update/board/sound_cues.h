#pragma once
// The sounds of the board, as effects: each plays only while sound is on.

#include <string_view>

#include "board/move_sound.h"
#include "core/app.h"
#include "core/task.h"

namespace corvane {

// Sound is on when the applied settings say so.
[[nodiscard]] bool sound_on(const App& app);

// `kind` (after `delay_ms`) when sound is on; nothing otherwise.
[[nodiscard]] Task sound_if_on(const App& app, SoundKind kind, int delay_ms = 0);

// The move sound of the position on `board` reached by `san`, when sound is on.
[[nodiscard]] Task move_sound(const App& app, std::string_view san);

}  // namespace corvane
