/*
 * Builds sound effects that come out as a sound task only while the applied settings turn sound
 * on, and as an empty task otherwise.
 */
#include "update/board/sound_cues.h"

namespace corvane {

bool sound_on(const App& app) { return app.settings_tab.applied.play_sound; }

Task sound_if_on(const App& app, SoundKind kind, int delay_ms) {
    return sound_on(app) ? Task::sound(kind, delay_ms) : Task::none();
}

Task move_sound(const App& app, std::string_view san) { return sound_if_on(app, move_sound_kind(app.game.board, san)); }

}  // namespace corvane
