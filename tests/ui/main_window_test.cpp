#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QTimer>

#include "core/app.h"
#include "support/board_app.h"
#include "support/qt_application.h"
#include "support/temp_home.h"
#include "ui/main_window.h"
#include "ui/runtime.h"
#include "views/screen.h"

namespace corvane {
namespace {

using testing::wait_until;

using testing::boot_state_app;

TEST(MainWindow, OpensWithTheFixedTitleAndTheRequestedSizeAndOnlyClosesWhenTheProgramDecides) {
    testing::TempHome home;
    testing::qt_application();
    ui::Runtime runtime(boot_state_app());
    ui::MainWindow window(runtime);
    runtime.attach_window(&window);
    window.resize(1010, 680);
    window.show();
    runtime.start(Task::none());
    EXPECT_EQ(window.windowTitle().toStdString(), "Corvane v4.5.0");
    EXPECT_EQ(window.width(), 1010);
    EXPECT_EQ(window.height(), 680);

    // The close button only raises a request; with the engine off the
    // program asks for the maximised state, saves and closes.
    window.close();
    ASSERT_TRUE(wait_until([&] { return !window.isVisible(); }));
}

TEST(Runtime, ADeferredMessageIsHandledInALaterTurnAfterARefresh) {
    testing::TempHome home;
    testing::qt_application();
    ui::Runtime runtime(boot_state_app());
    std::vector<std::string> log;
    runtime.on_refreshed = [&](const App& app) { log.push_back(app.game_search_text); };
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
    runtime.on_refreshed = [&](const App& app) { answered = app.update_banner_dismissed; };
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
