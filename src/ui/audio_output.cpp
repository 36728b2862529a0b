#include "ui/audio_output.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QUrl>

namespace corvane::ui {

namespace {

class QtAudioSink : public AudioSink {
public:
    explicit QtAudioSink(const QAudioDevice& device) : device_(device), owner_(new QObject) {}
    ~QtAudioSink() override { delete owner_.data(); }  // stops every sound still playing

    void play(SoundKind kind) override {
        const QFileInfo file(QString::fromUtf8(sound_file_name(kind).data(), qsizetype(sound_file_name(kind).size())));
        if (!file.isFile() || !file.isReadable()) return;

        // One player per sound, released when its sound ends or fails; the
        // decoding and playing run on the media backend's own threads.
        auto* player = new QMediaPlayer(owner_);
        auto* output = new QAudioOutput(player);
        if (!device_.isNull()) output->setDevice(device_);
        output->setVolume(1.0f);
        player->setAudioOutput(output);
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player, [player](QMediaPlayer::MediaStatus s) {
            if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia) player->deleteLater();
        });
        QObject::connect(player, &QMediaPlayer::errorOccurred, player, [player] { player->deleteLater(); });
        player->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
        player->play();
    }

private:
    QAudioDevice device_;
    QPointer<QObject> owner_;
};

}  // namespace

AudioSinkHandle open_audio_output(const QAudioDevice& device) { return std::make_shared<QtAudioSink>(device); }

AudioSinkHandle open_default_audio_output() {
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        for (const QAudioDevice& candidate : QMediaDevices::audioOutputs()) {
            if (!candidate.isNull()) {
                device = candidate;
                break;
            }
        }
    }
    if (device.isNull()) return nullptr;  // no output: the program runs without sound
    return open_audio_output(device);
}

}  // namespace corvane::ui
