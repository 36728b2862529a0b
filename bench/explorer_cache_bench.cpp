// Reading megadatabase.json (the explorer cache) as start-up does.
//
//   explorer_cache_bench                         Google Benchmark on a generated 10 MB cache
//   explorer_cache_bench --write FILE MEGABYTES  writes a generated cache of about that size
//   explorer_cache_bench --once FILE             one read, as bench/explorer_cache_vs_python.sh times it

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "explorer_cache_write.h"
#include "io/openings/explorer_cache_file.h"

namespace {

namespace fs = std::filesystem;

// Replies shaped like the service's: a dozen moves and four top games each.
corvane::ExplorerCache make_cache(std::size_t bytes) {
    corvane::ExplorerCache cache;
    // The running size estimate grows by the FEN length plus 1620 per reply and stops at the first
    // entry that reaches bytes. For 10u << 20 (10,485,760) each entry adds about 1,684 (a FEN of
    // roughly 64 characters plus 1620), so about 6,200 replies are made.
    std::size_t size = 2;
    for (std::size_t i = 0; size < bytes; ++i) {
        corvane::LichessBookResponse reply;
        reply.white = 1000 + i;
        reply.draws = 2000 + i;
        reply.black = 900 + i;
        for (int m = 0; m < 12; ++m)
            reply.moves.push_back({"e2e4", "e4", 100u + m, 200u + m, 50u + m, 2400u + m});
        reply.opening = corvane::LichessOpening{"B90", "Sicilian Defense: Najdorf Variation"};
        for (int g = 0; g < 4; ++g)
            reply.topGames.push_back({"abcd" + std::to_string(g), corvane::LichessPlayer{"Carlsen, M.", 2850},
                                      corvane::LichessPlayer{"Anand, V.", 2780}, "white", 2014});
        // The fullmove number i + 2 differs on every pass, so each key is new and emplace never
        // drops a reply that the size already counted.
        const std::string fen = "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 " + std::to_string(i + 2);
        size += fen.size() + 1620;  // about what one such reply takes in the file
        cache.emplace(fen, std::move(reply));
    }
    return cache;
}

const fs::path kFile = fs::temp_directory_path() / "corvane_explorer_cache_bench.json";

void BM_ReadCache(benchmark::State& state) {
    // The cache is generated and written once, before the timed loop, so each iteration measures
    // only load_explorer_cache reading the same file; if the write fails, the benchmark is skipped
    // with the writer's reason.
    if (auto error = bench::write_explorer_cache(make_cache(10u << 20), kFile)) {
        state.SkipWithError(error->c_str());
        return;
    }
    for (auto _ : state) {
        const auto load = corvane::load_explorer_cache(kFile);
        // A read that ends in any state other than Read marks the run as failed.
        if (load.state != corvane::CacheFileState::Read) state.SkipWithError("the cache did not read");
        benchmark::DoNotOptimize(load.cache.size());
    }
    // Bytes processed is iterations times the file's size, so the report shows read throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(kFile)));
    // A failed removal is ignored, and the file stays in the temporary folder.
    std::error_code ignored;
    fs::remove(kFile, ignored);
}
BENCHMARK(BM_ReadCache)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0) {
        // The count is shifted into bytes: 50 asks for 52,428,800. A non-numeric argument gives 0,
        // and the loop in make_cache never runs, so an empty cache is written.
        const auto megabytes = std::strtoul(argv[3], nullptr, 10);
        if (auto error = bench::write_explorer_cache(make_cache(megabytes << 20), argv[2])) {
            std::fprintf(stderr, "write failed: %s\n", error->c_str());
            return 1;
        }
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--once") == 0) {
        const auto load = corvane::load_explorer_cache(argv[2]);
        if (load.state != corvane::CacheFileState::Read) {
            std::fprintf(stderr, "the cache did not read: %s\n", load.reason.c_str());
            return 1;
        }
        std::printf("%zu\n", load.cache.size());
        return 0;
    }
    // Any other argument shape runs the Google Benchmark suite.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
