/*
 * Plays sound effects through Qt Multimedia. Each play() builds a new QMediaPlayer with its own
 * QAudioOutput, parented to one hidden QObject that the output owns. A player lives until its
 * sound ends or fails, or until the output is destroyed. The opener uses the default device, or
 * else the first usable one.
 */
#include "ui/audio_output.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include "io/settings/data_folder.h"

namespace corvane::ui {

QtAudioOutput::QtAudioOutput(const QAudioDevice& device) : device_(device), owner_(new QObject) {}

// Deleting the owner deletes every child player with it, which stops any sound still playing;
// owner_ is a QPointer, so if the owner is already gone this deletes null and does nothing.
QtAudioOutput::~QtAudioOutput() { delete owner_.data(); }

void QtAudioOutput::play(SoundKind kind) {
    const std::string_view name = sound_file_name(kind);
    // A missing or unreadable file is not an error: the call returns before any player exists, so
    // that sound just does not play.
    const QFileInfo file(QString::fromStdString(resource_path(std::string(name)).string()));
    if (!file.isFile() || !file.isReadable()) return;

    // One player per sound, released when its sound ends or fails; the
    // decoding and playing run on the media backend's own threads.
    auto* player = new QMediaPlayer(owner_);
    auto* output = new QAudioOutput(player);
    // Without setDevice the output stays on the device Qt picks by default.
    if (!device_.isNull()) output->setDevice(device_);
    output->setVolume(1.0f);
    player->setAudioOutput(output);
    // The player deletes itself later on the event loop once its sound finishes or cannot be
    // decoded, so repeated plays do not pile up players.
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player, [player](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia) player->deleteLater();
    });
    QObject::connect(player, &QMediaPlayer::errorOccurred, player, [player] { player->deleteLater(); });
    player->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    player->play();
}

QList<QMediaPlayer*> QtAudioOutput::players() const {
    return owner_ ? owner_->findChildren<QMediaPlayer*>(Qt::FindDirectChildrenOnly) : QList<QMediaPlayer*>{};
}

std::shared_ptr<QtAudioOutput> open_audio_output(const QAudioDevice& device) {
    return std::make_shared<QtAudioOutput>(device);
}

AudioSinkHandle open_default_audio_output() {
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    // When the system reports no default output, the first non-null listed output is used instead.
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
