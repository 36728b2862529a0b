// A start that finds the last program on its data folder still writing shows
// a window that says so while it waits, and the window goes when the writes
// end or the wait is over (and the start that gives up keeps no lock). flock locks belong to an open file, so a second
// lock in this process stands for the last program.

#include <gtest/gtest.h>

#include "ui/last_writes_wait.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <optional>

#include "support/qt_application.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;

const QString kText = QStringLiteral("Corvane waits until its last run has finished saving its files, then it starts.");

// The shown window that says `text`, if any.
bool says(const QString& text) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible() && box->text() == text) return true;
    }
    return false;
}

TEST(LastWritesWait, TheWindowSaysSoUntilTheWritesEnd) {
    testing::TempHome home;
    testing::qt_application();
    std::optional<DataFolderLock> last(std::in_place, home.home(), 0ms);
    ASSERT_EQ(last->claim(), DataFolderClaim::Claimed);
    last->window_closed();
    DataFolderLock start(home.home(), 0ms);
    ASSERT_EQ(start.claim(), DataFolderClaim::StillWriting);

    // The last program ends its writes once the window has said that this one waits.
    bool said_while_writing = false;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (last && says(kText)) {
            said_while_writing = true;
            last.reset();
        }
    });
    look.start();
    EXPECT_EQ(ui::wait_for_last_writes(start, kText, 60s), DataFolderClaim::Claimed);
    EXPECT_TRUE(said_while_writing);
    EXPECT_FALSE(says(kText)) << "the window stayed after the wait";
}

TEST(LastWritesWait, AWaitThatRunsOutEndsStillWritingWithoutTheWindow) {
    testing::TempHome home;
    testing::qt_application();
    DataFolderLock last(home.home(), 0ms);
    ASSERT_EQ(last.claim(), DataFolderClaim::Claimed);
    last.window_closed();
    DataFolderLock start(home.home(), 0ms);
    EXPECT_EQ(ui::wait_for_last_writes(start, kText, 200ms), DataFolderClaim::StillWriting);
    EXPECT_FALSE(says(kText));
    EXPECT_EQ(DataFolderLock(home.home(), 0ms).claim(), DataFolderClaim::StillWriting)
        << "the start that gave up still keeps the next one out";
}

}  // namespace
}  // namespace corvane
