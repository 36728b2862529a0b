// The program itself, started as a launcher starts it, where its files cannot
// be written: under a file-size limit (`ulimit -f`) a write past it fails as
// on a full disk and the program goes on; a data-folder lock file that cannot
// be opened stops the start with a message naming it; a start that finds the
// last program still writing says that it waits. And the runtime's explorer
// cache writes on a full disk, in a process set up as the program sets up its
// own: a failure is said, stays said while writes fail, and goes once one works.
//
// Each run is a forked child: the limit, a mount, the signal set-up and Qt
// stay in it.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/task.h"
#include "io/openings/explorer_cache_file.h"
#include "io/settings/data_folder.h"
#include "io/settings/data_folder_lock.h"
#include "io/settings/secret_store.h"
#include "io/settings/settings_file.h"
#include "io/text/text_file.h"
#include "openings/explorer_json.h"
#include "support/files.h"
#include "support/full_disk.h"
#include "support/no_secret_store.h"
#include "support/qt_application.h"
#include "support/temp_home.h"
#include "ui/app_main.h"
#include "ui/runtime.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testing::NoSecretStore;

struct ProgramRun {
    std::optional<int> exit_status;  // it ended by itself with this status
    std::optional<int> signal;       // it was ended by this signal (not the test's kill)
    bool stopped = false;            // the test stopped it while it ran
    std::string errors;              // its standard error
};

// What the test does while the program runs, given its standard error so far.
enum class Next { GoOn, Stop };

// Starts the program with the current HOME, `limit` as its RLIMIT_FSIZE, and
// SIGTERM ignored until it installs its own handler once its window is up (so
// a SIGTERM asks a started program to close, and one still starting goes on).
// SIGTERM goes to it every 50 ms while `watch` says GoOn; Stop kills it.
ProgramRun run_program(std::optional<rlim_t> limit, const std::function<Next(const std::string&)>& watch) {
    const fs::path errors = fs::path(std::getenv("HOME")).parent_path() / "program-errors.txt";
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGTERM, &ignore, &previous);
    const pid_t child = ::fork();
    if (child != 0) sigaction(SIGTERM, &previous, nullptr);
    if (child == 0) {
        if (!std::freopen(errors.c_str(), "w", stderr)) ::_exit(121);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        if (limit) {
            const rlimit small{*limit, *limit};
            if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(122);
        }
        ::execl(CORVANE_PROGRAM, CORVANE_PROGRAM, static_cast<char*>(nullptr));
        ::_exit(123);
    }
    ProgramRun run;
    const auto deadline = std::chrono::steady_clock::now() + 90s;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) {
            if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
            run.errors = testing::read_file(errors);
            return run;
        }
        if (watch(testing::read_file(errors)) == Next::Stop) break;
        ::kill(child, SIGTERM);
        ::poll(nullptr, 0, 50);
    }
    // Read before the kill: what it said while it ran.
    run.errors = testing::read_file(errors);
    int status = 0;
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    // It may have ended by itself between the last look and the kill.
    if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL) run.signal = WTERMSIG(status);
    run.stopped = !run.exit_status && !run.signal;
    return run;
}

bool says(const std::string& errors, const std::string& text) { return errors.find(text) != std::string::npos; }

std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Under `ulimit -f` a write past the limit ends a process with SIGXFSZ unless
// it ignores or handles that signal. The program's close writes settings.json,
// which is larger than the limit here: the write fails, is said, and the old
// file stays whole, with no temporary file beside it.
TEST(ProgramUnderAFileSizeLimit, AWritePastTheLimitFailsAndTheProgramGoesOn) {
    testing::TempHome home;
    ASSERT_EQ(create_data_folder(), std::nullopt);
    NoSecretStore secrets;
    const TessarollConfig defaults;
    ASSERT_FALSE(write_settings_file(defaults, secrets));
    const fs::path settings = settings_file_path();
    const std::string old = testing::read_file(settings);
    ASSERT_GT(old.size(), 512u);

    const ProgramRun run = run_program(512, [](const std::string& errors) {
        return says(errors, "Error saving config: ") ? Next::Stop : Next::GoOn;
    });
    EXPECT_EQ(run.signal, std::nullopt) << "the program died: " << run.errors;
    EXPECT_TRUE(run.stopped) << "the program ended by itself (" << run.exit_status.value_or(-1) << "): " << run.errors;
    EXPECT_TRUE(says(run.errors, "Error saving config: ")) << run.errors;
    EXPECT_EQ(testing::read_file(settings), old);
    EXPECT_FALSE(fs::exists(settings.string() + ".tmp"));
}

