// The puzzle archive unpacker on any downloaded bytes: it succeeds exactly
// when libzstd, decoding the bytes whole in memory, finds complete frames and
// no error, and then the file holds what that decoding gave; a failed unpack
// leaves the earlier file as it was and no part file behind.

#include <zstd.h>

#include <memory>
#include <optional>

#include "fuzz_support.h"
#include "io/puzzles/zstd_unpack.h"
#include "io/text/text_file.h"

using namespace corvane;

namespace {

// Content past this is not unpacked: a few kilobytes of zstd can stand for gigabytes, and the fuzzer would spend
// its time writing them.
constexpr std::size_t kMostContent = 16 * 1024 * 1024;

struct DCtxFree {
    void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
};

enum class Expected { Content, Failure, TooLarge };

// The whole archive decoded in memory in small steps: the content when every frame decoded and ended.
Expected reference_decode(std::string_view archive, std::string& content) {
    const std::unique_ptr<ZSTD_DCtx, DCtxFree> context(ZSTD_createDCtx());
    if (!context) fuzz::fail("cannot make a zstd context");
    if (archive.empty()) return Expected::Failure;
    ZSTD_inBuffer in{archive.data(), archive.size(), 0};
    char out_bytes[4096];
    std::size_t pending = 0;
    for (;;) {
        ZSTD_outBuffer out{out_bytes, sizeof out_bytes, 0};
        pending = ZSTD_decompressStream(context.get(), &out, &in);
        if (ZSTD_isError(pending)) return Expected::Failure;
        content.append(out_bytes, out.pos);
        if (content.size() > kMostContent) return Expected::TooLarge;
        if (in.pos == in.size && out.pos < out.size) break;
    }
    return pending == 0 ? Expected::Content : Expected::Failure;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view archive_bytes = fuzz::as_text(data, size);
    std::string content;
    const Expected expected = reference_decode(archive_bytes, content);
    if (expected == Expected::TooLarge) return 0;

    const auto archive = fuzz::scratch_file("lichess_db_puzzle.csv.zst", archive_bytes);
    const std::string earlier = "PuzzleId,FEN,Moves,Rating,RatingDeviation,Popularity,NbPlays,Themes,GameUrl\n";
    const auto target = fuzz::scratch_file("lichess_db_puzzle.csv", earlier);

    const std::optional<UnpackError> error = unpack_zstd_file(archive, target);
    fuzz::require(!std::filesystem::exists(unpack_part_path(target)), "no part file is left behind");
    if (expected == Expected::Content) {
        fuzz::require(!error, "an archive libzstd reads whole unpacks");
        fuzz::require(read_text_file(target) == content, "the file holds the archive's content");
    } else {
        fuzz::require(error && error->failure == UnpackFailure::Decode, "an archive libzstd refuses is a decode error");
        fuzz::require(read_text_file(target) == earlier, "a failed unpack leaves the earlier file");
    }
    return 0;
}
