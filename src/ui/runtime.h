#pragma once
// Runs the application: one message at a time on the GUI thread, views
// refreshed once after the queue is drained, jobs on a thread pool, streams
// kept alive by subscription identity, effects performed as Qt calls.

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "core/app.h"
#include "core/subscription.h"
#include "core/task.h"
#include "engine/engine_outbox.h"
#include "io/openings/explorer_cache_file.h"

class QWidget;

namespace corvane::ui {

class MainWindow;

// The window as the screenshot effect captures it: its pixels, and where the
// shown board (squares and coordinates) lies among them.
[[nodiscard]] WindowScreenshot capture_window(QWidget& window);

class Runtime : public QObject {
    Q_OBJECT
public:
    // `audio` plays the sound effects; none plays nothing.
    explicit Runtime(App app, AudioSinkHandle audio = nullptr, QObject* parent = nullptr);
    ~Runtime() override;

    // The window whose actions, screenshots and views this runtime drives.
    void attach_window(MainWindow* window);

    // Thread-safe: the message is handled on the GUI thread in a later turn.
    void post(Message message);
    // GUI thread only: queue the message and drain the queue soon.
    void enqueue(Message message);

    // The process ends after this runtime: the explorer cache and its file's
    // bytes (tens of MB in many small pieces) stay reachable until the exit
    // instead of being freed piece by piece on the way out.
    void leave_explorer_cache_to_exit();

    // Starts the first batch of work and the first subscriptions.
    void start(Task first_batch);

    [[nodiscard]] const App& app() const { return app_; }
    [[nodiscard]] std::size_t running_streams() const { return streams_.size(); }

    // megadatabase.json is written at most this often (and at exit): a burst
    // of replies, or a walk of the masters book, costs one write.
    static constexpr int explorer_write_interval_ms = 3000;

    // Answers the setup page's drop-zone queries with zone identifiers,
    // innermost first; the setup page registers itself.
    using SetupDropZoneFinder = std::function<std::vector<std::string>(float x, float y)>;
    void set_setup_drop_zone_finder(SetupDropZoneFinder finder) { setup_drop_zone_finder_ = std::move(finder); }

    // Called after every drained batch (tests hook in here).
    std::function<void(const App&)> on_refreshed;

    // Called with every effect before it is performed (tests hook in here).
    std::function<void(const Effect&)> on_effect;

private:
    // Lets workers post safely even while the runtime is being destroyed.
    struct PostTarget {
        std::mutex mutex;
        Runtime* runtime = nullptr;
    };
    static void post_to(const std::shared_ptr<PostTarget>& target, Message message);

    struct RunningStream {
        std::shared_ptr<std::atomic<bool>> stop;
        MessageSender sender;
        QObject* filter = nullptr;  // the toolbar drag listener's event filter
        std::uint64_t generation = 0;
    };

    void drain();
    void perform(Task task);
    void perform_effect(Effect& effect);

    // One performer per family of effects, each family in a file of its own.
    // Background work and timers (runtime.cpp).
    void perform_one(effect::Background& background);
    void perform_one(effect::CancelWork& cancel);
    void perform_one(effect::Deferred& deferred);
    void perform_one(effect::Timer& timer);
    void start_work(Work work);
    // Writes on the file-writer thread (runtime_files.cpp).
    void perform_one(effect::WriteSettings& write);
    void perform_one(effect::SaveToolbarGeometry& save);
    void perform_one(effect::ExportPuzzles& request);
    void perform_one(effect::WriteGamePgn& write);
    void perform_one(effect::SavePlayerIds& save);
    void perform_one(effect::RemoveTemporaryLeftovers& remove);
    void perform_one(effect::SaveJpeg& save);
    // Runs `write` on the file-writer thread; its failure, or else `written`
    // (what the window learns of a success), comes back as a message.
    void write_file(std::function<std::optional<msg::FileWriteFailed>()> write, bool close_after,
                    std::optional<msg::FileWritten> written);
    // The explorer cache file (runtime_explorer_cache.cpp).
    void perform_one(effect::WriteExplorerCache& write);
    void perform_one(effect::LoadExplorerCache& load);
    ExplorerCacheWriter& explorer_writer();
    void schedule_explorer_write();
    // The engine's commands (runtime_engine.cpp).
    void perform_one(effect::SendToEngine& send);
    // The window, its screenshot and dialogs (runtime_window.cpp).
    void perform_one(effect::WindowAction& action);
    void perform_one(effect::Screenshot& screenshot);
    void perform_one(effect::FileDialog& request);
    void perform_one(effect::SetupDropZoneQuery& query);
    // Sounds, the clipboard, the launcher and standard output (runtime_desktop.cpp).
    void perform_one(effect::PlaySound& sound);
    void perform_one(effect::ClipboardWrite& write);
    void perform_one(effect::Launch& launch);
    void perform_one(effect::PrintLine& line);
    void start_stream(const std::string& identity, std::uint64_t generation,
                      std::function<void(const MessageSender&, const std::atomic<bool>&)> body);
    void update_subscriptions();
    void start_subscription(const Subscription& subscription);
    void stop_subscription(const std::string& identity);
    void refresh();

    App app_;
    MainWindow* window_ = nullptr;
    std::deque<Message> queue_;
    bool drain_scheduled_ = false;
    QThreadPool workers_;
    QThreadPool blocking_;
    std::shared_ptr<ExplorerCacheWriter> explorer_writer_;  // megadatabase.json's one reader and writer
    bool explorer_write_scheduled_ = false;
    QThreadPool file_writer_;  // one thread: writes reach the disk in the order asked
    SubscriptionTracker tracker_;
    std::map<std::string, RunningStream> streams_;
    std::map<std::string, std::string> slots_;                          // work slot -> identity of the work in it
    std::map<std::uintptr_t, std::shared_ptr<EngineOutbox>> outboxes_;  // by engine queue
    AudioSinkHandle audio_;
    std::uint64_t next_task_stream_ = 0;
    SetupDropZoneFinder setup_drop_zone_finder_;
    std::shared_ptr<PostTarget> post_target_;
    std::string dialog_folder_;  // the folder of the last file chosen in a dialog; empty: the home folder
};

}  // namespace corvane::ui
