// The puzzle archive unpacker (zstd file to CSV file through a part file).
//
//   zstd_unpack_bench                          Google Benchmark on a generated 64 MiB CSV
//   zstd_unpack_bench --once ARCHIVE TARGET    one unpack, as bench/zstd_unpack_vs_zstd.sh times it

#include <benchmark/benchmark.h>
#include <zstd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "io/puzzles/zstd_unpack.h"

namespace {

namespace fs = std::filesystem;

// Scratch folder holding both the archive and its unpacked CSV; BM_Unpack creates it and removes
// it with everything inside once timing ends.
const fs::path kFolder = fs::temp_directory_path() / "corvane_zstd_unpack_bench";

// Appends rows until the CSV reaches csv_bytes, so the last row can run past it. Id, rating and
// popularity change per row (row 1: id 7919, rating 601, popularity 1), so the data does not
// compress to almost nothing.
void make_archive(const fs::path& archive, std::size_t csv_bytes) {
    std::string csv;
    csv.reserve(csv_bytes + 256);
    csv += "PuzzleId,FEN,Moves,Rating,RatingDeviation,Popularity,NbPlays,Themes,GameUrl,OpeningTags\n";
    for (std::size_t i = 0; csv.size() < csv_bytes; ++i) {
        csv += std::to_string(i * 7919 % 99991) +
               ",r1bqkb1r/1p3ppp/p1nppn2/8/3NP3/2N1B3/PPP1BPPP/R2QK2R b KQkq - 3 8,e6e5 d4c6 b7c6 d1d6," +
               std::to_string(600 + i % 2400) + ",80," + std::to_string(i % 100) +
               ",1203,crushing fork middlegame short,https://lichess.org/qW3kD9tZ/black#16,Sicilian_Defense\n";
    }
    // Sized to zstd's worst case, then shrunk to the real compressed length at level 3.
    std::string packed(ZSTD_compressBound(csv.size()), '\0');
    packed.resize(ZSTD_compress(packed.data(), packed.size(), csv.data(), csv.size(), 3));
    std::ofstream(archive, std::ios::binary).write(packed.data(), static_cast<std::streamsize>(packed.size()));
}

void BM_Unpack(benchmark::State& state) {
    fs::create_directories(kFolder);
    const fs::path archive = kFolder / "puzzles.csv.zst";
    const fs::path target = kFolder / "puzzles.csv";
    // 64u << 20 is 67,108,864 bytes; the archive is built once, before timing starts.
    make_archive(archive, 64u << 20);
    for (auto _ : state) {
        // A returned error counts as failure; each iteration overwrites the same target.
        if (corvane::unpack_zstd_file(archive, target)) state.SkipWithError("unpack failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(target)));
    // The error_code overload keeps a failed cleanup from throwing.
    std::error_code ignored;
    fs::remove_all(kFolder, ignored);
}
BENCHMARK(BM_Unpack)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Only exactly "--once ARCHIVE TARGET" takes this path; any other arguments go to Google
    // Benchmark.
    if (argc == 4 && std::strcmp(argv[1], "--once") == 0) {
        if (const auto error = corvane::unpack_zstd_file(argv[2], argv[3])) {
            std::fprintf(stderr, "unpack failed: %s\n", error->detail.c_str());
            return 1;
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
