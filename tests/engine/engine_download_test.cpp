/*
 * Tests the engine download in layers. First the pure helpers: progress maths, URL joining and
 * file hashing. Then EngineFileWriter, which stages bytes in a .part file and installs it only
 * after size and digest checks. Then run_engine_download against a scripted loopback HTTP server
 * whose replies can be malformed on purpose. Last, the whole chain from start_engine_download
 * through the background work and App::update. Expected digests come from the sha256sum tool
 * rather than the code under test, so a hashing error cannot confirm itself.
 */
#include <gtest/gtest.h>
#include "support/board_app.h"
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "base/channel.h"
#include "core/app.h"
#include "core/task.h"
#include "effects/system_environment.h"
#include "effects/work.h"
#include "engine/engine_download.h"
#include "io/engine/engine_download_file.h"
#include "io/engine/engine_download_run.h"
#include "io/settings/data_folder.h"
#include "support/files.h"
#include "support/raw_http_server.h"
#include "support/shell_command.h"
#include "support/temp_home.h"
#include "update/engine/engine_download_update.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::http_reply;
using testing::read_file;
using testing::write_file;
using testing::RawHttpServer;

// The job carries its own failure texts. Comparing a failure with these constants shows that the
// downloader reports the text it was given.
constexpr const char* kVerificationFailed = "verification failed";
// The 404 case expects "bad status (404)", so the downloader appends the HTTP status in
// parentheses to this text.
constexpr const char* kBadStatus = "bad status";

// A fixed mt19937 seed makes the content repeat from run to run. Different seeds give same-size
// bodies with different content, as the present-file test needs (seeds 2 and 9).
std::string random_bytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = char(generator() & 0xff);
    return bytes;
}

// The digest as coreutils computes it, independent of the code under test.
std::string sha256sum_of(const std::string& content) {
    // The process id in the name keeps concurrent test processes from overwriting each other's
    // temporary file.
    const fs::path file = fs::temp_directory_path() / ("corvane-digest-" + std::to_string(::getpid()));
    write_file(file, content);
    const std::string output = testing::run_shell("sha256sum " + file.string()).output;
    fs::remove(file);
    // sha256sum prints the 64 hex digits, then a space and the file name, so only the first 64
    // characters are the digest.
    return output.substr(0, 64);
}

