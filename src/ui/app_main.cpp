#include "ui/app_main.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <filesystem>

#include "core/boot_inputs.h"
#include "core/first_batch.h"
#include "settings/data_folder.h"
#include "settings/translations.h"
#include "ui/audio_output.h"
#include "ui/main_window.h"
#include "ui/runtime.h"
#include "ui/termination_signals.h"
#include "update/system_environment.h"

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

}  // namespace

QSize startup_window_size(const TessarollConfig& config, QSize available) {
    return fitted_window_size(config.window_width, config.window_height, available, minimum_window_size(false));
}

int app_main(int argc, char** argv) {
    // The resources come with the program, wherever it was started from.
    const std::filesystem::path program = executable_folder();
    const auto resources = find_resource_folder(program);
    if (!resources) {
        std::fprintf(stderr, "Corvane cannot find its resources beside %s or in %s\n", program.c_str(),
                     (program.parent_path() / "share" / "corvane").c_str());
        return 1;
    }
    set_resource_folder(*resources);

    BootReading reading = read_boot_inputs();
    for (const std::string& line : reading.diagnostics.lines) std::fprintf(stderr, "%s\n", line.c_str());
    if (reading.failure) {
        std::fprintf(stderr, "%s\n", reading.failure->c_str());
        return 1;
    }
    const TessarollConfig& config = reading.inputs.settings;

    QApplication application(argc, argv);
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Sans Serif"));
    font.setPointSizeF(12.0);  // 16 logical pixels
    font.setPixelSize(16);
    QApplication::setFont(font);

    App app = App::boot(reading.inputs);
    app.environment = std::make_shared<SystemEnvironment>();

    Runtime runtime(std::move(app), open_default_audio_output());
    MainWindow window(runtime);
    runtime.attach_window(&window);
    const TerminationSignals termination(runtime);
    window.setWindowIcon(builtin_icon());
    window.resize_fitted(config.window_width, config.window_height);
    window.show();

    // The piece font's load result is not needed: a missing font only means
    // the font piece set draws nothing.
    (void)QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Alpha.ttf"));
    runtime.start(first_batch(runtime.app()));
    return application.exec();
}

}  // namespace corvane::ui
