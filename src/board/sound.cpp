/*
 * Maps each sound kind to its file name and forwards plays to an optional audio sink.
 */
#include "board/sound.h"

namespace corvane {

std::string_view sound_file_name(SoundKind kind) {
    switch (kind) {
    case SoundKind::OnePiece: return "1piece.ogg";
    case SoundKind::TwoPieces: return "2pieces.ogg";
    case SoundKind::Checkmate: return "checkmate.mp3";
    case SoundKind::Illegal: return "illegal.mp3";
    case SoundKind::Promote: return "promote.mp3";
    case SoundKind::Check: return "check.mp3";
    case SoundKind::Capture: return "capture.mp3";
    }
    // Reached only by a value matching no enumerator; it falls back to the one-piece file.
    return "1piece.ogg";
}

void play_sound_effect(const AudioSinkHandle& sink, SoundKind kind) {
    if (sink) sink->play(kind);
}

}  // namespace corvane
