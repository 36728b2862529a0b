#pragma once
// Sound effects: which file each kind plays, and the output they go to.

#include <cstdint>
#include <memory>
#include <string_view>

namespace corvane {

enum class SoundKind : std::uint8_t {
    OnePiece = 0,
    TwoPieces = 1,
    Checkmate = 2,
    Illegal = 3,
    Promote = 4,
    Check = 5,
    Capture = 6,
};

// The file of a kind, relative to the working directory.
[[nodiscard]] std::string_view sound_file_name(SoundKind kind);

// The audio output opened at start-up; each play starts at once, overlaps
// whatever still plays, and never reports a failure.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void play(SoundKind kind) = 0;
};

using AudioSinkHandle = std::shared_ptr<AudioSink>;

// Plays `kind` on `sink`; nothing happens without a sink.
void play_sound_effect(const AudioSinkHandle& sink, SoundKind kind);

}  // namespace corvane
