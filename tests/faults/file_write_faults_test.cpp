// Every file the program writes whole, written by its real writer while the
// writing process is killed at random points, and on a full file system: the
// file is always the old whole one or the new whole one, the failure is
// returned, and nothing partial is left once a write succeeds.
//
// A killed writer may leave its temporary file (`<file>.tmp`, `<file>.part`):
// nothing can remove it at the moment of the kill. Each has a fixed name, so
// the next write of the same file reuses and removes it; these tests require
// that.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "effects/work.h"
#include "games/played_game.h"
#include "io/games/player_ids_file.h"
#include "io/openings/explorer_cache_file.h"
#include "openings/explorer_json.h"
#include "io/puzzles/favorites_db.h"
#include "io/puzzles/puzzle_pdf.h"
#include "io/puzzles/zstd_unpack.h"
#include "io/settings/data_folder.h"
#include "io/settings/secret_store.h"
#include "io/settings/settings_file.h"
#include "io/text/file_append.h"
#include "io/text/text_file.h"
#include "io/window/toolbar_geometry_file.h"
#include "puzzles/puzzle_pgn.h"
#include "puzzles/synthetic_puzzles.h"
#include "support/full_disk.h"
#include "support/no_secret_store.h"
#include "support/puzzle_rows.h"
#include "support/temp_home.h"
#include "support/zstd_archive.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testing::NoSecretStore;

// One whole-file writer of the program: where it writes (found after HOME is
// set) and a write of version `v`, whose bytes differ from the versions next
// to it. The write gives back its failure text, empty when it worked.
struct Writer {
    const char* name;
    std::function<fs::path()> target;
    std::function<std::string(int v)> write;
};

void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }

std::string failure_of(const std::optional<msg::FileWriteFailed>& failed, const fs::path& target) {
    if (!failed) return {};
    if (failed->file != target.string()) return "the failure names " + failed->file;
    return failed->reason.empty() ? "a failure without a reason" : failed->reason;
}

// Big enough that a kill lands inside a write now and then.
std::string filler(int v, std::size_t length) {
    std::string text;
    while (text.size() < length) text += "version " + std::to_string(v) + " ";
    return text;
}

// The archive a puzzle-database unpack of version `v` reads, made by the
// fixture in the working folder.
fs::path archive_of(int v) { return fs::absolute(v % 2 ? "odd.zst" : "even.zst"); }

LichessBookResponse book_reply(int v, int i) {
    LichessBookResponse reply;
    reply.white = std::uint64_t(v);
    reply.draws = std::uint64_t(i);
    reply.moves.push_back(LichessBookMove{"e2e4", "e4", std::uint64_t(v), 2, 3, 2400});
    reply.opening = LichessOpening{"B20", "Sicilian Defense " + std::to_string(v)};
    return reply;
}

std::vector<Writer> writers() {
    const auto data = [](const char* name) { return [name] { return app_data_path(name); }; };
    const auto home = [](const char* name) { return [name] { return fs::path(std::getenv("HOME")) / name; }; };
    return {
        {"settings.json", data("settings.json"),
         [](int v) {
             NoSecretStore secrets;
             const auto error = update_settings_file(
                 [v](TessarollConfig& config) { config.engine_limit = "depth " + std::to_string(v) + " " + filler(v, 300000); },
                 secrets);
             return error ? error->message : std::string();
         }},
        {"toolbar_state.dat", data("toolbar_state.dat"),
         [](int v) {
             return failure_of(save_toolbar_geometry({ToolbarGeometry{float(v), 80, 290, 600}}), toolbar_geometry_path());
         }},
        {"megadatabase.json", data("megadatabase.json"),
         [](int v) {
             // The program's one writer, as the runtime drives it.
             ExplorerCacheWriter writer(explorer_cache_path());
             (void)writer.load();
             for (int i = 0; i < 3000; ++i)
                 writer.add("8/8/8/8/8/8/8/K6k w - - " + std::to_string(i) + " 1", book_reply(v, i));
             return failure_of(write_explorer_cache_file(writer).failure, explorer_cache_path());
         }},
        {"puzzle database", data("lichess_db_puzzle.csv"),
         [](int v) {
             const auto error = unpack_zstd_file(archive_of(v), app_data_path("lichess_db_puzzle.csv"));
             return error ? "unpack failed: " + error->detail : std::string();
         }},
        {"exported PDF", home("sheet.pdf"),
         [](int v) {
             const fs::path path = fs::path(std::getenv("HOME")) / "sheet.pdf";
             effect::ExportPuzzles request{effect::PuzzleExportFormat::Pdf, path.string(),
                                           testing::export_puzzles_of(60 + std::size_t(v % 2)), 50, Language::English,
                                           testing::source_translations(), ""};
             return failure_of(export_puzzles(request), path);
         }},
        {"exported PGN", home("puzzles.pgn"),
         [](int v) {
             const fs::path path = fs::path(std::getenv("HOME")) / "puzzles.pgn";
             effect::ExportPuzzles request{effect::PuzzleExportFormat::Pgn, path.string(),
                                           testing::export_puzzles_of(2000), 50, Language::English, {},
                                           "2026.03." + std::to_string(10 + v % 10)};
             return failure_of(export_puzzles(request), path);
         }},
        {"saved game", home("game.pgn"),
         [](int v) {
             const fs::path path = fs::path(std::getenv("HOME")) / "game.pgn";
             return failure_of(write_game_pgn({path.string(), "[Event \"" + filler(v, 400000) + "\"]\n\n1. e4 *\n", false}),
                               path);
         }},
        {"player_ids.txt", data("player_ids.txt"),
         [](int v) {
             return failure_of(save_player_ids({"lichess" + std::to_string(v), "chesscom"}),
                               app_data_path("player_ids.txt"));
         }},
    };
}

