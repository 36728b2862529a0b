#include "base/channel.h"
#include "ui/runtime.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

#include <cstdio>

#include "io/settings/data_folder.h"
#include "io/settings/settings_file.h"
#include "settings/translations.h"
#include "io/text/text_file.h"
#include "io/window/toolbar_geometry_file.h"
#include "ui/board_widget.h"
#include "ui/main_window.h"
#include "effects/engine_stream.h"
#include "effects/puzzle_db_download_stream.h"
#include "effects/work.h"
#include "window/toolbar_geometry.h"

namespace corvane::ui {

namespace {

// Turns cursor moves and the left-button release anywhere in the program into
// toolbar drag messages while a toolbar drag runs.
class DragListener : public QObject {
public:
    DragListener(Runtime* runtime, QWidget* window) : QObject(runtime), runtime_(runtime), window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF point = window_ ? window_->mapFromGlobal(mouse->globalPosition()) : mouse->position();
            runtime_->enqueue(msg::ToolbarCursorMoved{float(point.x()), float(point.y())});
        } else if (event->type() == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                runtime_->enqueue(msg::ToolbarDragEnded{});
        }
        return false;
    }

private:
    Runtime* runtime_;
    QWidget* window_;
};

QString dialog_filter(const std::vector<effect::FileFilter>& filters) {
    QStringList parts;
    for (const auto& filter : filters) {
        QStringList patterns;
        for (const auto& extension : filter.extensions) patterns << "*." + QString::fromStdString(extension);
        parts << QString::fromStdString(filter.name) + " (" + patterns.join(' ') + ")";
    }
    return parts.join(";;");
}

}  // namespace

Runtime::Runtime(App app, AudioSinkHandle audio, QObject* parent)
    : QObject(parent), app_(std::move(app)), audio_(std::move(audio)), post_target_(std::make_shared<PostTarget>()) {
    post_target_->runtime = this;
    blocking_.setMaxThreadCount(64);
    file_writer_.setMaxThreadCount(1);
}

Runtime::~Runtime() {
    {
        std::lock_guard lock(post_target_->mutex);
        post_target_->runtime = nullptr;
    }
    for (auto& [identity, stream] : streams_) {
        stream.stop->store(true);
        stream.sender.close();
    }
    streams_.clear();
    for (auto& [id, outbox] : outboxes_) outbox->close();
    outboxes_.clear();
    // Replies still waiting for the timed write go to the file now.
    if (explorer_writer_ && explorer_writer_->pending())
        write_file([writer = explorer_writer_]() { return write_explorer_cache_file(*writer); }, false, std::nullopt);
    file_writer_.waitForDone();  // a settings write in flight is finished, never cut
    workers_.waitForDone(2000);
    blocking_.waitForDone(2000);
}

void Runtime::attach_window(MainWindow* window) { window_ = window; }

void Runtime::leave_explorer_cache_to_exit() {
    static auto* const kept = new std::vector<std::shared_ptr<const void>>();  // never freed: the process ends
    kept->push_back(std::make_shared<const ExplorerCache>(std::move(app_.explorer.explorer_cache)));
    app_.explorer.explorer_cache = {};
    if (explorer_writer_) kept->push_back(explorer_writer_);  // the exit's write still goes through it
}

void Runtime::post_to(const std::shared_ptr<PostTarget>& target, Message message) {
    std::lock_guard lock(target->mutex);
    if (!target->runtime) return;
    QMetaObject::invokeMethod(
        target->runtime,
        [target, m = std::move(message)]() mutable {
            if (target->runtime) target->runtime->enqueue(std::move(m));
        },
        Qt::QueuedConnection);
}

void Runtime::post(Message message) { post_to(post_target_, std::move(message)); }

void Runtime::enqueue(Message message) {
    queue_.push_back(std::move(message));
    if (drain_scheduled_) return;
    drain_scheduled_ = true;
    QMetaObject::invokeMethod(this, &Runtime::drain, Qt::QueuedConnection);
}

void Runtime::start(Task first_batch) {
    update_subscriptions();
    perform(std::move(first_batch));
    refresh();
}

