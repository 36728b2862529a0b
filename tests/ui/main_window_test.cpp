#include <gtest/gtest.h>
#include "support/board_app.h"

#include <QFontDatabase>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/app.h"
#include "core/task.h"
#include "io/settings/secret_store.h"
#include "io/settings/settings_file.h"
#include "support/no_secret_store.h"
#include "support/qt_application.h"
#include "support/shown_window.h"
#include "support/temp_home.h"
#include "ui/app_main.h"
#include "ui/main_window.h"
#include "ui/runtime.h"
#include "ui/termination_signals.h"
#include "views/screen.h"

namespace corvane {
namespace {

using testing::wait_until;

using testing::boot_state_app;

using testing::NoSecretStore;

// The size the window opens at, from the window size saved in settings.json:
// never beyond the screen's free area (a huge size left a window that never
// drew; a minimum larger than the screen, at scale 2, put Search off-screen),
// never below the window's minimum where the screen allows it.
TEST(StartupWindowSize, TheSavedSizeFittedToTheScreenAndTheMinimum) {
    testing::TempHome home;
    NoSecretStore secrets;
    const QSize minimum = ui::minimum_window_size(false);
    const QSize screen(1920, 1050);
    const struct {
        const char* rule;
        float width, height;
        QSize available;
        QSize expected;
    } cases[] = {
        {"the default size", 1010, 680, screen, {1010, 680}},
        {"larger than any screen", 1e30f, 1e30f, screen, screen},
        {"forty thousand", 40000, 20000, screen, screen},
        {"too wide only", 20000, 700, screen, {1920, 700}},
        {"a fraction of a pixel", 1010.75f, 680.5f, screen, {1010, 680}},
        {"smaller than the minimum", 300, 200, screen, minimum},
        {"negative", -5, 0, screen, minimum},
        {"a screen lower than the minimum: the screen wins", 1010, 680, {1024, 560}, {1010, 560}},
        {"a screen smaller than the minimum both ways", 1010, 680, {700, 500}, {700, 500}},
    };
    for (const auto& c : cases) {
        TessarollConfig saved = TessarollConfig::load(secrets);
        saved.window_width = c.width;
        saved.window_height = c.height;
        ASSERT_FALSE(write_settings_file(saved, secrets)) << c.rule;
        const TessarollConfig loaded = TessarollConfig::load(secrets);
        EXPECT_EQ(ui::startup_window_size(loaded, c.available), c.expected)
            << c.rule << ": " << ui::startup_window_size(loaded, c.available).width() << "x"
            << ui::startup_window_size(loaded, c.available).height();
    }
    // No settings file: the default size.
    std::filesystem::remove(settings_file_path());
    EXPECT_EQ(ui::startup_window_size(TessarollConfig::load(secrets), screen), QSize(1010, 680));
}

TEST(MainWindow, HasTheFixedTitleAndOnlyClosesWhenTheProgramDecides) {
    testing::TempHome home;
    testing::qt_application();
    testing::ShownWindow shown(boot_state_app(), QSize(1010, 680));
    ui::MainWindow& window = shown.window();
    EXPECT_EQ(window.windowTitle().toStdString(), "Corvane v4.5.0");

    // The close button only raises a request; with the engine off the
    // program asks for the maximised state, saves and closes.
    window.close();
    ASSERT_TRUE(wait_until([&] { return !window.isVisible(); }));
}

// SIGTERM and SIGINT take the close button's way out: the window state is
// saved and the window closes (no engine runs, so nothing waits for one).
TEST(TerminationSignals, ASignalClosesTheWindowThroughTheCloseRequest) {
    for (const int signal_number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal_number);
        testing::TempHome home;
        testing::qt_application();
        App app = boot_state_app();
        app.settings_tab.window_width = 1010;
        app.settings_tab.window_height = 680;
        testing::ShownWindow shown(std::move(app), QSize(900, 640));
        ui::Runtime& runtime = shown.runtime();
        ui::MainWindow& window = shown.window();
        const ui::TerminationSignals termination(runtime);
        ASSERT_TRUE(termination.installed());
        ASSERT_TRUE(wait_until([&] { return runtime.app().settings_tab.window_width == 900.0f; }));

        ASSERT_EQ(std::raise(signal_number), 0);  // the process goes on: the handler took it
        ASSERT_TRUE(wait_until([&] { return !window.isVisible(); }));
        NoSecretStore secrets;
        const TessarollConfig saved = TessarollConfig::load(secrets);
        EXPECT_EQ(saved.window_width, 900.0f);
        EXPECT_EQ(saved.window_height, 640.0f);
    }
}

// Escape closes the setup page and the player report, whether the focus is
// in the page or on the window; Enter in a report ID field starts the report.
TEST(MainWindow, EscapeClosesAPageAndEnterSubmitsTheReportForm) {
    const testing::BoardAppHome home;
    testing::qt_application();
    for (const bool setup : {true, false}) {
        for (const bool focus_inside : {true, false}) {
            SCOPED_TRACE(std::string(setup ? "setup page" : "report") + (focus_inside ? ", focus inside" : ""));
            App app = testing::ready_board_app(home);
            (setup ? app.setup_page_open : app.report.report_open) = true;
            ui::Runtime runtime(std::move(app));
            ui::MainWindow window(runtime);
            runtime.attach_window(&window);
            window.resize(1010, 680);
            window.show();
            QApplication::setActiveWindow(&window);
            runtime.start(Task::none());
            const Screen page = setup ? Screen::SetupPage : Screen::PlayerReport;
            ASSERT_EQ(choose_screen(runtime.app()), page);
            for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();

            QWidget* target = &window;
            if (focus_inside) {
                const QString name = setup ? QStringLiteral("setup_page") : QStringLiteral("report_dashboard");
                auto* root = window.findChild<QWidget*>(name);
                ASSERT_TRUE(root && root->isVisible());
                auto* field = root->findChild<QLineEdit*>();
                if (field) target = field;
            }
            target->setFocus();
            if (!setup && focus_inside) {
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(target, &enter);
                EXPECT_TRUE(wait_until([&] { return !runtime.app().report.report_status.empty(); }))
                    << "Enter analyses";
            }
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &escape);
            EXPECT_TRUE(wait_until([&] { return choose_screen(runtime.app()) == Screen::MainLayout; }));
        }
    }
}