// A lock file that cannot be opened stops the start: the message names it and
// says what is in its way, and nothing of the folder is read or written.
TEST(ProgramDataFolderLock, ALockFileThatCannotBeOpenedStopsTheStartAndIsNamed) {
    const struct {
        const char* in_its_place;
        std::function<void(const fs::path& lock, const fs::path& elsewhere)> make;
        const char* why;
    } cases[] = {
        {"a folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }, "a folder has this name"},
        {"a link to a file",
         [](const fs::path& lock, const fs::path& elsewhere) {
             testing::write_file(elsewhere, "");
             fs::create_symlink(elsewhere, lock);
         },
         "a link has this name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in_its_place);
        testing::TempHome home;
        ASSERT_EQ(create_data_folder(), std::nullopt);
        const fs::path folder = *data_folder_path();
        const fs::path lock = folder / "running.lock";
        c.make(lock, home.work() / "other.lock");
        const auto before = entries(folder);

        const ProgramRun run = run_program(std::nullopt, [&](const std::string& errors) {
            return says(errors, lock.string()) ? Next::Stop : Next::GoOn;
        });
        EXPECT_FALSE(run.exit_status == 0 || run.signal) << "the program did not stop at the lock: " << run.errors;
        EXPECT_TRUE(says(run.errors, lock.string() + " (" + c.why)) << run.errors;
        EXPECT_EQ(entries(folder), before) << "the start read or wrote the data folder";
    }
}

// A start while the last program still writes its files (its window has
// gone) says that it waits and for what, and starts once they are written.
TEST(ProgramDataFolderLock, AStartThatWaitsForTheLastWritesSaysSoAndThenStarts) {
    testing::TempHome home;
    ASSERT_EQ(create_data_folder(), std::nullopt);
    std::optional<DataFolderLock> last(std::in_place, *data_folder_path(), 0ms);
    ASSERT_EQ(last->claim(), DataFolderClaim::Claimed);
    last->window_closed();

    bool said_while_writing = false;
    const ProgramRun run = run_program(std::nullopt, [&](const std::string& errors) {
        if (last && says(errors, "Corvane waits until its last run has finished saving its files")) {
            said_while_writing = true;
            last.reset();  // the writes end
        }
        return Next::GoOn;
    });
    EXPECT_TRUE(said_while_writing) << run.errors;
    EXPECT_FALSE(last.has_value()) << "the start never said that it waits";
    EXPECT_EQ(run.exit_status, 0) << run.errors;
    EXPECT_TRUE(fs::is_regular_file(settings_file_path())) << "the program did not run as a whole";
}

LichessBookResponse book_reply(int v) {
    LichessBookResponse reply;
    reply.white = std::uint64_t(v);
    reply.moves.push_back(LichessBookMove{"e2e4", "e4", std::uint64_t(v), 2, 3, 2400});
    reply.opening = LichessOpening{"B20", "Sicilian Defense"};
    return reply;
}

// Waits until the file named `name` in the folder `watched` (inotify) is
// removed: a failed whole-file write removes its temporary file.
bool removed(int watched, const std::string& name) {
    alignas(inotify_event) char buffer[4096];
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{watched, POLLIN, 0};
        if (::poll(&ready, 1, 20) > 0) {
            const ssize_t got = ::read(watched, buffer, sizeof buffer);
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && name == event->name) return true;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        QCoreApplication::processEvents();
    }
    return false;
}

// Two timed cache writes through the runtime on a full disk, then one with
// room; in a child set up as the program sets up its process. "ok" or what
// went wrong. `fill` makes the disk full, `make_room` undoes it.
std::string cache_writes_on_a_full_disk(const std::function<void()>& fill, const std::function<void()>& make_room) {
    ui::set_up_process();
    testing::qt_application();
    const fs::path path = explorer_cache_path();
    std::string file = "{";
    for (int i = 0; i < 300; ++i)
        file += std::get<std::string>(explorer_member_json("8/8/8/8/8/8/8/K6k w - - " + std::to_string(i) + " 1",
                                                           book_reply(i))) +
                (i < 299 ? "," : "}");
    if (write_file_atomically(path, file)) return "the cache could not be made";
    const auto is_cache_failure = [&](const Notice& notice) {
        return notice.failure && notice.subject == path.string() && !notice.text.empty();
    };

    ui::Runtime runtime(testing::boot_state_app());
    fill();
    runtime.start(Task::of(effect::WriteExplorerCache{"new 1", book_reply(1)}));
    if (!testing::wait_until([&] { return is_cache_failure(runtime.app().notice); }, 30000))
        return "the first failed write was not said: " + runtime.app().notice.text;
    const std::string said = runtime.app().notice.text;
    if (said.find(path.string()) == std::string::npos) return "the notice does not name the cache: " + said;

    // Watched from now: the first write removed its temporary file before it was said.
    const int watched = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watched < 0 || ::inotify_add_watch(watched, path.parent_path().c_str(), IN_DELETE) < 0) return "no inotify";
    runtime.start(Task::of(effect::WriteExplorerCache{"new 2", book_reply(2)}));
    if (!removed(watched, path.filename().string() + ".tmp")) return "the second write was not tried";
    ::close(watched);
    // What the second write sent the window, if anything, comes right after it.
    testing::wait_until([&] { return runtime.app().notice.text != said; }, 1000);
    if (runtime.app().notice.text != said) return "the second failed write changed the notice to: " + runtime.app().notice.text;
    if (read_text_file(path) != file) return "the cache changed";

    make_room();
    runtime.start(Task::of(effect::WriteExplorerCache{"new 3", book_reply(3)}));
    if (!testing::wait_until([&] { return runtime.app().notice.empty(); }, 30000))
        return "a write that worked left the notice: " + runtime.app().notice.text;
    const ExplorerCacheLoad after = load_explorer_cache(path);
    if (after.cache.size() != 303 || !after.cache.contains("new 1") || !after.cache.contains("new 2"))
        return "the cache written does not hold every reply";
    if (fs::exists(path.string() + ".tmp")) return "a temporary file was left";
    return "ok";
}

