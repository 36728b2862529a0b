// The runtime's explorer-cache effects: megadatabase.json has one reader and
// writer, which reads the file in the background after the window opens and
// writes the replies that wait in it at most every few seconds.

#include <QTimer>

#include "base/channel.h"
#include "effects/work.h"
#include "io/openings/explorer_cache_file.h"
#include "ui/runtime.h"

namespace corvane::ui {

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
        // A success clears what an earlier failed write said; a failure that
        // goes on leaves it standing and is not said again.
        file_writer_.start([target = post_target_, writer = explorer_writer_] {
            ExplorerCacheWrite write = write_explorer_cache_file(*writer);
            if (!write.failure)
                post_to(target, msg::FileWritten{explorer_cache_path().string(), false});
            else if (!write.said_before)
                post_to(target, std::move(*write.failure));
        });
    });
}

void Runtime::perform_one(effect::WriteExplorerCache& write) {
    // The reply waits in the file's one writer until the next timed write,
    // which writes all that waits then.
    explorer_writer().add(std::move(write.fen), std::move(write.reply));
    schedule_explorer_write();
}

void Runtime::perform_one(effect::LoadExplorerCache&) {
    const std::uint64_t generation = ++next_task_stream_;
    (void)explorer_writer();
    start_stream("work-" + std::to_string(generation), generation,
                 [writer = explorer_writer_](const MessageSender& out, const std::atomic<bool>& stop) {
                     if (auto loaded = load_explorer_cache_file(*writer, stop)) (void)out.send(std::move(*loaded));
                 });
}

}  // namespace corvane::ui