// What a folder holds, by name.
std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string bytes_of(const fs::path& path) { return read_text_file(path).value_or("<unreadable>"); }

// Runs `body` in a forked child; its text (empty: success) comes back, or
// "exit N" / "signal N" when it did not finish normally.
std::string in_child(const std::function<std::string()>& body, const std::function<void()>& setup = {}) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_fds[0]);
        const rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        if (setup) setup();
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
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0) return "exit " + std::to_string(WEXITSTATUS(status));
    return text;
}

class WholeFileWrites : public ::testing::TestWithParam<Writer> {
protected:
    void SetUp() override {
        fs::create_directories(app_data_path(""));
        // The PDF's diagram font, read from the working folder.
        fs::create_directories("font");
        fs::copy_file(fs::path(CORVANE_RUN_DIR) / "font" / "Alpha.ttf", "font/Alpha.ttf");
        std::ofstream("even.zst", std::ios::binary) << testing::zstd_frame(synthetic_puzzle_csv(1, 20000));
        std::ofstream("odd.zst", std::ios::binary) << testing::zstd_frame(synthetic_puzzle_csv(2, 20000));
    }
    testing::TempHome home_;
};

TEST_P(WholeFileWrites, AKilledWriteLeavesTheOldOrTheNewWholeFile) {
    const Writer& writer = GetParam();
    const fs::path target = writer.target();
    const fs::path folder = target.parent_path();
    ASSERT_EQ(writer.write(0), "");
    const auto expected_entries = entries(folder);

    std::random_device seed_source;
    const unsigned seed = seed_source();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(writer.write(0), "");
    const auto one_write = std::chrono::steady_clock::now() - started;
    std::uniform_int_distribution<long> delay_us(0, std::max<long>(
        1000, 3 * std::chrono::duration_cast<std::chrono::microseconds>(one_write).count()));

    for (int kill = 0; kill < 6; ++kill) {
        // The child says which version it starts, then writes it, in a loop.
        int pipe_fds[2];
        ASSERT_EQ(::pipe(pipe_fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_fds[0]);
            for (int v = 1;; ++v) {
                if (::write(pipe_fds[1], &v, sizeof v) != sizeof v) ::_exit(1);
                if (!writer.write(v).empty()) ::_exit(2);
            }
        }
        ::close(pipe_fds[1]);
        int started_version = 0;
        ASSERT_EQ(::read(pipe_fds[0], &started_version, sizeof started_version), ssize_t(sizeof started_version));
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed by itself: exit " << WEXITSTATUS(status);
        int last = started_version;
        for (int v; ::read(pipe_fds[0], &v, sizeof v) == ssize_t(sizeof v);) last = v;
        ::close(pipe_fds[0]);

        // The file is the version before the one being written, or that one.
        const std::string found = bytes_of(target);
        ASSERT_EQ(writer.write(last - 1), "");
        if (found != bytes_of(target)) {
            ASSERT_EQ(writer.write(last), "");
            EXPECT_EQ(found, bytes_of(target)) << "kill " << kill << " during version " << last
                                               << " left a file that is neither the old nor the new one";
        }
        // That write was the next successful one: no leftover survives it.
        EXPECT_EQ(entries(folder), expected_entries) << "kill " << kill;
        ASSERT_EQ(writer.write(0), "");  // the old file of the next round
    }
}