void Runtime::drain() {
    drain_scheduled_ = false;
    while (!queue_.empty()) {
        Message message = std::move(queue_.front());
        queue_.pop_front();
        perform(app_.update(std::move(message)));
    }
    refresh();
    update_subscriptions();
}

void Runtime::refresh() {
    if (window_) window_->render(app_);
    if (on_refreshed) on_refreshed(app_);
}

void Runtime::perform(Task task) {
    for (auto& effect : task.effects) perform_effect(effect);
}

void Runtime::perform_effect(Effect& effect) {
    if (on_effect) on_effect(effect);
    std::visit(
        [this](auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, effect::Background>) {
                start_work(std::move(e.work));
            } else if constexpr (std::is_same_v<T, effect::Deferred>) {
                // A later turn of the loop: after this batch's refresh.
                QTimer::singleShot(0, this, [this, m = std::move(e.message)]() mutable { enqueue(std::move(m)); });
            } else if constexpr (std::is_same_v<T, effect::Timer>) {
                QTimer::singleShot(std::max(0, e.milliseconds), this,
                                   [this, m = std::move(e.message)]() mutable { enqueue(std::move(m)); });
            } else if constexpr (std::is_same_v<T, effect::PlaySound>) {
                if (!audio_) return;
                if (e.delay_ms <= 0) return audio_->play(e.kind);
                QTimer::singleShot(e.delay_ms, this, [this, kind = e.kind]() { audio_->play(kind); });
            } else if constexpr (std::is_same_v<T, effect::SendToEngine>) {
                send_to_engine(e);
            } else if constexpr (std::is_same_v<T, effect::WriteSettings>) {
                const bool close_after = e.close_after;
                write_file([write = std::move(e)]() { return write_settings(write); }, close_after,
                           msg::FileWritten{settings_file_path().string(), false});
            } else if constexpr (std::is_same_v<T, effect::SaveToolbarGeometry>) {
                write_file([save = e]() { return save_toolbar_geometry(save); }, false,
                           msg::FileWritten{toolbar_geometry_path().string(), false});
            } else if constexpr (std::is_same_v<T, effect::ExportPuzzles>) {
                msg::FileWritten written{e.path, true};
                write_file([request = std::move(e)]() { return export_puzzles(request); }, false, std::move(written));
            } else if constexpr (std::is_same_v<T, effect::WriteGamePgn>) {
                msg::FileWritten written{e.path, true};
                write_file([write = std::move(e)]() { return write_game_pgn(write); }, false, std::move(written));
            } else if constexpr (std::is_same_v<T, effect::SavePlayerIds>) {
                write_file([save = std::move(e)]() { return save_player_ids(save); }, false,
                           msg::FileWritten{app_data_path("player_ids.txt").string(), false});
            } else if constexpr (std::is_same_v<T, effect::WriteExplorerCache>) {
                // The reply waits in the file's one writer until the next
                // timed write, which writes all that waits then.
                explorer_writer().add(std::move(e.fen), std::move(e.reply));
                schedule_explorer_write();
            } else if constexpr (std::is_same_v<T, effect::LoadExplorerCache>) {
                const std::uint64_t generation = ++next_task_stream_;
                (void)explorer_writer();
                start_stream("work-" + std::to_string(generation), generation,
                             [writer = explorer_writer_](const MessageSender& out, const std::atomic<bool>& stop) {
                                 if (auto loaded = load_explorer_cache_file(*writer, stop))
                                     (void)out.send(std::move(*loaded));
                             });
            } else if constexpr (std::is_same_v<T, effect::RemoveTemporaryLeftovers>) {
                // On the file writer, so it runs before any write this run asks for.
                write_file(
                    [folder = std::filesystem::path(e.data_folder)]() -> std::optional<msg::FileWriteFailed> {
                        remove_temporary_leftovers(folder);
                        return std::nullopt;
                    },
                    false, std::nullopt);
            } else if constexpr (std::is_same_v<T, effect::CancelWork>) {
                // Stopping closes the work's channel too, so a late answer never arrives.
                if (const auto slot = slots_.find(e.slot); slot != slots_.end()) {
                    stop_subscription(slot->second);
                    slots_.erase(slot);
                }
            } else if constexpr (std::is_same_v<T, effect::PrintLine>) {
                std::FILE* stream = e.to_stderr ? stderr : stdout;
                std::fwrite(e.text.data(), 1, e.text.size(), stream);
                std::fputc('\n', stream);
                std::fflush(stream);
            } else if constexpr (std::is_same_v<T, effect::WindowAction>) {
                if (!window_) return;
                switch (e.kind) {
                case effect::WindowActionKind::Close: window_->close_for_real(); break;
                case effect::WindowActionKind::Resize:
                    // The minimum of the new state first: collapsing the panel
                    // asks for a window narrower than the panel needs.
                    window_->apply_minimum_size(app_);
                    window_->resize_fitted(e.width, e.height);
                    break;
                case effect::WindowActionKind::QueryMaximized:
                    post(msg::ExitWithMaximized{window_->isMaximized()});
                    break;
                case effect::WindowActionKind::SetMaximized:
                    if (e.maximized)
                        window_->showMaximized();
                    else if (window_->isMaximized())
                        window_->showNormal();
                    break;
                case effect::WindowActionKind::QueryWindowId:
                    post(msg::WindowIdReceived{static_cast<WindowId>(window_->winId())});
                    break;
                }
            } else if constexpr (std::is_same_v<T, effect::ClipboardWrite>) {
                QGuiApplication::clipboard()->setText(QString::fromStdString(e.text));
            } else if constexpr (std::is_same_v<T, effect::Screenshot>) {
                if (!window_) return;
                WindowScreenshot shot = capture_window(*window_);
                post(msg::ScreenshotCaptured{std::move(shot)});
            } else if constexpr (std::is_same_v<T, effect::FileDialog>) {
                // Opened in a later turn so no dialog runs inside an update.
                QTimer::singleShot(0, this, [this, dialog = std::move(e)]() {
                    const QString filter = dialog_filter(dialog.filters);
                    const QString title = QString::fromStdString(dialog.title);
                    // Dialogs start where the user last chose a file, else at
                    // home; never in the folder the program was started from.
                    const QDir folder(dialog_folder_.empty() ? QDir::homePath()
                                                             : QString::fromStdString(dialog_folder_));
                    const QString chosen =
                        dialog.mode == effect::DialogMode::Save
                            ? QFileDialog::getSaveFileName(
                                  window_, title, folder.filePath(QString::fromStdString(dialog.default_name)), filter)
                            : QFileDialog::getOpenFileName(window_, title, folder.absolutePath(), filter);
                    std::optional<std::string> path;
                    if (!chosen.isEmpty()) {
                        path = chosen.toStdString();
                        dialog_folder_ = QFileInfo(chosen).absolutePath().toStdString();
                    }
                    enqueue(dialog_answer(dialog, std::move(path)));
                });
            } else if constexpr (std::is_same_v<T, effect::SetupDropZoneQuery>) {
                std::vector<std::string> zones;
                if (setup_drop_zone_finder_) zones = setup_drop_zone_finder_(e.x, e.y);
                std::visit(
                    [&zones](auto& answer) {
                        if constexpr (requires { answer.zones; }) answer.zones = std::move(zones);
                    },
                    e.answer);
                post(msg::SetupPage{std::move(e.answer)});
            } else if constexpr (std::is_same_v<T, effect::Launch>) {
                const QString target = QString::fromStdString(e.target);
                const QUrl url = target.startsWith('/') ? QUrl::fromLocalFile(target) : QUrl(target);
                QDesktopServices::openUrl(url);
            } else if constexpr (std::is_same_v<T, effect::SaveJpeg>) {
                // Encoded off the GUI thread and written whole; the window says
                // where it went, or why it did not.
                msg::FileWritten written{e.path, true};
                write_file(
                    [jpeg = std::move(e)]() -> std::optional<msg::FileWriteFailed> {
                        const QImage image(reinterpret_cast<const uchar*>(jpeg.rgba.data()), int(jpeg.width),
                                           int(jpeg.height), int(jpeg.width) * 4, QImage::Format_RGBA8888);
                        QByteArray bytes;
                        QBuffer buffer(&bytes);
                        buffer.open(QIODevice::WriteOnly);
                        if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPEG", jpeg.quality))
                            return msg::FileWriteFailed{jpeg.path, "JPEG encoding failed", false};
                        if (auto error = write_file_atomically(
                                jpeg.path, std::string_view(bytes.constData(), std::size_t(bytes.size()))))
                            return msg::FileWriteFailed{jpeg.path, std::move(error->reason), false};
                        return std::nullopt;
                    },
                    false, std::move(written));
            }
        },
        effect);
}

