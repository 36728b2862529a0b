/*
 * Runs the app's message loop on the GUI thread. enqueue collects messages and schedules a single
 * queued drain, which feeds each message to App::update and performs the returned effects, then
 * refreshes the window once and reconciles subscriptions. Background work and subscription streams
 * run on the blocking pool. Each stream's body sends into a bounded channel, and a forwarder posts
 * the messages back through the shared PostTarget, which the destructor nulls under its mutex so
 * later posts are dropped. Streams are keyed by identity plus generation, so the end of an older
 * start never removes a newer stream under the same identity.
 */
#include "ui/runtime.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include "base/channel.h"
#include "effects/engine_stream.h"
#include "effects/puzzle_db_download_stream.h"
#include "effects/work.h"
#include "ui/main_window.h"

namespace corvane::ui {

namespace {

// Turns cursor moves and the left-button release anywhere in the program into
// toolbar drag messages while a toolbar drag runs.
class DragListener : public QObject {
public:
    // The listener is parented to the runtime, so it is deleted with the runtime if
    // stop_subscription has not removed it before. window_ may be null.
    DragListener(Runtime* runtime, QWidget* window) : QObject(runtime), runtime_(runtime), window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // With a window, the global cursor position is mapped into the window's coordinates,
            // whichever widget received the event; without one, the position is relative to the
            // receiving object.
            const QPointF point = window_ ? window_->mapFromGlobal(mouse->globalPosition()) : mouse->position();
            runtime_->enqueue(msg::ToolbarCursorMoved{float(point.x()), float(point.y())});
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Only a left-button release ends the drag; releases of other buttons pass through
            // unreported.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                runtime_->enqueue(msg::ToolbarDragEnded{});
        }
        // Returning false lets every event go on to its normal receiver, so the listener only
        // observes.
        return false;
    }

private:
    Runtime* runtime_;
    QWidget* window_;
};

}  // namespace

// The post target points back to this runtime for worker threads. The blocking pool allows 64
// threads because every stream holds two of them, its body and its forwarder, for as long as it
// lives. The file writer keeps one thread so writes run in the order asked.
Runtime::Runtime(App app, AudioSinkHandle audio, QObject* parent)
    : QObject(parent), app_(std::move(app)), audio_(std::move(audio)), post_target_(std::make_shared<PostTarget>()) {
    post_target_->runtime = this;
    blocking_.setMaxThreadCount(64);
    file_writer_.setMaxThreadCount(1);
}

Runtime::~Runtime() {
    {
        // Nulling under the mutex means a post_to that has passed its check finishes queuing
        // first, and every later post or queued call sees null and is dropped.
        std::lock_guard lock(post_target_->mutex);
        post_target_->runtime = nullptr;
    }
    // Each stream is told to stop and its channel is closed, so bodies end and forwarders drain
    // out.
    for (auto& [identity, stream] : streams_) {
        stream.stop->store(true);
        stream.sender.close();
    }
    streams_.clear();
    for (auto& [id, outbox] : outboxes_) outbox->close();
    outboxes_.clear();
    // Replies still waiting for the timed write go to the file now.
    if (explorer_writer_ && explorer_writer_->pending())
        write_file([writer = explorer_writer_]() { return write_explorer_cache_file(*writer).failure; }, false,
                   std::nullopt);
    file_writer_.waitForDone();  // a settings write in flight is finished, never cut
    // The worker and blocking pools get a bounded two-second wait each, unlike the file writer's
    // unbounded one.
    workers_.waitForDone(2000);
    blocking_.waitForDone(2000);
}

void Runtime::attach_window(MainWindow* window) { window_ = window; }

void Runtime::leave_explorer_cache_to_exit() {
    static auto* const kept = new std::vector<std::shared_ptr<const void>>();  // never freed: the process ends
    // The cache is moved into a heap holder and the member reset, so destroying App no longer
    // frees it.
    kept->push_back(std::make_shared<const ExplorerCache>(std::move(app_.explorer.explorer_cache)));
    app_.explorer.explorer_cache = {};
    if (explorer_writer_) kept->push_back(explorer_writer_);  // the exit's write still goes through it
}

void Runtime::post_to(const std::shared_ptr<PostTarget>& target, Message message) {
    std::lock_guard lock(target->mutex);
    // The lock is held across the call, so the destructor cannot null the pointer between this
    // check and the queuing.
    if (!target->runtime) return;
    QMetaObject::invokeMethod(
        target->runtime,
        [target, m = std::move(message)]() mutable {
            // The pointer is checked again when the call runs, as destruction may have begun after
            // queuing.
            if (target->runtime) target->runtime->enqueue(std::move(m));
        },
        Qt::QueuedConnection);
}