TEST(Runtime, ADeferredMessageIsHandledInALaterTurnAfterARefresh) {
    testing::TempHome home;
    testing::qt_application();
    ui::Runtime runtime(boot_state_app());
    std::vector<std::string> log;
    runtime.on_refreshed = [&](const App& app) { log.push_back(app.library.game_search_text); };
    runtime.start(Task::deferred(msg::GameSearchChanged{"later"}));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "");  // the batch that issued it was drawn first
    ASSERT_TRUE(wait_until([&] { return log.back() == "later"; }));
}

TEST(Runtime, BackgroundWorkRunsOnAWorkerAndItsResultComesBackAsAMessage) {
    testing::TempHome home;
    testing::qt_application();
    ui::Runtime runtime(boot_state_app());
    bool answered = false;
    runtime.on_refreshed = [&](const App& app) { answered = app.update_check.update_banner_dismissed; };
    // No host: the check answers "nothing newer", which dismisses the banner.
    runtime.start(Task::work(work::CheckForUpdate{""}));
    ASSERT_TRUE(wait_until([&] { return answered; }));
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST(BuiltInResources, TheIconIsA32PixelImageAndThePieceFontIsChessAlpha) {
    testing::qt_application();
    const QImage icon(QStringLiteral(":/icons/corvane.ico"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), 32);
    EXPECT_EQ(icon.height(), 32);
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Alpha.ttf"));
    ASSERT_GE(id, 0);
    EXPECT_TRUE(QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Chess Alpha")));
}

}  // namespace
}  // namespace corvane