// RLIMIT_FSIZE with SIGXFSZ ignored: every write past the limit fails with
// EFBIG, as on a full disk, without privileges.
TEST_P(WholeFileWrites, AFullDiskKeepsTheOldFileAndReportsTheFailure) {
    const Writer& writer = GetParam();
    const fs::path target = writer.target();
    ASSERT_EQ(writer.write(0), "");
    const std::string old = bytes_of(target);
    const auto before = entries(target.parent_path());

    const std::string failure = in_child([&] { return writer.write(1); },
                                         [] {
                                             ::signal(SIGXFSZ, SIG_IGN);
                                             const rlimit small{4, 4};
                                             ::setrlimit(RLIMIT_FSIZE, &small);
                                         });
    EXPECT_FALSE(failure.empty()) << "the write did not report the failure";
    EXPECT_EQ(failure.rfind("signal ", 0), std::string::npos) << failure;
    EXPECT_EQ(bytes_of(target), old);
    EXPECT_EQ(entries(target.parent_path()), before) << "a partial file was left";
}

// A real full file system: a small tmpfs in a mount namespace of a child, when
// the test may make one (root, or a user namespace allowed); skipped otherwise.
TEST_P(WholeFileWrites, AFullTmpfsKeepsTheOldFileAndReportsTheFailure) {
    const Writer& writer = GetParam();
    const fs::path mount_point = home_.work() / "small-disk";
    fs::create_directories(mount_point);
    const std::string result = in_child([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0) return "skip: no mount namespace";
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "skip: mounts not private";
        if (::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=16m") != 0) return "skip: no tmpfs";
        ::setenv("HOME", mount_point.c_str(), 1);
        fs::create_directories(app_data_path(""));
        const fs::path target = writer.target();
        if (auto failed = writer.write(0); !failed.empty()) return "the first write failed: " + failed;
        const std::string old = bytes_of(target);
        testing::fill_file_system(mount_point / "filler");
        const auto before = entries(target.parent_path());
        const std::string failure = writer.write(1);
        if (failure.empty()) return "the write on a full disk did not report a failure";
        if (bytes_of(target) != old) return "the old file changed";
        if (entries(target.parent_path()) != before) return "a partial file was left";
        return "ok";
    });
    if (result.rfind("skip: ", 0) == 0) GTEST_SKIP() << result;
    EXPECT_EQ(result, "ok");
}

// The first write over a cache that had an entry left out first writes the
// file as it was beside it (`.orig`). On a full disk neither that copy nor the
// cache is left torn, the failure is said once however many writes still fail,
// and the first write once there is room again makes both whole. `fill` makes
// the disk full, `make_room` undoes it; run in a child. "ok" or what went wrong.
std::string first_cache_write_on_a_full_disk(const std::function<void()>& fill,
                                             const std::function<void()>& make_room) {
    const fs::path path = explorer_cache_path();
    std::string original = "{";
    for (int i = 0; i < 300; ++i)
        original += std::get<std::string>(explorer_member_json("8/8/8/8/8/8/8/K6k w - - " + std::to_string(i) + " 1",
                                                               book_reply(1, i))) +
                    ",";
    original += R"("8/8/8/8/8/8/8/K6k b - - 0 1":{"white":-1}})";  // left out when read
    if (write_file_atomically(path, original)) return "the cache could not be made";
    const auto before = entries(path.parent_path());

    ExplorerCacheWriter writer(path);
    const ExplorerCacheLoad load = writer.load();
    if (load.skipped != 1 || load.kept_as != path.string() + ".orig") return "the bad entry was not left out";
    fill();
    writer.add("new 1", book_reply(2, 1));
    const auto first = write_explorer_cache_file(writer);
    if (!first.failure || first.said_before) return "the failed write was not reported as news";
    if (first.failure->file != path.string() || first.failure->reason.empty())
        return "the failure names " + first.failure->file;
    if (bytes_of(path) != original) return "the cache changed";
    if (entries(path.parent_path()) != before) return "a torn copy or a partial file was left";
    writer.add("new 2", book_reply(2, 2));
    for (int again = 0; again < 2; ++again) {
        const auto still = write_explorer_cache_file(writer);
        if (!still.failure) return "a failure that goes on was reported as a success";
        if (!still.said_before) return "a failure that goes on was reported again";
    }
    if (!writer.pending()) return "the failed write is not waiting to be tried again";

    make_room();
    if (auto failed = write_explorer_cache_file(writer).failure) return "the write with room failed: " + failed->reason;
    if (bytes_of(load.kept_as) != original) return "the copy of the file as it was is not whole";
    const ExplorerCacheLoad after = load_explorer_cache(path);
    if (after.skipped != 0 || after.cache.size() != 302 || !after.cache.contains("new 1") ||
        !after.cache.contains("new 2"))
        return "the cache written does not hold the old and the new entries";
    if (writer.pending()) return "nothing should wait after a success";
    return "ok";
}

