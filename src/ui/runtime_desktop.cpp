// The runtime's desktop effects: sounds, the clipboard, files and links opened
// with the desktop's launcher, and lines for standard output.

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QTimer>
#include <QUrl>

#include <cstdio>

#include "ui/runtime.h"

namespace corvane::ui {

void Runtime::perform_one(effect::PlaySound& sound) {
    if (!audio_) return;
    if (sound.delay_ms <= 0) return audio_->play(sound.kind);
    QTimer::singleShot(sound.delay_ms, this, [this, kind = sound.kind]() { audio_->play(kind); });
}

void Runtime::perform_one(effect::ClipboardWrite& write) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(write.text));
}

void Runtime::perform_one(effect::Launch& launch) {
    const QString target = QString::fromStdString(launch.target);
    const QUrl url = target.startsWith('/') ? QUrl::fromLocalFile(target) : QUrl(target);
    QDesktopServices::openUrl(url);
}

void Runtime::perform_one(effect::PrintLine& line) {
    std::FILE* stream = line.to_stderr ? stderr : stdout;
    std::fwrite(line.text.data(), 1, line.text.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace corvane::ui
