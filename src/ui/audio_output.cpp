#include "ui/audio_output.h"

namespace corvane::ui {

// Pending: playback comes with the sound-effects feature; until then the
// program runs without sound, as on a machine without an audio device.
AudioSinkHandle open_default_audio_output() { return nullptr; }

}  // namespace corvane::ui
