// Perft benchmark of the move generator.
//
//   perft_bench                              Google Benchmark runs of the standard positions
//   perft_bench --fen "<FEN>" --depth N     one perft, printed as "Nodes searched: N" (used by
//                                            perft_vs_stockfish.sh to time the whole process)

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "chess/fen.h"
#include "chess/perft.h"

namespace {

using corvane::chess::parse_fen;
using corvane::chess::perft;

// A well-known perft test position with castling rights on both sides and many tactical moves.
constexpr const char* kKiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

// The FEN is parsed once, outside the timed loop. A parse error skips the benchmark with the
// parser's message.
void run_perft(benchmark::State& state, const char* fen) {
    const auto pos = parse_fen(fen);
    if (!pos.ok()) {
        state.SkipWithError(pos.error().c_str());
        return;
    }
    // The depth comes from the Arg values registered below.
    const int depth = static_cast<int>(state.range(0));
    std::uint64_t nodes = 0;
    // Every iteration recomputes the same count, so nodes holds the last result.
    for (auto _ : state) {
        nodes = perft(*pos, depth);
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    // kIsRate divides the total over all iterations by the elapsed time. With perft 5 from the
    // start (4,865,609 nodes), ten iterations in one second give about 48.7 million nodes/s.
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

void BM_PerftStart(benchmark::State& state) { run_perft(state, corvane::chess::kStartFen.data()); }
void BM_PerftKiwipete(benchmark::State& state) { run_perft(state, kKiwipete); }

BENCHMARK(BM_PerftStart)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftKiwipete)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

int single_run(std::string_view fen, std::string_view depth_text) {
    int depth = 0;
    // The whole text must parse as a number: for "5x", ptr stops before the end and the depth is
    // rejected. Values outside 0 to 12 are refused too, with exit code 2.
    const auto [ptr, ec] = std::from_chars(depth_text.data(), depth_text.data() + depth_text.size(), depth);
    if (ec != std::errc{} || ptr != depth_text.data() + depth_text.size() || depth < 0 || depth > 12) {
        std::fprintf(stderr, "bad depth: %.*s\n", static_cast<int>(depth_text.size()), depth_text.data());
        return 2;
    }
    const auto pos = parse_fen(fen);
    if (!pos.ok()) {
        std::fprintf(stderr, "bad FEN: %s\n", pos.error().c_str());
        return 2;
    }
    std::printf("Nodes searched: %llu\n", static_cast<unsigned long long>(perft(*pos, depth)));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Only this exact four-argument order selects the single run. Anything else goes to Google
    // Benchmark, which exits 1 on arguments it does not recognize.
    if (argc == 5 && std::strcmp(argv[1], "--fen") == 0 && std::strcmp(argv[3], "--depth") == 0)
        return single_run(argv[2], argv[4]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
