/*
 * Two screens are driven through a Runtime and ScreenViews on a plain QWidget instead of the main
 * window. In the engine-integrity screen of a build with no download host, the repair button is
 * disabled, and a start message that arrives anyway ends with the translated error and the button
 * offered again. The update banner's download button is enabled only when the Linux link is an
 * https address. The first test renders through on_refreshed as the runtime updates, and the
 * second calls render directly for each case.
 */
#include <gtest/gtest.h>
#include "support/board_app.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "core/app.h"
#include "core/task.h"
#include "settings/translations.h"
#include "support/qt_application.h"
#include "ui/runtime.h"
#include "ui/screen_views.h"
#include "effects/system_environment.h"
#include "window/update_check.h"

namespace corvane {
namespace {

using testing::wait_until;

// Returns the first button in findChildren order that is visible within `root` and whose text
// starts with `prefix`, or nullptr.
QPushButton* button_starting(QWidget* root, const QString& prefix) {
    for (auto* button : root->findChildren<QPushButton*>())
        if (button->isVisibleTo(root) && button->text().startsWith(prefix)) return button;
    return nullptr;
}

TEST(EngineDownloadView, RepairWithoutAHostSaysSoAtOnceAndNamesTheOtherWays) {
    // The repair path tested here exists only when maker_host() is empty.
    if (!maker_host().empty()) GTEST_SKIP() << "this build names a download host";
    testing::BoardAppHome home;
    testing::qt_application();
    App app = testing::boot_state_app(std::make_shared<SystemEnvironment>());
    app.puzzle_db.puzzle_db_ready = true;
    ui::Runtime runtime(app);
    QWidget window;
    ui::ScreenViews screens(&window, runtime);
    // Each runtime refresh redraws the screens, so enqueued messages reach the widgets.
    runtime.on_refreshed = [&](const App& state) { screens.render(state); };
    window.show();
    runtime.start(Task::none());
    ASSERT_EQ(screens.shown(), Screen::EngineIntegrity);
    QWidget* root = screens.view(Screen::EngineIntegrity).widget();

    QPushButton* repair = button_starting(root, QString::fromUtf8("🔍"));
    ASSERT_NE(repair, nullptr);
    // Disabled in a build without the host; a start that still arrives says why.
    EXPECT_FALSE(repair->isEnabled());
    // The start is enqueued directly, since the disabled button cannot be clicked.
    runtime.enqueue(msg::EngineDownload{engine_download::Start{}});
    // The expected text is built from the English source translation, so it follows that string
    // rather than a copy of it.
    const QString expected = QString::fromUtf8("❌ ") +
                             QString::fromStdString(tr(testing::source_translations(), Language::English, "engine_download_no_host"));
    const auto error_shown = [&] {
        for (auto* label : root->findChildren<QLabel*>())
            if (label->isVisibleTo(root) && label->text() == expected) return true;
        return false;
    };
    EXPECT_TRUE(wait_until(error_shown)) << expected.toStdString();
    EXPECT_TRUE(expected.contains(QStringLiteral("Choose an engine file")));
    // A refused start must not leave the downloading flag set.
    EXPECT_FALSE(runtime.app().engine_download.engine_downloading);
    EXPECT_NE(button_starting(root, QString::fromUtf8("🔍")), nullptr) << "the button is offered again";
}

TEST(UpdateBannerView, OffersTheDownloadOnlyForAnHttpsLink) {
    testing::BoardAppHome home;
    testing::qt_application();
    App app = testing::boot_state_app();
    app.puzzle_db.puzzle_db_ready = true;
    // A found engine file and a ready database take the screens past setup, so the update info
    // decides the screen.
    app.settings_tab.applied.engine_path = "/usr/games/stockfish";
    app.engine.engine_file_found = true;
    ui::Runtime runtime(app);
    QWidget window;
    ui::ScreenViews screens(&window, runtime);
    window.show();
    struct Case {
        const char* link;
        bool enabled;
    };
    const Case cases[] = {{"https://example.org/corvane.tar.gz", true},
                          {"http://example.org/corvane.tar.gz", false},
                          {"file:///etc/passwd", false}};
    for (const auto& c : cases) {
        // The update info is rebuilt for every case. The mac link is https in all of them, so only
        // the Linux link varies.
        app.update_check.update_info = VersionInfo{"4.6.0", false, {}};
        app.update_check.update_info->downloads.linux_x64 = c.link;
        app.update_check.update_info->downloads.mac = "https://example.org/mac";
        screens.render(app);
        ASSERT_EQ(screens.shown(), Screen::UpdateBanner);
        QPushButton* download = button_starting(screens.view(Screen::UpdateBanner).widget(), "Download Update Now");
        ASSERT_NE(download, nullptr);
        EXPECT_EQ(download->isEnabled(), c.enabled) << c.link;
    }
}

}  // namespace
}  // namespace corvane
