#pragma once
// The default audio output, opened at start-up.

#include <QAudioDevice>
#include <QList>
#include <QPointer>

#include <memory>

#include "board/sound.h"

class QMediaPlayer;

namespace corvane::ui {

// Plays sound files with Qt Multimedia on one device (a null device means the
// system default). Each play opens its file from the working directory and
// starts its own player, so sounds overlap; a missing file starts nothing,
// and a player whose file does not decode, or that ends, is released.
class QtAudioOutput : public AudioSink {
public:
    explicit QtAudioOutput(const QAudioDevice& device);
    ~QtAudioOutput() override;  // stops every sound still playing
    QtAudioOutput(const QtAudioOutput&) = delete;
    QtAudioOutput& operator=(const QtAudioOutput&) = delete;

    void play(SoundKind kind) override;

    // The players of the sounds still loading or playing.
    [[nodiscard]] QList<QMediaPlayer*> players() const;

private:
    QAudioDevice device_;
    QPointer<QObject> owner_;  // parent of the players
};

// An output that plays sound files with Qt Multimedia, or none when the
// platform has no audio output.
[[nodiscard]] AudioSinkHandle open_default_audio_output();

// An output on `device` (a null device means the system default).
[[nodiscard]] std::shared_ptr<QtAudioOutput> open_audio_output(const QAudioDevice& device);

}  // namespace corvane::ui
