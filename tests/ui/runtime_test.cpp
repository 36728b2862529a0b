// The runtime performs what the update step asked for: engine commands through
// the serial outbox, settings writes and their failures.

#include <gtest/gtest.h>

#include <QLabel>

#include <filesystem>

#include "base/channel.h"
#include "core/app.h"
#include "core/task.h"
#include "settings/settings_file.h"
#include "support/board_app.h"
#include "support/qt_application.h"
#include "support/temp_home.h"
#include "ui/main_window.h"
#include "ui/runtime.h"

namespace corvane {
namespace {

using testing::boot_state_app;
using testing::wait_until;

Task send(const EngineSender& sender, std::initializer_list<const char*> commands) {
    Task task;
    for (const char* command : commands) task.then(Task::of(effect::SendToEngine{sender, command}));
    return task;
}

TEST(Runtime, EngineCommandsArriveInOrderAndAnExitThatFindsTheEngineGoneStillCloses) {
    testing::TempHome home;
    testing::qt_application();
    ui::Runtime runtime(boot_state_app());
    std::vector<Effect> performed;
    runtime.on_effect = [&](const Effect& effect) { performed.push_back(effect); };
    auto queue = make_channel<EngineCommand>(1);

    runtime.start(send(queue.sender, {"fen a", "STOP", "fen b"}));
    // The queue holds one command: the rest wait in the outbox, never here.
    std::vector<EngineCommand> got;
    EXPECT_TRUE(wait_until([&] {
        while (auto command = queue.receiver.try_receive()) got.push_back(*command);
        return got.size() >= 3;
    }));
    EXPECT_EQ(got, (std::vector<EngineCommand>{"fen a", "STOP", "fen b"}));

    // The engine stream ends; the EXIT sent afterwards comes back as the
    // engine having stopped while closing, which saves and closes the window.
    queue.receiver.close();
    runtime.start(send(queue.sender, {"EXIT"}));
    EXPECT_TRUE(wait_until([&] {
        for (const Effect& effect : performed)
            if (const auto* write = std::get_if<effect::WriteSettings>(&effect); write && write->close_after)
                return true;
        return false;
    }));
}

TEST(Runtime, ASettingsWriteThatFailsIsShownInTheWindowNotDropped) {
    testing::TempHome home;
    testing::qt_application();
    std::filesystem::create_directories(settings_file_path());  // there, but not a readable file
    ui::Runtime runtime(boot_state_app());
    ui::MainWindow window(runtime);
    runtime.attach_window(&window);
    window.show();
    auto* notice = window.findChild<QLabel*>(QStringLiteral("notice"));
    ASSERT_NE(notice, nullptr);
    runtime.start(Task::none());
    EXPECT_FALSE(notice->isVisible());

    SettingsChange change;
    change.maximized = true;
    runtime.start(Task::of(effect::WriteSettings{change}));
    const QString path = QString::fromStdString(settings_file_path().string());
    EXPECT_TRUE(wait_until([&] { return notice->isVisible() && notice->text().contains(path); }));
    EXPECT_TRUE(std::filesystem::is_directory(settings_file_path()));
}

}  // namespace
}  // namespace corvane
