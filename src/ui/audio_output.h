#pragma once
// The default audio output, opened at start-up.

#include "shell/sound.h"

namespace corvane::ui {

// An output that plays sound files with Qt Multimedia, or none when the
// platform has no audio output.
[[nodiscard]] AudioSinkHandle open_default_audio_output();

}  // namespace corvane::ui
