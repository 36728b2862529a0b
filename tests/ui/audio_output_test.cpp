#include <gtest/gtest.h>

#include "ui/audio_output.h"

#include <QMediaPlayer>

#include <filesystem>
#include <fstream>

#include "support/qt_application.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// The sound files of the run folder in the working directory, and one that
// is not a sound at all.
class AudioOutput : public ::testing::Test {
protected:
    void SetUp() override {
        testing::qt_application();
        for (const char* name : {"1piece.ogg", "check.mp3", "capture.mp3"})
            fs::copy_file(fs::path(CORVANE_RUN_DIR) / name, home_.work() / name);
        std::ofstream(home_.work() / "illegal.mp3") << "not a sound";
    }

    testing::TempHome home_;
};

// Without an output (no audio device) and for a missing file nothing starts
// and nothing fails.
TEST_F(AudioOutput, NoOutputOrAMissingFileStartsNothing) {
    play_sound_effect(AudioSinkHandle{}, SoundKind::OnePiece);
    const auto output = ui::open_audio_output(QAudioDevice());
    output->play(SoundKind::Checkmate);  // checkmate.mp3 is not there
    EXPECT_TRUE(output->players().empty());
}

// A real sound file gets a player that loads it and plays; sounds overlap,
// each with its own player; a file that does not decode leaves no player
// behind.
TEST_F(AudioOutput, ASoundFileIsLoadedAndPlayedByItsOwnPlayer) {
    const auto output = ui::open_audio_output(QAudioDevice());
    output->play(SoundKind::OnePiece);
    output->play(SoundKind::Check);
    const QList<QMediaPlayer*> players = output->players();
    ASSERT_EQ(players.size(), 2);
    EXPECT_TRUE(players[0]->source().toLocalFile().endsWith(QStringLiteral("/1piece.ogg")));
    EXPECT_TRUE(players[1]->source().toLocalFile().endsWith(QStringLiteral("/check.mp3")));

    // Loaded (or already played to its end and released), never an error.
    QMediaPlayer* first = players[0];
    bool loaded = false;
    bool failed = false;
    const auto note = [&](QMediaPlayer::MediaStatus status) {
        loaded = loaded || status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia ||
                 status == QMediaPlayer::EndOfMedia;
        failed = failed || status == QMediaPlayer::InvalidMedia;
    };
    note(first->mediaStatus());
    QObject::connect(first, &QMediaPlayer::mediaStatusChanged, first, note);
    QObject::connect(first, &QMediaPlayer::errorOccurred, first, [&] { failed = true; });
    const bool playing = first->playbackState() == QMediaPlayer::PlayingState;
    ASSERT_TRUE(testing::wait_until([&] { return loaded || failed; }));
    EXPECT_FALSE(failed) << first->errorString().toStdString();
    EXPECT_TRUE(playing) << "play() was called on it";

    output->play(SoundKind::Illegal);
    ASSERT_EQ(output->players().size(), 3);
    ASSERT_TRUE(testing::wait_until([&] {
        for (QMediaPlayer* player : output->players())
            if (player->source().toLocalFile().endsWith(QStringLiteral("/illegal.mp3"))) return false;
        return true;
    })) << "the undecodable file's player is released";
}

}  // namespace
}  // namespace corvane
