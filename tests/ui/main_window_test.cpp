#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "core/app.h"
#include "core/screen.h"
#include "support/temp_home.h"
#include "ui/main_window.h"
#include "ui/runtime.h"

namespace corvane {
namespace {

// One QApplication for the whole test program.
QApplication& application() {
    static int argc = 1;
    static char name[] = "corvane-ui-tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// Processes events until `done` holds or the time runs out.
bool wait_until(const std::function<bool()>& done, int milliseconds = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

App booted_app() {
    App app;
    app.board = Position::start();
    app.history = {Position::start()};
    app.puzzle_board = Position::start();
    app.eval_history = {0.0f};
    return app;
}

TEST(MainWindow, OpensWithTheFixedTitleAndTheRequestedSizeAndOnlyClosesWhenTheProgramDecides) {
    testing::TempHome home;
    application();
    ui::Runtime runtime(booted_app());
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
    application();
    ui::Runtime runtime(booted_app());
    std::vector<std::string> log;
    runtime.on_refreshed = [&](const App& app) { log.push_back(app.game_search_text); };
    runtime.start(Task::deferred(msg::GameSearchChanged{"later"}));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "");  // the batch that issued it was drawn first
    ASSERT_TRUE(wait_until([&] { return log.back() == "later"; }));
}

TEST(Runtime, JobsRunOnWorkersAndTheirResultComesBackAsAMessage) {
    testing::TempHome home;
    application();
    ui::Runtime runtime(booted_app());
    std::string seen;
    runtime.on_refreshed = [&](const App& app) { seen = app.game_search_text; };
    runtime.start(Task::job("answer", [] { return Message{msg::GameSearchChanged{"from a worker"}}; }));
    ASSERT_TRUE(wait_until([&] { return seen == "from a worker"; }));
}

}  // namespace
}  // namespace corvane
