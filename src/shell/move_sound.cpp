/*
 * Picks a move's sound from its SAN and the position after the move. A sound plays only when the
 * applied settings enable sound and an audio sink is open.
 */
#include "shell/move_sound.h"

#include "chess/movegen.h"
#include "core/app.h"

namespace corvane {

SoundKind move_sound_kind(const chess::Position& after, std::string_view san) {
    // The tests run in this order on purpose, so a capturing mate such as "Qxf7#" gives Checkmate
    // and not Capture.
    if (san.find('#') != std::string_view::npos || chess::is_checkmate(after)) return SoundKind::Checkmate;
    if (san.find('+') != std::string_view::npos || chess::in_check(after)) return SoundKind::Check;
    if (san.find('x') != std::string_view::npos) return SoundKind::Capture;
    return SoundKind::OnePiece;
}

bool sound_on(const App& app) { return app.settings_tab.applied.play_sound && app.audio_sink != nullptr; }

void play_sound_if_on(const App& app, SoundKind kind) {
    if (sound_on(app)) play_sound_effect(app.audio_sink, kind);
}

void play_move_sound(const App& app, std::string_view san) {
    if (sound_on(app)) play_sound_effect(app.audio_sink, move_sound_kind(app.board, san));
}

}  // namespace corvane
