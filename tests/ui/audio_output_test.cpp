#include "ui/audio_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/qt_application.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

// The real output can only be smoke-tested: offscreen test machines usually
// have no audio device, and nothing here may crash or block either way.
TEST(AudioOutput, PlayingNeverBlocksOrFailsWithOrWithoutFilesAndDevices) {
    testing::TempHome home;
    testing::qt_application();
    namespace fs = std::filesystem;
    for (const char* name : {"1piece.ogg", "check.mp3", "capture.mp3"})
        fs::copy_file(fs::path(CORVANE_RUN_DIR) / name, home.work() / name);
    std::ofstream(home.work() / "illegal.mp3") << "not a sound";

    const AudioSinkHandle default_output = ui::open_default_audio_output();  // may be none
    const AudioSinkHandle any_output = ui::open_audio_output(QAudioDevice());
    ASSERT_TRUE(any_output);
    for (const AudioSinkHandle& sink : {default_output, any_output}) {
        // Overlapping sounds, a missing file (checkmate.mp3) and an undecodable one.
        for (SoundKind kind : {SoundKind::OnePiece, SoundKind::OnePiece, SoundKind::Check, SoundKind::Checkmate,
                               SoundKind::Illegal, SoundKind::Capture})
            play_sound_effect(sink, kind);
    }
    testing::wait_until([] { return false; }, 500);  // let the players start, fail or finish
}

}  // namespace
}  // namespace corvane
