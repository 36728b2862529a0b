// File dialogs open in the user's home folder, then where the last file was
// chosen; never in the folder the program was started from.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/app.h"
#include "support/qt_application.h"
#include "support/temp_home.h"
#include "ui/runtime.h"

namespace corvane {
namespace {

// Waits for the next file dialog, notes the folder it opened in, and chooses
// `file` in it (or cancels when `file` is empty).
std::string answer_next_dialog(ui::Runtime& runtime, Message opener, const std::string& file) {
    std::string opened_in;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !opened_in.empty()) return;
        opened_in = QDir(dialog->directory()).canonicalPath().toStdString();
        if (file.empty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(QString::fromStdString(file));
        static_cast<QDialog*>(dialog)->accept();  // the file dialog checks the choice
    });
    poll.start(10);
    runtime.enqueue(std::move(opener));
    EXPECT_TRUE(testing::wait_until([&] { return !opened_in.empty() && !QApplication::activeModalWidget(); }, 10000));
    return opened_in;
}

TEST(FileDialogs, OpenAtHomeThenInTheFolderOfTheLastChoice) {
    testing::TempHome home;
    testing::qt_application();
    const std::filesystem::path engines = home.home() / "engines";
    std::filesystem::create_directories(engines);
    const std::string engine = (engines / "sf").string();
    std::ofstream(engine) << "#!/bin/sh\n";
    ui::Runtime runtime(testing::boot_state_app());
    runtime.start(Task::none());

    const auto canonical = [](const std::filesystem::path& p) { return std::filesystem::canonical(p).string(); };
    EXPECT_EQ(answer_next_dialog(runtime, msg::Settings{settings_msg::PickEngineFile{}}, engine),
              canonical(home.home()))
        << "not the working folder " << canonical(home.work());
    ASSERT_TRUE(testing::wait_until([&] { return runtime.app().settings_tab.engine_path == engine; }));

    EXPECT_EQ(answer_next_dialog(runtime, msg::Settings{settings_msg::PickPgnDatabase{}}, ""), canonical(engines));
}

}  // namespace
}  // namespace corvane