// Returns only the permission bits. If stat fails, the zero-initialised struct gives 0, so a
// missing file never matches 0755.
unsigned mode_of(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// The strings go in field order: the target path, the full URL, the pinned digest, the
// verification-failure text and the bad-status text.
EngineDownloadJob job_for(const std::string& base_url, const std::string& sha256) {
    return {"bin/sf18_linux", engine_download_url(base_url), sha256, kVerificationFailed, kBadStatus};
}

// Runs the download synchronously on this thread. The sink accepts every message and the cancel
// flag is never raised, so the vector holds the complete message sequence.
std::vector<EngineDownloadMessage> run(const EngineDownloadJob& job) {
    std::vector<EngineDownloadMessage> messages;
    std::atomic<bool> cancel{false};
    run_engine_download(
        job,
        [&](EngineDownloadMessage message) {
            messages.push_back(std::move(message));
            return true;
        },
        cancel);
    return messages;
}

// A host serving `body` for the engine path; HEAD answers with the length
// unless told not to.
RawHttpServer::Script serving(std::string body, bool head_length = true) {
    // Any other target gets a 404, so a wrong URL shows up as a bad-status failure. A HEAD reply
    // has an empty body but can still announce the body's size, which lets the downloader compare
    // sizes without fetching.
    return [body = std::move(body), head_length](const std::string& method, const std::string& target) {
        if (target != engine_download_path) return http_reply(404, "missing");
        if (method == "HEAD") return http_reply(200, "", head_length ? std::optional(body.size()) : std::nullopt);
        return http_reply(200, body);
    };
}

class EngineDownload : public ::testing::Test {
protected:
    testing::TempHome home_;
    // The installed engine path. It is relative, so each file check uses the same relative path
    // the job was given.
    const fs::path target_ = "bin/sf18_linux";
    // The staging file is the target path with ".part" appended. Every outcome, success or
    // failure, must leave it removed.
    const fs::path part_ = "bin/sf18_linux.part";
};

// percent = bytes / total * 100, and speed is in MiB per second with elapsed floored at 0.001 s.
// For example, 1048576 bytes after 0.0002 s gives 1 MiB / 0.001 s = 1000, not 5000. With total 1,
// 1000 bytes give 100000 percent.
TEST(EngineDownloadProgress, SpeedUsesAMillisecondFloorAndPercentMayExceedHundred) {
    struct Case {
        const char* rule;
        std::uint64_t bytes, total;
        float elapsed;
        float percent, speed;
    };
    const Case cases[] = {
        {"nothing yet", 0, 4096, 0.0f, 0.0f, 0.0f},
        {"first milliseconds use the floor", 1048576, 2097152, 0.0002f, 50.0f, 1000.0f},
        {"steady", 3 * 1048576, 4 * 1048576, 2.0f, 75.0f, 1.5f},
        {"no announced size: total 1", 1000, 1, 1.0f, 100000.0f, 1000.0f / 1048576.0f},
    };
    for (const auto& c : cases) {
        const auto progress = download_progress(c.bytes, c.total, c.elapsed);
        EXPECT_FLOAT_EQ(progress.percent, c.percent) << c.rule;
        EXPECT_FLOAT_EQ(progress.speed, c.speed) << c.rule;
        EXPECT_EQ(progress.bytes, c.bytes) << c.rule;
        EXPECT_EQ(progress.total, c.total) << c.rule;
    }
}

// Every trailing slash on the host is dropped before the fixed engine path is appended, so "//"
// yields a single separator.
TEST(EngineDownloadUrl, JoinsTheHostAndTheEnginePath) {
    EXPECT_EQ(engine_download_url("https://example.org"), "https://example.org/downloads/stockfish_linux");
    EXPECT_EQ(engine_download_url("https://example.org//"), "https://example.org/downloads/stockfish_linux");
}

// file_sha256 yields the lowercase hex digest of the file's bytes, and nullopt when the file
// cannot be read.
TEST_F(EngineDownload, FileSha256MatchesCoreutils) {
    const std::string content = random_bytes(300'000, 7);
    write_file("blob", content);
    EXPECT_EQ(file_sha256("blob"), sha256sum_of(content));
    write_file("abc", "abc");
    EXPECT_EQ(file_sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(file_sha256("missing"), std::nullopt);
}

// The sizes add up to the content length: 100 + 300000 + 5 + 1 + 70000 - 105 = 370001, plus two
// buffer sizes. A success from install() is nullopt, and it leaves the target executable (0755)
// with the part file gone.
TEST_F(EngineDownload, WriterKeepsEveryByteInOrderWhateverTheChunkSizes) {
    // Small chunks fill the buffer; chunks of at least its size bypass it.
    const std::size_t sizes[] = {100, 300'000, 5, engine_write_buffer_size, engine_write_buffer_size - 105, 1, 70'000};
    const std::string content = random_bytes(300'000 + 2 * engine_write_buffer_size + 70'001, 3);
    fs::create_directories("bin");
    EngineFileWriter writer(target_);
    ASSERT_TRUE(writer.open());
    std::size_t at = 0;
    for (std::size_t size : sizes) {
        ASSERT_TRUE(writer.write(std::string_view(content).substr(at, size)));
        at += size;
    }
    ASSERT_EQ(at, content.size());
    EXPECT_EQ(writer.install(content.size(), sha256sum_of(content), kVerificationFailed), std::nullopt);
    EXPECT_EQ(read_file(target_), content);
    EXPECT_EQ(mode_of(target_), 0755u);
    EXPECT_FALSE(fs::exists(part_));
}

// Each case first writes an old engine and then stages 5000 new bytes. The install must fail and
// leave the old file byte for byte.
TEST_F(EngineDownload, WriterFailuresKeepTheOldEngineAndRemoveThePartFile) {
    const std::string content = random_bytes(5000, 4);
    const std::string digest = sha256sum_of(content);
    struct Case {
        const char* rule;
        std::uint64_t total;
        std::string sha256;
        const char* failure;
    };
    // A total one byte over the written count gives the fixed truncation text. A wrong digest
    // gives the caller's verification text instead.
    const Case cases[] = {
        {"fewer bytes than announced", content.size() + 1, digest, engine_file_truncated},
        {"another digest", content.size(), sha256sum_of("other"), kVerificationFailed},
    };
    for (const auto& c : cases) {
        write_file(target_, "old engine");
        {
            EngineFileWriter writer(target_);
            ASSERT_TRUE(writer.open());
            ASSERT_TRUE(writer.write(content));
            EXPECT_EQ(writer.install(c.total, c.sha256, kVerificationFailed), c.failure) << c.rule;
        }
        EXPECT_EQ(read_file(target_), "old engine") << c.rule;
        EXPECT_FALSE(fs::exists(part_)) << c.rule;
    }
}

// The first message is a zeroed Progress whose total is the HEAD length. After it, each received
// chunk gets one Progress with strictly growing bytes, the last one at 100 percent, and then
// Finished names the installed path.
TEST_F(EngineDownload, AFreshDownloadReportsProgressAndReplacesTheOldEngine) {
    // More than two write buffers, so the file sees several writes.
    const std::string body = random_bytes(2 * engine_write_buffer_size + 12'345, 1);
    RawHttpServer server(serving(body));
    write_file(target_, "an older engine");

    const auto messages = run(job_for(server.url(), sha256sum_of(body)));

    // At least three messages: the initial Progress, one or more chunk reports, and Finished.
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages.front(), EngineDownloadMessage(engine_download::Progress{0, 0, 0, body.size()}));
    EXPECT_EQ(messages.back(), EngineDownloadMessage(engine_download::Finished{"bin/sf18_linux"}));
    std::uint64_t last = 0;
    for (std::size_t i = 1; i + 1 < messages.size(); ++i) {
        const auto* progress = std::get_if<engine_download::Progress>(&messages[i]);
        ASSERT_NE(progress, nullptr) << i;
        EXPECT_GT(progress->bytes, last) << "one report per chunk, bytes growing";
        EXPECT_EQ(progress->total, body.size());
        last = progress->bytes;
    }
    const auto& final_progress = std::get<engine_download::Progress>(messages[messages.size() - 2]);
    EXPECT_EQ(final_progress.bytes, body.size());
    EXPECT_FLOAT_EQ(final_progress.percent, 100.0f);
    EXPECT_EQ(read_file(target_), body);
    EXPECT_EQ(mode_of(target_), 0755u);
    EXPECT_FALSE(fs::exists(part_));
}

// A GET is skipped only when HEAD announces a length equal to the existing file's size and that
// file's digest matches. In that case the host sees a single HEAD and the only message is
// AlreadyPresent. Any other case makes two requests (HEAD, then GET) and ends in Finished.
TEST_F(EngineDownload, AVerifiedFileOfTheAnnouncedSizeIsKeptWithoutAGet) {
    const std::string body = random_bytes(40'000, 2);
    const std::string same_size_other = random_bytes(40'000, 9);
    struct Case {
        const char* rule;
        bool head_length;
        std::string present;
        bool downloads;
    };
    const Case cases[] = {
        {"same size, same digest", true, body, false},
        {"same size, other content", true, same_size_other, true},
        {"other size", true, body + "x", true},
        {"HEAD without a length", false, body, true},
    };
    for (const auto& c : cases) {
        RawHttpServer server(serving(body, c.head_length));
        write_file(target_, c.present);
        // The file is made non-executable first, so the 0755 check shows that even a kept file is
        // made runnable.
        fs::permissions(target_, fs::perms(0644));
        const auto messages = run(job_for(server.url(), sha256sum_of(body)));
        const auto requests = server.requests();
        ASSERT_FALSE(messages.empty()) << c.rule;
        if (c.downloads) {
            EXPECT_EQ(messages.back(), EngineDownloadMessage(engine_download::Finished{"bin/sf18_linux"})) << c.rule;
            EXPECT_EQ(requests.size(), 2u) << c.rule;
        } else {
            EXPECT_EQ(messages, std::vector<EngineDownloadMessage>{engine_download::AlreadyPresent{"bin/sf18_linux"}})
                << c.rule;
            EXPECT_EQ(requests, std::vector<std::string>{std::string("HEAD ") + engine_download_path}) << c.rule;
        }
        EXPECT_EQ(read_file(target_), body) << c.rule;
        EXPECT_EQ(mode_of(target_), 0755u) << c.rule << ": the stored engine can be run";
    }
}

// Neither HEAD nor GET announces a length, so the total becomes 1 and the percent is bytes * 100.
// For 30000 bytes that is far above 100, yet the download still finishes.
TEST_F(EngineDownload, AReplyWithoutALengthCountsAgainstATotalOfOne) {
    const std::string body = random_bytes(30'000, 5);
    RawHttpServer server([&](const std::string& method, const std::string&) {
        return http_reply(200, method == "HEAD" ? "" : body, std::nullopt);
    });
    const auto messages = run(job_for(server.url(), sha256sum_of(body)));
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages.front(), EngineDownloadMessage(engine_download::Progress{0, 0, 0, 1}));
    const auto& last_progress = std::get<engine_download::Progress>(messages[messages.size() - 2]);
    EXPECT_EQ(last_progress.total, 1u);
    EXPECT_GT(last_progress.percent, 100.0f);
    EXPECT_EQ(messages.back(), EngineDownloadMessage(engine_download::Finished{"bin/sf18_linux"}));
    EXPECT_EQ(read_file(target_), body);
}

TEST_F(EngineDownload, EveryFailureIsReportedAndLeavesTheOldEngineAlone) {
    const std::string body = random_bytes(20'000, 6);
    const std::string digest = sha256sum_of(body);
    // The GET announces the full length but sends only half the body before the connection closes,
    // so the byte count ends short.
    const auto truncated = [&](const std::string& method, const std::string&) {
        return method == "HEAD" ? http_reply(200, "", body.size())
                                : http_reply(200, body.substr(0, body.size() / 2), body.size());
    };
    struct Case {
        const char* rule;
        RawHttpServer::Script script;  // empty: nothing listens
        std::string sha256;
        std::function<void()> prepare;
        // Where failure is nullopt, only the prefix in begins is checked, so the text may carry
        // further detail after it.
        std::optional<std::string> failure;  // nothing: any non-empty text
        bool contacts_host;
        std::string begins;  // plain words the text starts with
    };
    const Case cases[] = {
        {"404", [](auto&, auto&) { return http_reply(404, "not here"); }, digest, {}, "bad status (404)", true, ""},
        {"digest mismatch", serving(body), sha256sum_of("another engine"), {}, kVerificationFailed, true, ""},
        {"body cut short", truncated, digest, {}, std::nullopt, true, engine_file_truncated},
        {"connection refused", {}, digest, {}, std::nullopt, true, engine_download_unreachable},
        {"bin is a file", serving(body), digest,
         [] {
             // Replacing the bin folder with a plain file makes creating the part file inside it
             // fail.
             fs::remove_all("bin");
             std::ofstream("bin") << "not a folder";
         },
         engine_file_create_failed, true, ""},
        {"a full disk on a small body", serving(body), digest, [&] { fs::create_symlink("/dev/full", part_); },
         engine_file_finalize_failed, true, ""},
        {"a full disk mid-way", serving(random_bytes(3 * engine_write_buffer_size, 8)), digest,
         [&] { fs::create_symlink("/dev/full", part_); }, engine_file_write_failed, true, ""},
        {"no pinned digest", serving(body), "", {}, kVerificationFailed, false, ""},
    };
    for (const auto& c : cases) {
        fs::remove_all("bin");
        write_file(target_, "old engine");
        // Runs after the old engine is written, so a case can replace the whole bin folder.
        if (c.prepare) c.prepare();
        std::optional<RawHttpServer> server;
        std::string base = testing::refused_base_url();
        // A server exists only for cases with a script. Otherwise the URL points at a loopback
        // port where nothing listens.
        if (c.script) base = server.emplace(c.script).url();

        const auto messages = run(job_for(base, c.sha256));

        ASSERT_FALSE(messages.empty()) << c.rule;
        const auto* failed = std::get_if<engine_download::Failed>(&messages.back());
        ASSERT_NE(failed, nullptr) << c.rule;
        if (c.failure) {
            EXPECT_EQ(failed->error, *c.failure) << c.rule;
        } else {
            EXPECT_FALSE(failed->error.empty()) << c.rule;
        }
        // Every string starts with the empty prefix, so cases with no begins text impose no prefix
        // check.
        EXPECT_TRUE(failed->error.starts_with(c.begins)) << c.rule << ": " << failed->error;
        // symlink_status looks at the link itself rather than its target. The /dev/full cases
        // therefore pass only if the link is removed too.
        EXPECT_FALSE(fs::exists(fs::symlink_status(part_))) << c.rule << ": the part file is gone";
        // In the "bin is a file" case there is no folder and no old engine to compare against.
        if (fs::is_directory("bin")) {
            EXPECT_EQ(read_file(target_), "old engine") << c.rule;
        }
        if (server && !c.contacts_host) {
            EXPECT_TRUE(server->requests().empty()) << c.rule;
        }
    }
}

// The sink raises the cancel flag as soon as some bytes have arrived. After that no Finished,
// Failed or AlreadyPresent may follow. The old engine must survive and the part file must be
// removed.
TEST_F(EngineDownload, StoppingMidWaySendsNothingMoreAndCleansUp) {
    const std::string body = random_bytes(4 * engine_write_buffer_size, 11);
    RawHttpServer server(serving(body));
    write_file(target_, "old engine");
    std::atomic<bool> cancel{false};
    std::vector<EngineDownloadMessage> messages;
    run_engine_download(
        job_for(server.url(), sha256sum_of(body)),
        [&](EngineDownloadMessage message) {
            // The message is copied rather than moved because it is inspected after being stored.
            messages.push_back(message);
            if (const auto* progress = std::get_if<engine_download::Progress>(&message);
                progress && progress->bytes > 0)
                cancel = true;  // the program is closing
            return true;
        },
        cancel);
    ASSERT_FALSE(messages.empty());
    for (const auto& message : messages)
        EXPECT_TRUE(std::holds_alternative<engine_download::Progress>(message)) << "no end message after a stop";
    EXPECT_EQ(read_file(target_), "old engine");
    EXPECT_FALSE(fs::exists(part_));
}

// Runs the whole chain. The start returns a Task holding exactly one Background effect. run_work
// executes it here and posts Messages to the channel. Each message is then fed to app.update, and
// the last returned Task is kept for the settings write check.
TEST_F(EngineDownload, FromTheButtonToTheStoredEngine) {
    const std::string body = random_bytes(100'000, 12);
    RawHttpServer server(serving(body));
    // A real SystemEnvironment, so engine_file_found reflects whether the engine file actually
    // exists on disk.
    App app = testing::boot_state_app(std::make_shared<SystemEnvironment>());
    ASSERT_FALSE(app.engine.engine_file_found);

    const Task start = start_engine_download(app, server.url(), sha256sum_of(body));
    const auto background = testing::effects_of<effect::Background>(start);
    ASSERT_EQ(background.size(), 1u);
    auto channel = make_channel<Message>(1000);
    // Never raised, so the work runs to completion.
    const std::atomic<bool> stop{false};
    run_work(background[0].work, channel.sender, stop);
    Task last;
    while (auto message = channel.receiver.try_receive()) last = app.update(*message);

    // In the data folder, whatever the working directory.
    const fs::path stored = app_data_path("bin/sf18_linux");
    EXPECT_FALSE(app.engine_download.engine_downloading);
    EXPECT_EQ(app.engine_download.engine_download_bytes, body.size());
    EXPECT_EQ(app.settings_tab.engine_path, stored.string());
    EXPECT_TRUE(app.engine.engine_file_found);
    EXPECT_EQ(testing::effects_of<effect::WriteSettings>(last).size(), 1u);
    EXPECT_EQ(read_file(stored), body);
    // The relative bin/sf18_linux in the working directory must stay absent, proving the engine
    // went only to the data folder.
    EXPECT_FALSE(fs::exists(target_));
}

}  // namespace
}  // namespace corvane
