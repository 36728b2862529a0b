#include "ui/runtime.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

#include "engine/engine_stream.h"
#include "puzzles/puzzle_db_download_stream.h"
#include "ui/main_window.h"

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
            runtime_->enqueue(msg::FloatingToolbar{toolbar::CursorMoved{float(point.x()), float(point.y())}});
        } else if (event->type() == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                runtime_->enqueue(msg::FloatingToolbar{toolbar::DragEnded{}});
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

Runtime::Runtime(App app, QObject* parent)
    : QObject(parent), app_(std::move(app)), post_target_(std::make_shared<PostTarget>()) {
    post_target_->runtime = this;
    blocking_.setMaxThreadCount(64);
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
    workers_.waitForDone(2000);
    blocking_.waitForDone(2000);
}

void Runtime::attach_window(MainWindow* window) { window_ = window; }

void Runtime::post(Message message) {
    auto target = post_target_;
    std::lock_guard lock(target->mutex);
    if (!target->runtime) return;
    QMetaObject::invokeMethod(
        target->runtime,
        [target, m = std::move(message)]() mutable {
            if (target->runtime) target->runtime->enqueue(std::move(m));
        },
        Qt::QueuedConnection);
}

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
    std::visit(
        [this](auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, effect::Job>) {
                start_job(std::move(e));
            } else if constexpr (std::is_same_v<T, effect::Stream>) {
                static std::uint64_t counter = 0;
                start_stream("task-stream-" + std::to_string(++counter), std::move(e.run));
            } else if constexpr (std::is_same_v<T, effect::Deferred>) {
                // A later turn of the loop: after this batch's refresh.
                QTimer::singleShot(0, this, [this, m = std::move(e.message)]() mutable { enqueue(std::move(m)); });
            } else if constexpr (std::is_same_v<T, effect::Timer>) {
                QTimer::singleShot(std::max(0, e.milliseconds), this,
                                   [this, m = std::move(e.message)]() mutable { enqueue(std::move(m)); });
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
                const QImage image = window_->grab().toImage().convertToFormat(QImage::Format_RGBA8888);
                WindowScreenshot shot;
                shot.width = std::uint32_t(image.width());
                shot.height = std::uint32_t(image.height());
                shot.scale_factor = float(window_->devicePixelRatioF());
                shot.rgba.reserve(std::size_t(image.width()) * image.height() * 4);
                for (int y = 0; y < image.height(); ++y)
                    shot.rgba.append(reinterpret_cast<const char*>(image.constScanLine(y)),
                                     std::size_t(image.width()) * 4);
                post(msg::ScreenshotCaptured{std::move(shot)});
            } else if constexpr (std::is_same_v<T, effect::FileDialog>) {
                // Opened in a later turn so no dialog runs inside an update.
                QTimer::singleShot(0, this, [this, dialog = std::move(e)]() {
                    const QString filter = dialog_filter(dialog.filters);
                    const QString chosen = dialog.mode == effect::DialogMode::Save
                                               ? QFileDialog::getSaveFileName(
                                                     window_, {}, QString::fromStdString(dialog.default_name), filter)
                                               : QFileDialog::getOpenFileName(window_, {}, {}, filter);
                    std::optional<std::string> path;
                    if (!chosen.isEmpty()) path = chosen.toStdString();
                    enqueue(dialog_result_message(dialog, std::move(path)));
                });
            } else if constexpr (std::is_same_v<T, effect::DropZoneQuery>) {
                std::vector<DropZone> zones;
                if (drop_zone_finder_) zones = drop_zone_finder_(e.x, e.y);
                post(msg::BoardDropZonesFound{e.source_square, std::move(zones)});
            } else if constexpr (std::is_same_v<T, effect::Launch>) {
                const QString target = QString::fromStdString(e.target);
                const QUrl url = target.startsWith('/') ? QUrl::fromLocalFile(target) : QUrl(target);
                QDesktopServices::openUrl(url);
            } else if constexpr (std::is_same_v<T, effect::SaveJpeg>) {
                workers_.start([jpeg = std::move(e)]() {
                    QImage image(reinterpret_cast<const uchar*>(jpeg.rgba.data()), int(jpeg.width), int(jpeg.height),
                                 int(jpeg.width) * 4, QImage::Format_RGBA8888);
                    // A failed write is silent, as the user only loses the picture.
                    (void)image.convertToFormat(QImage::Format_RGB888)
                        .save(QString::fromStdString(jpeg.path), "JPEG", jpeg.quality);
                });
            }
        },
        effect);
}

void Runtime::start_job(effect::Job job) {
    auto target = post_target_;
    workers_.start([target, run = std::move(job.run)]() {
        Message result = run();
        std::lock_guard lock(target->mutex);
        if (!target->runtime) return;
        QMetaObject::invokeMethod(
            target->runtime,
            [target, m = std::move(result)]() mutable {
                if (target->runtime) target->runtime->enqueue(std::move(m));
            },
            Qt::QueuedConnection);
    });
}

void Runtime::start_stream(const std::string& identity, std::function<void(const MessageSender&)> body) {
    auto channel = make_channel<Message>(stream_channel_capacity);
    auto stop = std::make_shared<std::atomic<bool>>(false);
    RunningStream stream{stop, channel.sender, nullptr};
    auto target = post_target_;

    // The body sends into a bounded channel (a full channel makes it wait);
    // the forwarder hands each message to the GUI thread in order.
    auto receiver = std::make_shared<Receiver<Message>>(std::move(channel.receiver));
    blocking_.start([receiver, target, identity]() {
        while (auto message = receiver->receive()) {
            std::lock_guard lock(target->mutex);
            if (!target->runtime) return;
            QMetaObject::invokeMethod(
                target->runtime,
                [target, m = std::move(*message)]() mutable {
                    if (target->runtime) target->runtime->enqueue(std::move(m));
                },
                Qt::QueuedConnection);
        }
        std::lock_guard lock(target->mutex);
        if (!target->runtime) return;
        QMetaObject::invokeMethod(
            target->runtime,
            [target, identity]() {
                if (!target->runtime) return;
                target->runtime->tracker_.mark_finished(identity);
                target->runtime->streams_.erase(identity);
            },
            Qt::QueuedConnection);
    });
    blocking_.start([sender = channel.sender, body = std::move(body)]() {
        body(sender);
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
        streams_[subscription.identity] = RunningStream{std::make_shared<std::atomic<bool>>(false), {}, listener};
        break;
    }
    case SubscriptionKind::PuzzleDbDownload:
        start_stream(subscription.identity, [](const MessageSender& sender) { run_puzzle_db_download(sender); });
        break;
    case SubscriptionKind::EngineStream:
        start_stream(subscription.identity, [launch = subscription.launch](const MessageSender& sender) {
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