TEST(ExplorerCacheFullDisk, TheFirstRewriteLeavesNoTornCopyAndSaysTheFailureOnce) {
    testing::TempHome home;
    fs::create_directories(app_data_path(""));
    const std::string result = in_child([] {
        // RLIMIT_FSIZE below the copy's size: every write past it fails, as on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t hard = limit.rlim_max;
        return first_cache_write_on_a_full_disk(
            [hard] {
                const rlimit small{4096, hard};
                ::setrlimit(RLIMIT_FSIZE, &small);
            },
            [hard] {
                const rlimit room{hard, hard};
                ::setrlimit(RLIMIT_FSIZE, &room);
            });
    });
    EXPECT_EQ(result, "ok");
}

TEST(ExplorerCacheFullDisk, OnARealFullTmpfsTheFirstRewriteLeavesNoTornCopy) {
    testing::TempHome home;
    const fs::path mount_point = home.work() / "small-disk";
    fs::create_directories(mount_point);
    const std::string result = in_child([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0) return "skip: no mount namespace";
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "skip: mounts not private";
        if (::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=4m") != 0) return "skip: no tmpfs";
        ::setenv("HOME", mount_point.c_str(), 1);
        fs::create_directories(app_data_path(""));
        const fs::path filler = mount_point / "filler";
        return first_cache_write_on_a_full_disk(
            [&] { testing::fill_file_system(filler); },
            [&] { fs::remove(filler); });
    });
    if (result.rfind("skip: ", 0) == 0) GTEST_SKIP() << result;
    EXPECT_EQ(result, "ok");
}

