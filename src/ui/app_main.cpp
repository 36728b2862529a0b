#include "ui/app_main.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/first_batch.h"
#include "effects/boot_reading.h"
#include "effects/system_environment.h"
#include "io/settings/data_folder.h"
#include "io/settings/data_folder_lock.h"
#include "io/settings/settings_file.h"
#include "io/settings/translation_file.h"
#include "io/text/text_file.h"
#include "settings/translations.h"
#include "ui/audio_output.h"
#include "ui/last_writes_wait.h"
#include "ui/main_window.h"
#include "ui/runtime.h"
#include "ui/styles.h"
#include "ui/symbol_fonts.h"
#include "ui/termination_signals.h"

namespace corvane::ui {

namespace {

// The built-in icon, used only when it decodes to a 32-bit image whose pixel
// count matches its size.
QIcon builtin_icon() {
    QImage image(QStringLiteral(":/icons/corvane.ico"));
    if (image.isNull()) return {};
    image = image.convertToFormat(QImage::Format_RGBA8888);
    if (image.sizeInBytes() % 4 != 0 || image.sizeInBytes() / 4 != qsizetype(image.width()) * image.height()) return {};
    return QIcon(QPixmap::fromImage(image));
}

// How long a start waits for the last program on the data folder to finish
// writing once its window has gone (a large explorer cache takes seconds).
constexpr std::chrono::seconds kWaitForLastWrites{30};

// The language settings.json names, read without the settings loader, which
// writes (a missing file, a copy of a rejected one) and asks the desktop's
// secret store: a start that has not claimed the data folder writes nothing.
Language settings_language() {
    const auto text = read_text_file(settings_file_path());
    if (!text) return Language::English;
    const ConfigReadResult read = config_from_json(*text);
    return read.config ? read.config->lang : Language::English;
}

// The user's language and its texts, for what a start says before it has the
// data folder.
struct StartTexts {
    Language language = settings_language();
    Translations translations = [this] {
        auto loaded = load_startup_translations(resource_path("translations"), language);
        return std::holds_alternative<Translations>(loaded) ? std::get<Translations>(std::move(loaded))
                                                            : Translations{};
    }();
    [[nodiscard]] std::string operator()(std::string_view key) const { return tr(translations, language, key); }
};

// Why this start cannot claim the data folder, in the user's language: another
// program is on it, still saving, or a lock file cannot be opened (which one,
// and what stands in its way).
std::string refusal_text(const StartTexts& text, const DataFolderLock& lock, const std::filesystem::path& folder) {
    if (lock.claim() == DataFolderClaim::InUse) return text("data_folder_in_use") + " " + folder.string();
    if (lock.claim() == DataFolderClaim::StillWriting) return text("data_folder_still_saving") + " " + folder.string();
    const BlockedLockFile& blocked = lock.blocked();
    std::string why;
    switch (blocked.problem) {
        case LockFileProblem::Folder: why = text("lock_file_is_folder"); break;
        case LockFileProblem::Link: why = text("lock_file_is_link"); break;
        case LockFileProblem::AnotherOwner: why = text("lock_file_of_another_user"); break;
        case LockFileProblem::System: why = blocked.reason; break;
    }
    return text("data_folder_lock_blocked") + " " + blocked.file.string() + " (" + why + ")";
}

// Says why this start stops; nothing is read that could be written, nothing is written.
int refuse_start(const std::function<void()>& make_application, const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    make_application();
    QMessageBox::warning(nullptr, QStringLiteral("Corvane"), QString::fromStdString(text));
    return 1;
}

// Does nothing: the write that went past the limit then fails with EFBIG.
// A handler rather than SIG_IGN, which programs started later would inherit.
void file_size_limit_reached(int) {}

}  // namespace

void set_up_process() {
    struct sigaction action {};
    action.sa_handler = file_size_limit_reached;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    (void)sigaction(SIGXFSZ, &action, nullptr);
}

QSize startup_window_size(const TessarollConfig& config, QSize available) {
    return fitted_window_size(config.window_width, config.window_height, available, minimum_window_size(false));
}

int app_main(int argc, char** argv, const std::function<void(QWidget& window)>& shown) {
    set_up_process();

    // The resources come with the program, wherever it was started from.
    const std::filesystem::path program = executable_folder();
    const auto resources = find_resource_folder(program);
    if (!resources) {
        std::fprintf(stderr, "Corvane cannot find its resources beside %s or in %s\n", program.c_str(),
                     (program.parent_path() / "share" / "corvane").c_str());
        return 1;
    }
    set_resource_folder(*resources);

    // Made once, early when the start has something to say before it reads its files.
    std::optional<QApplication> application;
    const auto make_application = [&] {
        if (application) return;
        application.emplace(argc, argv);
        use_fusion_style();  // before the first widget, which it would restyle
    };

    // Another program on the same data folder would undo this one's writes
    // (and this one its): one at a time, held until this process ends.
    (void)create_data_folder();
    const std::filesystem::path folder = data_folder_path().value_or(std::filesystem::path());
    DataFolderLock data_folder_lock(folder, std::chrono::milliseconds(0));
    if (data_folder_lock.claim() == DataFolderClaim::StillWriting) {
        const std::string waiting = StartTexts()("data_folder_waiting") + " " + folder.string();
        std::fprintf(stderr, "%s\n", waiting.c_str());
        make_application();
        (void)wait_for_last_writes(data_folder_lock, QString::fromStdString(waiting), kWaitForLastWrites);
    }
    if (const DataFolderClaim claim = data_folder_lock.claim();
        claim != DataFolderClaim::Claimed && claim != DataFolderClaim::NotLocked)
        return refuse_start(make_application, refusal_text(StartTexts(), data_folder_lock, folder));

    BootReading reading = read_boot_inputs();
    for (const std::string& line : reading.diagnostics.lines) std::fprintf(stderr, "%s\n", line.c_str());
    if (reading.failure) {
        std::fprintf(stderr, "%s\n", reading.failure->c_str());
        return 1;
    }
    const TessarollConfig& config = reading.inputs.settings;

    // Building the state only computes (replaying the opening table is most
    // of it), so it runs beside Qt's own start-up and the font look-ups.
    std::future<App> booted = std::async(std::launch::async, [&reading] { return App::boot(reading.inputs); });

    make_application();
    // The piece font's load result is not needed: a missing font only means
    // the font piece set draws nothing. Added before any text is measured:
    // adding a font empties Qt's font caches.
    (void)QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Alpha.ttf"));
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Sans Serif"));
    font.setPointSizeF(12.0);  // 16 logical pixels
    font.setPixelSize(16);
    QApplication::setFont(with_symbol_families(font, window_symbols()));

    App app = booted.get();
    app.environment = std::make_shared<SystemEnvironment>();
    const BoardTheme theme = app.settings_tab.board_theme;

    Runtime runtime(std::move(app), open_default_audio_output());
    MainWindow window(runtime);
    // The theme once, after the widgets are built and before they are shown:
    // a sheet present while they are built restyles each subtree again every
    // time it is put into its parent, and one set after the first render
    // restyles (and measures) the whole shown window again.
    (void)ThemeApplier().apply(theme);
    runtime.attach_window(&window);
    const TerminationSignals termination(runtime);
    window.setWindowIcon(builtin_icon());
    window.resize_fitted(config.window_width, config.window_height);
    window.show();
    if (shown) shown(window);
    runtime.start(first_batch(runtime.app()));
    const int status = application->exec();
    // A start from now on waits for the writes of the close path instead of refusing.
    data_folder_lock.window_closed();
    runtime.leave_explorer_cache_to_exit();
    return status;
}

}  // namespace corvane::ui
