/*
 * Picks a move's sound from the marks in its SAN or, failing those, from the position after it.
 */
#include "board/move_sound.h"

#include "chess/movegen.h"

namespace corvane {

SoundKind move_sound_kind(const chess::Position& after, std::string_view san) {
    // Mate is tested first, as a mated side is also in check.
    if (san.find('#') != std::string_view::npos || chess::is_checkmate(after)) return SoundKind::Checkmate;
    if (san.find('+') != std::string_view::npos || chess::in_check(after)) return SoundKind::Check;
    if (san.find('x') != std::string_view::npos) return SoundKind::Capture;
    return SoundKind::OnePiece;
}

}  // namespace corvane