void Runtime::post(Message message) { post_to(post_target_, std::move(message)); }

void Runtime::enqueue(Message message) {
    queue_.push_back(std::move(message));
    // Any number of enqueues before the drain runs share one queued drain call.
    if (drain_scheduled_) return;
    drain_scheduled_ = true;
    QMetaObject::invokeMethod(this, &Runtime::drain, Qt::QueuedConnection);
}

void Runtime::start(Task first_batch) {
    // Subscriptions start before the first effects run, so their streams exist already, and one
    // refresh follows both.
    update_subscriptions();
    perform(std::move(first_batch));
    refresh();
}

void Runtime::drain() {
    // The flag is cleared first. Messages queued by effects during this loop are handled in this
    // same pass, and the extra drain they schedule finds an empty queue and only refreshes again.
    drain_scheduled_ = false;
    while (!queue_.empty()) {
        Message message = std::move(queue_.front());
        queue_.pop_front();
        perform(app_.update(std::move(message)));
    }
    // One refresh for the whole batch; subscriptions are then reconciled against the final state.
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
    // std::visit dispatches to the perform_one overload for the effect's alternative.
    std::visit([this](auto& e) { perform_one(e); }, effect);
}

void Runtime::perform_one(effect::Background& background) { start_work(std::move(background.work)); }

void Runtime::perform_one(effect::CancelWork& cancel) {
    // Stopping closes the work's channel too, so a late answer never arrives.
    if (const auto slot = slots_.find(cancel.slot); slot != slots_.end()) {
        // stop_subscription also erases the stream's entry, and the slot entry goes with it.
        stop_subscription(slot->second);
        slots_.erase(slot);
    }
}

void Runtime::perform_one(effect::Deferred& deferred) {
    // A later turn of the loop: after this batch's refresh.
    QTimer::singleShot(0, this, [this, m = std::move(deferred.message)]() mutable { enqueue(std::move(m)); });
}

void Runtime::perform_one(effect::Timer& timer) {
    // A negative delay is clamped to zero, which fires on a later turn of the loop.
    QTimer::singleShot(std::max(0, timer.milliseconds), this,
                       [this, m = std::move(timer.message)]() mutable { enqueue(std::move(m)); });
}

void Runtime::start_work(Work work) {
    // The generation counts every start, and it makes the identity unique: the third start is
    // "work-3".
    const std::uint64_t generation = ++next_task_stream_;
    const std::string identity = "work-" + std::to_string(generation);
    const std::string slot = work_slot(work);
    // Work with an empty slot is never superseded or cancelled by slot.
    if (!slot.empty()) {
        // A newer search supersedes the older one: ask it to stop.
        if (auto old = slots_.find(slot); old != slots_.end())
            if (auto running = streams_.find(old->second); running != streams_.end()) running->second.stop->store(true);
        // The slot now names the newest work, so CancelWork reaches only that one. The stopped one
        // stays in streams_ until its forwarder reports its end.
        slots_[slot] = identity;
    }
    start_stream(identity, generation,
                 [work = std::move(work)](const MessageSender& out, const std::atomic<bool>& stop) {
                     run_work(work, out, stop);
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
    // The forwarder: receive yields nothing once the channel is closed and drained, and then the
    // stream's end is queued to the GUI thread.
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
    // The body runs on a second pool thread and sees the same stop flag that the runtime sets.
    blocking_.start([sender = channel.sender, stop, body = std::move(body)]() {
        body(sender, *stop);
        sender.close();  // the forwarder delivers what is left, then ends
    });
    // This replaces any earlier entry under the same identity; that entry's end notice is then
    // ignored by the generation check.
    streams_[identity] = std::move(stream);
}

void Runtime::update_subscriptions() {
    // The tracker compares the subscriptions wanted by the current state with those running and
    // returns what to stop and start; stops are applied first.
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
        // A filter on qApp sees events for every object in the program. The entry has a default
        // sender and records the filter, so stop_subscription can remove it.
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
        // deleteLater defers deletion to the event loop, since this may run while the filter is
        // inside its own eventFilter call.
        it->second.filter->deleteLater();
    }
    streams_.erase(it);
}

}  // namespace corvane::ui
