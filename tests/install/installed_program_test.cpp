// `cmake --install` into a fresh prefix gives a program that runs wherever it
// is started from: it finds its resources from its own place, creates nothing
// in the folder it was started in, and comes with a desktop entry and icons.

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/files.h"
#include "support/temp_home.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

using testing::read_file;

struct ProgramRun {
    bool exited = false;
    int status = -1;
    std::string errors;
};

// Starts `program` in `folder` and asks it to close (SIGTERM, as a session
// ending does) until it does. The signal is ignored until the program installs
// its own handler, once its window is up; so exit status 0 means it started
// completely and closed in order, and a failed start shows as its own status.
ProgramRun start_and_close(const fs::path& program, const fs::path& folder, const fs::path& errors) {
    // Ignored before the fork, so the child never has a moment with the
    // default action (which would end it before it started).
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGTERM, &ignore, &previous);
    const pid_t child = fork();
    if (child != 0) sigaction(SIGTERM, &previous, nullptr);
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) _exit(120);
        if (!std::freopen(errors.c_str(), "w", stderr)) _exit(121);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(122);
    }
    ProgramRun run;
    for (int attempt = 0; attempt < 1200; ++attempt) {  // a minute at most
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            run.exited = WIFEXITED(status);
            run.status = run.exited ? WEXITSTATUS(status) : -1;
            run.errors = read_file(errors);
            return run;
        }
        ::kill(child, SIGTERM);
        ::poll(nullptr, 0, 50);
    }
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    run.errors = read_file(errors);
    return run;
}

TEST(InstalledProgram, RunsFromAnyFolderWithItsDesktopEntryAndIcons) {
    testing::TempHome home;
    const fs::path prefix = home.work() / "prefix";
    const std::string install = "cmake --install " + quoted(CORVANE_BINARY_DIR) + " --prefix " + quoted(prefix) +
                                " > " + quoted(home.work() / "install.log") + " 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << read_file(home.work() / "install.log");

    const std::string desktop = read_file(prefix / "share" / "applications" / "corvane.desktop");
    EXPECT_NE(desktop.find("Exec=corvane\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("Icon=corvane\n"), std::string::npos) << desktop;
    for (const char* size : {"16x16", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
        const fs::path icon = prefix / "share" / "icons" / "hicolor" / size / "apps" / "corvane.png";
        EXPECT_EQ(read_file(icon).substr(0, 8), "\x89PNG\r\n\x1a\n") << icon;
    }

    const fs::path empty = home.home().parent_path() / "elsewhere";
    fs::create_directories(empty);
    for (const fs::path& folder : {fs::path("/"), empty}) {
        // A fresh home for each start: the settings written at the orderly
        // close show that the program ran as a whole.
        const fs::path user = home.home().parent_path() / ("user" + std::to_string(folder == empty));
        fs::create_directories(user);
        setenv("HOME", user.c_str(), 1);
        const ProgramRun run =
            start_and_close(prefix / "bin" / "corvane", folder, home.home().parent_path() / "errors.txt");
        EXPECT_TRUE(run.exited) << folder << ": " << run.errors;
        EXPECT_EQ(run.status, 0) << folder << ": " << run.errors;
        EXPECT_TRUE(fs::is_regular_file(user / ".local" / "share" / "Corvane" / "settings.json")) << folder;
    }
    EXPECT_TRUE(fs::is_empty(empty)) << "nothing is created where the program was started";
}

}  // namespace
}  // namespace corvane