// Runs `body` in a forked child: its text, or how the child ended otherwise.
std::string in_child(const std::function<std::string()>& body) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_fds[0]);
        const rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        const std::string text = body();
        (void)!::write(pipe_fds[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(got));
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return "the child died of signal " + std::to_string(WTERMSIG(status)) + " " + text;
    return text;
}

// RLIMIT_FSIZE, and no signal handling but the program's own.
TEST(ExplorerCacheNotice, UnderAFileSizeLimitAFailureStaysSaidUntilAWriteWorks) {
    testing::TempHome home;
    ASSERT_EQ(create_data_folder(), std::nullopt);
    EXPECT_EQ(in_child([] {
                  rlimit limit{};
                  ::getrlimit(RLIMIT_FSIZE, &limit);
                  const rlim_t hard = limit.rlim_max;
                  return cache_writes_on_a_full_disk(
                      [hard] {
                          const rlimit small{4096, hard};
                          ::setrlimit(RLIMIT_FSIZE, &small);
                      },
                      [hard] {
                          const rlimit room{hard, hard};
                          ::setrlimit(RLIMIT_FSIZE, &room);
                      });
              }),
              "ok");
}

// A real full file system: a small tmpfs in a mount namespace of the child,
// when the test may make one (root, or a user namespace allowed).
TEST(ExplorerCacheNotice, OnAFullTmpfsAFailureStaysSaidUntilAWriteWorks) {
    testing::TempHome home;
    const fs::path disk = home.work() / "small-disk";
    fs::create_directories(disk);
    const std::string result = in_child([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0) return "skip: no mount namespace";
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "skip: mounts not private";
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0) return "skip: no tmpfs";
        ::setenv("HOME", disk.c_str(), 1);
        if (create_data_folder()) return "no data folder";
        const fs::path filler = disk / "filler";
        return cache_writes_on_a_full_disk(
            [&] { testing::fill_file_system(filler); },
            [&] { fs::remove(filler); });
    });
    if (result.rfind("skip: ", 0) == 0) GTEST_SKIP() << result;
    EXPECT_EQ(result, "ok");
}

}  // namespace
}  // namespace corvane
