// Writes a synthetic Lichess puzzle CSV file of any size, for benchmarks and
// manual tests of the puzzle search and of solving: the real header, then the
// first row of the public Lichess puzzle database, then rows made by playing
// legal chess (see puzzles/synthetic_puzzles.h): every puzzle replays legally
// from its FEN. The same seed gives the same file whatever the thread count.
//
//   puzzle_csv_gen [--rows N] [--seed S] [--threads T] [--out PATH]   (PATH "-" = standard output)

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "puzzles/synthetic_puzzles.h"

namespace {

using namespace corvane;

constexpr std::string_view kRealRow =
    "0009B,r2qr1k1/b1p2ppp/pp4n1/P1P1p3/4P1n1/B2P2Pb/3NBP1P/RN1QR1K1 b - - 1 16,b6c5 e2g4 h3g4 d1g4,1112,74,87,569,"
    "advantage middlegame short,https://lichess.org/4MWQCxQ6/black#31,"
    "Kings_Pawn_Game Kings_Pawn_Game_Leonardis_Variation\n";

int usage() {
    std::fputs("usage: puzzle_csv_gen [--rows N] [--seed S] [--threads T] [--out PATH]\n", stderr);
    return 2;
}

bool write_all(std::FILE* out, std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t rows = 5'400'000;
    std::uint64_t seed = 1;
    std::uint64_t threads = std::max(1U, std::thread::hardware_concurrency());
    std::string out_path = "-";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string_view value = argv[++i];
        if (arg == "--out") {
            out_path = value;
            continue;
        }
        std::uint64_t number = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (ec != std::errc{} || end != value.data() + value.size()) return usage();
        if (arg == "--rows") {
            rows = number;
        } else if (arg == "--seed") {
            seed = number;
        } else if (arg == "--threads" && number > 0) {
            threads = std::min<std::uint64_t>(number, 256);
        } else {
            return usage();
        }
    }
    std::FILE* out = out_path == "-" ? stdout : std::fopen(out_path.c_str(), "wb");
    if (out == nullptr) {
        std::perror(out_path.c_str());
        return 1;
    }
    bool written = write_all(out, kPuzzleCsvHeader) && (rows == 0 || write_all(out, kRealRow));

    // Chunks are made a batch at a time on the threads and written in order.
    const std::uint64_t generated = rows > 0 ? rows - 1 : 0;
    const std::uint64_t chunks = (generated + kSyntheticChunkRows - 1) / kSyntheticChunkRows;
    const std::uint64_t batch = threads * 8;
    std::vector<std::string> texts(batch);
    for (std::uint64_t first = 0; written && first < chunks; first += batch) {
        const std::uint64_t count = std::min(batch, chunks - first);
        std::atomic<std::uint64_t> next{0};
        auto work = [&] {
            for (std::uint64_t i = next++; i < count; i = next++) {
                const std::uint64_t chunk = first + i;
                texts[i].clear();
                append_synthetic_chunk(seed, chunk, generated - chunk * kSyntheticChunkRows, texts[i]);
            }
        };
        std::vector<std::thread> pool;
        for (std::uint64_t t = 1; t < std::min(threads, count); ++t) pool.emplace_back(work);
        work();
        for (auto& thread : pool) thread.join();
        for (std::uint64_t i = 0; written && i < count; ++i) written = write_all(out, texts[i]);
    }
    const bool closed = out == stdout ? std::fflush(out) == 0 : std::fclose(out) == 0;
    if (!written || !closed) {
        std::perror(out_path.c_str());
        return 1;
    }
    return 0;
}
