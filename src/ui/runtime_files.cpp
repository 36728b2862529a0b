// The runtime's file effects: every write runs on the one file-writer thread,
// so writes reach the disk in the order asked, and what the window learns of
// each comes back as a message.

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <filesystem>

#include "effects/work.h"
#include "io/settings/data_folder.h"
#include "io/settings/settings_file.h"
#include "io/text/text_file.h"
#include "io/window/toolbar_geometry_file.h"
#include "ui/main_window.h"
#include "ui/runtime.h"

namespace corvane::ui {

// The write runs on the one file-writer thread and its outcome is queued to the GUI thread. A
// failure is enqueued; otherwise close_after closes the window, which replaces the success
// message; otherwise `written` is enqueued if it was given.
void Runtime::write_file(std::function<std::optional<msg::FileWriteFailed>()> write, bool close_after,
                         std::optional<msg::FileWritten> written) {
    auto target = post_target_;
    file_writer_.start([target, write = std::move(write), close_after, written = std::move(written)]() {
        const auto failure = write();
        // This is the same guard as in post_to: once the runtime is gone, the outcome is dropped.
        std::lock_guard lock(target->mutex);
        if (!target->runtime) return;
        QMetaObject::invokeMethod(
            target->runtime,
            [target, failure, close_after, written]() {
                Runtime* runtime = target->runtime;
                if (!runtime) return;
                if (failure)
                    runtime->enqueue(*failure);
                else if (close_after && runtime->window_)
                    runtime->window_->close_for_real();
                else if (written)
                    runtime->enqueue(*written);
            },
            Qt::QueuedConnection);
    });
}

void Runtime::perform_one(effect::WriteSettings& write) {
    // close_after is read before `write` is moved into the job.
    const bool close_after = write.close_after;
    write_file([settings = std::move(write)]() { return write_settings(settings); }, close_after,
               msg::FileWritten{settings_file_path().string(), false});
}

void Runtime::perform_one(effect::SaveToolbarGeometry& save) {
    write_file([geometry = save]() { return save_toolbar_geometry(geometry); }, false,
               msg::FileWritten{toolbar_geometry_path().string(), false});
}

void Runtime::perform_one(effect::ExportPuzzles& request) {
    // The success message is built before the request is moved into the job, since it needs
    // request.path.
    msg::FileWritten written{request.path, true};
    write_file([puzzles = std::move(request)]() { return export_puzzles(puzzles); }, false, std::move(written));
}

void Runtime::perform_one(effect::WriteGamePgn& write) {
    msg::FileWritten written{write.path, true};
    write_file([game = std::move(write)]() { return write_game_pgn(game); }, false, std::move(written));
}

void Runtime::perform_one(effect::SavePlayerIds& save) {
    // The success message names the player-ID file in the data folder, not a path taken from the
    // effect.
    write_file([ids = std::move(save)]() { return save_player_ids(ids); }, false,
               msg::FileWritten{app_data_path("player_ids.txt").string(), false});
}

void Runtime::perform_one(effect::RemoveTemporaryLeftovers& remove) {
    // On the file writer, so it runs before any write this run asks for.
    write_file(
        [folder = std::filesystem::path(remove.data_folder)]() -> std::optional<msg::FileWriteFailed> {
            // Always reports success, so its only message back is none.
            remove_temporary_leftovers(folder);
            return std::nullopt;
        },
        false, std::nullopt);
}

void Runtime::perform_one(effect::SaveJpeg& save) {
    // Encoded off the GUI thread and written whole; the window says where it
    // went, or why it did not.
    msg::FileWritten written{save.path, true};
    write_file(
        [jpeg = std::move(save)]() -> std::optional<msg::FileWriteFailed> {
            // The image wraps the RGBA bytes without copying them, with a row stride of four bytes
            // per pixel: an image 800 pixels wide has rows of 3200 bytes.
            const QImage image(reinterpret_cast<const uchar*>(jpeg.rgba.data()), int(jpeg.width), int(jpeg.height),
                               int(jpeg.width) * 4, QImage::Format_RGBA8888);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            // Alpha is dropped before encoding, and the JPEG is built in memory first, so a failed
            // encode writes nothing to disk.
            if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPEG", jpeg.quality))
                return msg::FileWriteFailed{jpeg.path, "JPEG encoding failed", false};
            // The encoded bytes go to disk in one atomic write, and that write's failure reason is
            // passed on to the window.
            if (auto error =
                    write_file_atomically(jpeg.path, std::string_view(bytes.constData(), std::size_t(bytes.size()))))
                return msg::FileWriteFailed{jpeg.path, std::move(error->reason), false};
            return std::nullopt;
        },
        false, std::move(written));
}

}  // namespace corvane::ui
