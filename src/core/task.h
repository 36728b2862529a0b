#pragma once
// What an update asks the runtime to do, as data. Handlers return a Task;
// only the Qt runtime performs it, and tests inspect it or run its jobs
// synchronously. Results come back as new messages.

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/message.h"

namespace corvane {

// Where a stream job sends its messages; a send waits while the runtime's
// channel (capacity 100) is full and fails once the stream was dropped.
using MessageSender = Sender<Message>;

namespace effect {

// A one-shot job on a worker thread; its single result becomes one message.
struct Job {
    std::string name;
    std::function<Message()> run;
};

// A job that sends several messages, the last one final.
struct Stream {
    std::string name;
    std::function<void(const MessageSender&)> run;
};

// A payload-free follow-up message handled in a later turn of the loop.
struct Deferred {
    Message message;
};

enum class WindowActionKind { Close, Resize, QueryMaximized, SetMaximized, QueryWindowId };
struct WindowAction {
    WindowActionKind kind = WindowActionKind::Close;
    float width = 0;
    float height = 0;
    bool maximized = false;
};

struct ClipboardWrite {
    std::string text;
};

// Captures the main window; the capture comes back as ScreenshotCaptured.
struct Screenshot {};

// What a file dialog is for decides the message its answer becomes.
enum class DialogPurpose {
    OpenPgnFile,      // PgnFileChosen
    SaveScreenshot,   // ScreenshotPathChosen (carries the screenshot)
    ExportPdf,        // ExportPdfPathChosen
    ExportPgn,        // ExportPgnPathChosen
    PickEngineFile,   // EngineFilePicked
    PickPgnDatabase,  // PgnDatabasePicked
    SaveGame,         // SaveGamePathChosen
    AppendGame,       // AppendGamePathChosen
    PickBookFile,     // BookFilePicked
};
enum class DialogMode { Open, Save };
struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;
};
struct FileDialog {
    DialogPurpose purpose = DialogPurpose::OpenPgnFile;
    DialogMode mode = DialogMode::Open;
    std::vector<FileFilter> filters;
    std::string default_name;
    std::optional<WindowScreenshot> screenshot;
};

// Asks the widget tree which drop zones lie under a point; answered by
// BoardDropZonesFound.
struct DropZoneQuery {
    std::uint8_t source_square = 0;
    float x = 0;
    float y = 0;
};

// Hands a URL or a chosen path to the desktop's launcher without waiting.
struct Launch {
    std::string target;
};

// Writes an RGBA image as a baseline JPEG; failures are silent.
struct SaveJpeg {
    std::string path;
    std::string rgba;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int quality = 75;
};

// Starts a timer; when it fires the message is handled (a pause that never
// blocks the GUI thread).
struct Timer {
    int milliseconds = 0;
    Message message;
};

}  // namespace effect

using Effect = std::variant<effect::Job, effect::Stream, effect::Deferred, effect::WindowAction, effect::ClipboardWrite,
                            effect::Screenshot, effect::FileDialog, effect::DropZoneQuery, effect::Launch,
                            effect::SaveJpeg, effect::Timer>;

struct Task {
    std::vector<Effect> effects;

    [[nodiscard]] static Task none() { return {}; }
    [[nodiscard]] static Task of(Effect effect) {
        Task task;
        task.effects.push_back(std::move(effect));
        return task;
    }
    [[nodiscard]] static Task batch(std::vector<Task> tasks);
    [[nodiscard]] static Task job(std::string name, std::function<Message()> run) {
        return of(effect::Job{std::move(name), std::move(run)});
    }
    [[nodiscard]] static Task deferred(Message message) { return of(effect::Deferred{std::move(message)}); }
    [[nodiscard]] static Task window(effect::WindowAction action) { return of(action); }

    [[nodiscard]] bool empty() const { return effects.empty(); }

    Task& then(Task other) {
        for (auto& e : other.effects) effects.push_back(std::move(e));
        return *this;
    }
};

// The message a file dialog's answer becomes.
[[nodiscard]] Message dialog_result_message(const effect::FileDialog& dialog, std::optional<std::string> path);

}  // namespace corvane