WindowScreenshot capture_window(QWidget& window) {
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGBA8888);
    WindowScreenshot shot;
    shot.width = std::uint32_t(image.width());
    shot.height = std::uint32_t(image.height());
    shot.scale_factor = float(window.devicePixelRatioF());
    // Where the board lies in the capture, whatever docks above it.
    for (const BoardWidget* board : window.findChildren<BoardWidget*>()) {
        if (!board->isVisible()) continue;
        const QRect area = board->board_area();
        const qreal ratio = image.devicePixelRatio();
        const QRectF in_window(board->mapTo(&window, area.topLeft()), area.size());
        const QRect pixels =
            QRectF(in_window.topLeft() * ratio, in_window.size() * ratio).toAlignedRect().intersected(image.rect());
        if (pixels.isEmpty()) continue;
        shot.board_x = std::uint32_t(pixels.x());
        shot.board_y = std::uint32_t(pixels.y());
        shot.board_width = std::uint32_t(pixels.width());
        shot.board_height = std::uint32_t(pixels.height());
        break;
    }
    shot.rgba.reserve(std::size_t(image.width()) * image.height() * 4);
    for (int y = 0; y < image.height(); ++y)
        shot.rgba.append(reinterpret_cast<const char*>(image.constScanLine(y)), std::size_t(image.width()) * 4);
    return shot;
}