// Kills a child that runs `step(1)`, `step(2)`, … after a random delay of at
// most `longest`; the number of the step it was in when it died.
int kill_during(const std::function<void(int)>& step, std::chrono::microseconds longest, std::mt19937& random) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_fds[0]);
        for (int v = 1;; ++v) {
            if (::write(pipe_fds[1], &v, sizeof v) != sizeof v) ::_exit(1);
            step(v);
        }
    }
    ::close(pipe_fds[1]);
    int last = 0;
    if (::read(pipe_fds[0], &last, sizeof last) != ssize_t(sizeof last)) last = -1;
    std::this_thread::sleep_for(std::chrono::microseconds(
        std::uniform_int_distribution<long>(0, longest.count())(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int v; ::read(pipe_fds[0], &v, sizeof v) == ssize_t(sizeof v);) last = v;
    ::close(pipe_fds[0]);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? last : -1;
}

std::mt19937 seeded_random() {
    const unsigned seed = std::random_device{}();
    ::testing::Test::RecordProperty("random_seed", std::to_string(seed));
    return std::mt19937(seed);
}

// A game appended to the played games: the file holds every game whose append
// finished and none cut short, whenever the appender dies.
TEST(AppendedGames, AKilledAppendLeavesOnlyWholeGames) {
    testing::TempHome home;
    const std::string path = (home.home() / "games.pgn").string();
    const auto game = [](int v) { return "[Event \"" + filler(v, 200000) + "\"]\n\n1. e4 *\n\n"; };
    ASSERT_FALSE(write_game_pgn({path, game(0), true}));
    std::string whole = game(0);
    auto random = seeded_random();
    for (int kill = 0; kill < 6; ++kill) {
        const int last = kill_during([&](int v) { (void)write_game_pgn({path, game(1000 * kill + v), true}); }, 20ms,
                                     random);
        ASSERT_GT(last, 0);
        std::string before_last = whole;
        for (int v = 1; v < last; ++v) before_last += game(1000 * kill + v);
        const std::string found = bytes_of(path);
        if (found == before_last) {
            whole = before_last;
        } else {
            EXPECT_EQ(found, before_last + game(1000 * kill + last)) << "kill " << kill << " during game " << last;
            whole = found;
        }
        // The next append takes what a killed one left.
        ASSERT_FALSE(write_game_pgn({path, game(-1), true}));
        whole += game(-1);
        EXPECT_EQ(bytes_of(path), whole);
        EXPECT_EQ(entries(home.home()), std::vector<std::string>{"games.pgn"});
    }
}

// qiv.db: its first copy from the seed, and the favourites written to it.
class FavoritesFile : public ::testing::Test {
protected:
    void SetUp() override {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(seed.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE favs (puzzle_id TEXT PRIMARY KEY NOT NULL, fen TEXT, moves TEXT, rating "
                               "INTEGER, rd INTEGER, popularity INTEGER, nb_plays INTEGER, themes TEXT, game_url TEXT, "
                               "opening_tags TEXT); CREATE TABLE filler (x); INSERT INTO filler VALUES "
                               "(zeroblob(4000000));",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // Favourites in the database, or nothing when it does not open whole.
    std::optional<int> favourites() const {
        sqlite3* db = nullptr;
        std::optional<int> count;
        if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_stmt* check = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
            const bool whole = sqlite3_step(check) == SQLITE_ROW &&
                               std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
            sqlite3_finalize(check);
            sqlite3_stmt* rows = nullptr;
            if (whole && sqlite3_prepare_v2(db, "SELECT count(*) FROM favs", -1, &rows, nullptr) == SQLITE_OK &&
                sqlite3_step(rows) == SQLITE_ROW)
                count = sqlite3_column_int(rows, 0);
            sqlite3_finalize(rows);
        }
        sqlite3_close(db);
        return count;
    }
    static Puzzle puzzle(int v) {
        Puzzle p = testing::export_puzzles_of(1).front();
        p.puzzle_id = "p" + std::to_string(v);
        p.themes = filler(v, 20000);
        return p;
    }
    testing::TempHome home;
    fs::path seed = home.work() / "qiv.db";
    fs::path database = home.home() / "qiv.db";
};

TEST_F(FavoritesFile, AKilledFirstCopyLeavesNoDatabaseOrTheWholeSeed) {
    auto random = seeded_random();
    const std::string seed_bytes = bytes_of(seed);
    for (int kill = 0; kill < 6; ++kill) {
        ASSERT_GT(kill_during(
                      [&](int) {
                          fs::remove(database);
                          (void)is_favorite(database, "p0", seed);
                      },
                      20ms, random),
                  0);
        if (fs::exists(database)) {
            EXPECT_EQ(favourites(), 0) << "kill " << kill << ": a cut copy";
        }
        // The next open copies the seed, or keeps the whole copy, and leaves nothing else.
        EXPECT_FALSE(is_favorite(database, "p0", seed));
        EXPECT_EQ(entries(home.home()), std::vector<std::string>{"qiv.db"}) << "kill " << kill;
        EXPECT_EQ(favourites(), 0);
    }
    EXPECT_EQ(bytes_of(seed), seed_bytes);
}

TEST_F(FavoritesFile, AKilledToggleLeavesTheFavouritesBeforeOrAfterIt) {
    auto random = seeded_random();
    ASSERT_TRUE(toggle_favorite(database, puzzle(0), seed).favorite);
    int count = 1;
    for (int kill = 0; kill < 6; ++kill) {
        const int last =
            kill_during([&](int v) { (void)toggle_favorite(database, puzzle(1000 * (kill + 1) + v), seed); }, 30ms,
                        random);
        ASSERT_GT(last, 0);
        // The journal rolls a cut transaction back on the next open for writing, as the program opens it.
        const auto found = favourites();
        ASSERT_TRUE(found.has_value()) << "kill " << kill << ": the database does not read whole";
        EXPECT_TRUE(*found == count + last - 1 || *found == count + last) << *found << " after " << last;
        count = *found;
    }
    ASSERT_TRUE(toggle_favorite(database, puzzle(1), seed).favorite);
    EXPECT_EQ(favourites(), count + 1);
}

TEST_F(FavoritesFile, AToggleOnAFullDiskFailsAndKeepsTheFavourites) {
    ASSERT_TRUE(toggle_favorite(database, puzzle(0), seed).favorite);
    const auto size = fs::file_size(database);
    const std::string failure = in_child(
        [&] {
            const FavoriteToggle toggled = toggle_favorite(database, puzzle(1), seed);
            if (!toggled.error) return std::string("no failure reported");
            return toggled.favorite ? std::string("reported as a favourite") : std::string();
        },
        [size] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(size), rlim_t(size)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(favourites(), 1);
    EXPECT_TRUE(is_favorite(database, "p0", seed));
    EXPECT_FALSE(is_favorite(database, "p1", seed));
    EXPECT_EQ(entries(home.home()), std::vector<std::string>{"qiv.db"}) << "a journal was left";
}

INSTANTIATE_TEST_SUITE_P(Writers, WholeFileWrites, ::testing::ValuesIn(writers()),
                         [](const ::testing::TestParamInfo<Writer>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace corvane
