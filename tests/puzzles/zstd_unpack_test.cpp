// Unpacking the puzzle archive: every frame, and on any failure no part file
// and the earlier CSV as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

#include "io/puzzles/zstd_unpack.h"
#include "support/files.h"
#include "support/temp_home.h"
#include "support/zstd_archive.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;
using testing::zstd_frame;

// The archive holds two zstd frames with a skippable frame between them, and the target must come
// out as the two decoded texts joined in order, replacing the file already there.
TEST(ZstdUnpack, EveryFrameIsDecodedIntoTheTarget) {
    testing::TempHome home;
    const std::string first = testing::puzzle_csv(3000);
    // The second CSV loses its header line so that the joined output reads as one file; the cut
    // uses the length of the first CSV's header, so both CSVs must begin with the same header
    // line.
    const std::string second = testing::puzzle_csv(2000, 3000).substr(first.find('\n') + 1);
    // Big enough that one read and one output buffer do not hold it all.
    const std::string archive = zstd_frame(first) + testing::skippable_frame(100) + zstd_frame(second, 19);
    write_file(home.work() / "db.csv.zst", archive);
    // A target already exists, so success must mean overwriting it, not appending to it or keeping
    // it.
    write_file(home.work() / "db.csv", "an older database");

    // No error value (nullopt) means the unpack succeeded.
    EXPECT_EQ(unpack_zstd_file(home.work() / "db.csv.zst", home.work() / "db.csv"), std::nullopt);
    EXPECT_EQ(read_file(home.work() / "db.csv"), first + second);
    // After success the temporary part file beside the target must no longer exist.
    EXPECT_FALSE(fs::exists(unpack_part_path(home.work() / "db.csv")));
}

// The progress callback gets a running total of archive bytes read, and the test checks how that
// total grows.
TEST(ZstdUnpack, ReportsTheArchiveReadUpToItsWholeSize) {
    testing::TempHome home;
    // Random bytes do not compress, so the archive takes several reads.
    std::mt19937 random(7);
    // With 2,500,000 random bytes from a fixed seed, compression cannot shrink the frame, so the
    // input takes more than one read and the callback fires several times.
    std::string data(2'500'000, '\0');
    for (char& c : data) c = static_cast<char>(random());
    const std::string archive = zstd_frame(data);
    write_file(home.work() / "db.csv.zst", archive);
    std::vector<std::uint64_t> reads;
    const auto progress = [&](std::uint64_t read) { reads.push_back(read); };
    EXPECT_EQ(unpack_zstd_file(home.work() / "db.csv.zst", home.work() / "db.csv", nullptr, progress), std::nullopt);
    EXPECT_EQ(read_file(home.work() / "db.csv"), data);
    // At least two reports, ascending with no repeats (so strictly increasing), and the last one
    // equals the archive's full byte count.
    ASSERT_GE(reads.size(), 2u);
    EXPECT_TRUE(std::is_sorted(reads.begin(), reads.end()));
    EXPECT_EQ(std::adjacent_find(reads.begin(), reads.end()), reads.end());
    EXPECT_EQ(reads.back(), archive.size());
}

// Each case starts from a fresh home holding an older target, and every failure must leave that
// target's text and leave no part file.
TEST(ZstdUnpack, FailuresLeaveTheEarlierTargetAndNoPartFile) {
    const std::string frame = zstd_frame(testing::puzzle_csv(50));
    struct Case {
        const char* name;
        std::optional<std::string> archive;  // none: no archive file at all
        UnpackFailure failure;
        std::string detail;  // empty: any
    };
    // The first case has a complete first frame followed by half a frame, so decoding one good
    // frame is not enough to succeed; the others cut the header after 3 bytes, give zero bytes,
    // give a non-zstd body, or give no archive file.
    const Case cases[] = {
        {"cut inside the second frame", frame + frame.substr(0, frame.size() / 2), UnpackFailure::Decode,
         "incomplete frame"},
        {"cut inside the header", frame.substr(0, 3), UnpackFailure::Decode, "incomplete frame"},
        {"empty", std::string(), UnpackFailure::Decode, "empty archive"},
        {"not zstd", std::string("<html>Not Found</html>"), UnpackFailure::Decode, ""},
        {"missing", std::nullopt, UnpackFailure::ReadArchive, ""},
    };
    for (const auto& c : cases) {
        testing::TempHome home;
        const fs::path archive = home.work() / "db.csv.zst";
        const fs::path target = home.work() / "db.csv";
        // In the missing case no archive is written, which must give ReadArchive rather than
        // Decode.
        if (c.archive) write_file(archive, *c.archive);
        write_file(target, "an older database");
        const auto error = unpack_zstd_file(archive, target);
        // ASSERT stops this test before error is dereferenced if the call unexpectedly succeeded.
        ASSERT_TRUE(error.has_value()) << c.name;
        EXPECT_EQ(error->failure, c.failure) << c.name;
        if (!c.detail.empty()) {
            EXPECT_EQ(error->detail, c.detail) << c.name;
        }
        EXPECT_EQ(read_file(target), "an older database") << c.name;
        EXPECT_FALSE(fs::exists(unpack_part_path(target))) << c.name;
    }
}

TEST(ZstdUnpack, AnUncreatableTargetAndAStopAreReported) {
    testing::TempHome home;
    const fs::path archive = home.work() / "db.csv.zst";
    write_file(archive, zstd_frame("a,b\n"));
    // The parent folder does not exist, so opening the output fails and is reported as
    // CreateOutput.
    const auto no_folder = unpack_zstd_file(archive, home.work() / "missing" / "db.csv");
    ASSERT_TRUE(no_folder.has_value());
    EXPECT_EQ(no_folder->failure, UnpackFailure::CreateOutput);

    // The stop flag is already set before the call begins, so the unpack must report Stopped.
    const std::atomic<bool> stop{true};
    const auto stopped = unpack_zstd_file(archive, home.work() / "db.csv", &stop);
    ASSERT_TRUE(stopped.has_value());
    EXPECT_EQ(stopped->failure, UnpackFailure::Stopped);
    // No earlier target was written in this test, so a stopped run must not create one.
    EXPECT_FALSE(fs::exists(home.work() / "db.csv"));
}

}  // namespace
}  // namespace corvane