void Runtime::start_work(Work work) {
    const std::uint64_t generation = ++next_task_stream_;
    const std::string identity = "work-" + std::to_string(generation);
    const std::string slot = work_slot(work);
    if (!slot.empty()) {
        // A newer search supersedes the older one: ask it to stop.
        if (auto old = slots_.find(slot); old != slots_.end())
            if (auto running = streams_.find(old->second); running != streams_.end()) running->second.stop->store(true);
        slots_[slot] = identity;
    }
    start_stream(identity, generation,
                 [work = std::move(work)](const MessageSender& out, const std::atomic<bool>& stop) {
                     run_work(work, out, stop);
                 });
}

ExplorerCacheWriter& Runtime::explorer_writer() {
    if (!explorer_writer_) explorer_writer_ = std::make_shared<ExplorerCacheWriter>(explorer_cache_path());
    return *explorer_writer_;
}

void Runtime::schedule_explorer_write() {
    if (explorer_write_scheduled_) return;
    explorer_write_scheduled_ = true;
    QTimer::singleShot(explorer_write_interval_ms, this, [this] {
        explorer_write_scheduled_ = false;
        // The file is still being read: its write waits for the next turn.
        if (explorer_writer_->loading()) return schedule_explorer_write();
        // A success clears what an earlier failed write said.
        write_file([writer = explorer_writer_]() { return write_explorer_cache_file(*writer); }, false,
                   msg::FileWritten{explorer_cache_path().string(), false});
    });
}

void Runtime::send_to_engine(const effect::SendToEngine& send) {
    const std::uintptr_t id = send.sender.channel_id();
    auto found = outboxes_.find(id);
    if (found == outboxes_.end()) {
        // The outbox of an engine that is gone has nothing left to do.
        std::erase_if(outboxes_, [](const auto& entry) { return entry.second->engine_gone(); });
        auto outbox = std::make_shared<EngineOutbox>(send.sender);
        found = outboxes_.emplace(id, outbox).first;
        auto target = post_target_;
        blocking_.start([outbox, target]() {
            for (const EngineCommand& command : outbox->pump())
                if (auto message = undelivered_engine_command(command)) post_to(target, std::move(*message));
        });
    }
    if (!found->second->push(send.command))
        if (auto message = undelivered_engine_command(send.command)) post(std::move(*message));
}

