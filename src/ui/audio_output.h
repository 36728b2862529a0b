#pragma once
// The default audio output, opened at start-up.

#include <QAudioDevice>

#include "board/sound.h"

namespace corvane::ui {

// An output that plays sound files with Qt Multimedia, or none when the
// platform has no audio output.
[[nodiscard]] AudioSinkHandle open_default_audio_output();

// An output on `device` (a null device means the system default). Each play
// opens its file from the working directory and starts its own player, so
// sounds overlap; a missing or undecodable file is skipped silently.
[[nodiscard]] AudioSinkHandle open_audio_output(const QAudioDevice& device);

}  // namespace corvane::ui