void Runtime::write_file(std::function<std::optional<msg::FileWriteFailed>()> write, bool close_after,
                         std::optional<msg::FileWritten> written) {
    auto target = post_target_;
    file_writer_.start([target, write = std::move(write), close_after, written = std::move(written)]() {
        const auto failure = write();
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

void Runtime::start_stream(const std::string& identity, std::uint64_t generation,
                           std::function<void(const MessageSender&, const std::atomic<bool>&)> body) {
    auto channel = make_channel<Message>(stream_channel_capacity);
    auto stop = std::make_shared<std::atomic<bool>>(false);
    RunningStream stream{stop, channel.sender, nullptr, generation};
    auto target = post_target_;

    // The body sends into a bounded channel (a full channel makes it wait);
    // the forwarder hands each message to the GUI thread in order.
    auto receiver = std::make_shared<Receiver<Message>>(std::move(channel.receiver));
    blocking_.start([receiver, target, identity, generation]() {
        while (auto message = receiver->receive()) post_to(target, std::move(*message));
        std::lock_guard lock(target->mutex);
        if (!target->runtime) return;
        QMetaObject::invokeMethod(
            target->runtime,
            [target, identity, generation]() {
                Runtime* runtime = target->runtime;
                if (!runtime) return;
                // Only this start's end counts: a stream stopped and started
                // anew under the same identity keeps running.
                runtime->tracker_.mark_finished(identity, generation);
                const auto it = runtime->streams_.find(identity);
                if (it != runtime->streams_.end() && it->second.generation == generation) runtime->streams_.erase(it);
            },
            Qt::QueuedConnection);
    });
    blocking_.start([sender = channel.sender, stop, body = std::move(body)]() {
        body(sender, *stop);
        sender.close();  // the forwarder delivers what is left, then ends
    });
    streams_[identity] = std::move(stream);
}

void Runtime::update_subscriptions() {
    const auto changes = tracker_.apply(subscriptions(app_));
    for (const auto& identity : changes.stop) stop_subscription(identity);
    for (const auto& subscription : changes.start) start_subscription(subscription);
}

void Runtime::start_subscription(const Subscription& subscription) {
    switch (subscription.kind) {
    case SubscriptionKind::EventListener:
        // The main window reports uncaptured events itself; nothing to start.
        break;
    case SubscriptionKind::ToolbarDrag: {
        auto* listener = new DragListener(this, window_);
        qApp->installEventFilter(listener);
        streams_[subscription.identity] =
            RunningStream{std::make_shared<std::atomic<bool>>(false), {}, listener, subscription.generation};
        break;
    }
    case SubscriptionKind::PuzzleDbDownload:
        start_stream(subscription.identity, subscription.generation,
                     [plan = puzzle_db_download_plan(kLichessDatabaseHost, app_.puzzle_db.puzzle_db_path)](
                         const MessageSender& sender, const std::atomic<bool>& stop) {
                         run_puzzle_db_download(plan, sender, stop);
                     });
        break;
    case SubscriptionKind::EngineStream:
        start_stream(subscription.identity, subscription.generation,
                     [launch = subscription.launch](const MessageSender& sender, const std::atomic<bool>&) {
                         run_engine_stream(launch, sender);
                     });
        break;
    }
}

void Runtime::stop_subscription(const std::string& identity) {
    auto it = streams_.find(identity);
    if (it == streams_.end()) return;
    it->second.stop->store(true);
    it->second.sender.close();  // the body's next send fails and it ends
    if (it->second.filter) {
        qApp->removeEventFilter(it->second.filter);
        it->second.filter->deleteLater();
    }
    streams_.erase(it);
}

}  // namespace corvane::ui
