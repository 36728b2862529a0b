// Benchmark of the puzzle search over a Lichess-shaped puzzle CSV file (make
// one with tools/puzzle_csv_gen).
//
//   puzzle_scan_bench --csv FILE [benchmark flags]   Google Benchmark runs
//   puzzle_scan_bench --csv FILE --once QUERY         one scan; prints its time, counts and peak memory
//   puzzle_scan_bench --csv FILE --verify             parallel scan == sequential reader, for each QUERY
//
// QUERY: "nothing" (a rating range above every puzzle: the whole file is read
// and nothing kept), "default" (the search form's defaults, limit 5000),
// "opening" (Sicilian, side White, theme fork, no limit), "indian" (the
// Indian_Defense family, whose name also ends three other families' tags; no
// limit).

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "io/puzzles/puzzle_scan.h"

namespace {

using namespace corvane;

std::string g_csv;

std::optional<SearchQuery> named_query(std::string_view name) {
    SearchQuery query;  // rating 0..4500, popularity >= 0, all themes, any opening, limit 5000
    if (name == "nothing") {
        query.min_rating = 3500;
        query.max_rating = 4500;
        query.limit = UINT64_MAX;
    } else if (name == "opening") {
        query.opening = OpeningFilter::Sicilian;
        query.side = OpeningSide::White;
        query.theme = PuzzleTheme::Fork;
        query.limit = UINT64_MAX;
    } else if (name == "indian") {
        query.opening = OpeningFilter::IndianDefense;
        query.limit = UINT64_MAX;
    } else if (name != "default") {
        return std::nullopt;
    }
    return query;
}

// Peak resident memory of this process, in KiB.
long peak_rss_kib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

void run_scan(benchmark::State& state, const char* query_name, bool sequential) {
    const SearchQuery query = *named_query(query_name);
    ScanResult result;
    for (auto _ : state) {
        ScanControl control;
        result =
            sequential ? scan_puzzle_csv_sequential(g_csv, query, control) : scan_puzzle_csv(g_csv, query, control);
        benchmark::DoNotOptimize(result.puzzles.data());
    }
    if (result.status == ScanStatus::CannotOpen) state.SkipWithError("cannot open the CSV file (pass --csv FILE)");
    state.counters["rows"] = static_cast<double>(result.rows_read);
    state.counters["matched"] = static_cast<double>(result.puzzles.size());
    state.counters["rows/s"] = benchmark::Counter(
        static_cast<double>(result.rows_read) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ScanKeepsNothing(benchmark::State& state) { run_scan(state, "nothing", false); }
void BM_ScanDefaultQuery(benchmark::State& state) { run_scan(state, "default", false); }
void BM_ScanOpeningQuery(benchmark::State& state) { run_scan(state, "opening", false); }
void BM_ScanIndianFamily(benchmark::State& state) { run_scan(state, "indian", false); }
void BM_SequentialReaderKeepsNothing(benchmark::State& state) { run_scan(state, "nothing", true); }

BENCHMARK(BM_ScanKeepsNothing)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScanDefaultQuery)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScanOpeningQuery)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScanIndianFamily)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SequentialReaderKeepsNothing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int once(std::string_view name) {
    const auto query = named_query(name);
    if (!query) {
        std::fprintf(stderr, "unknown query: %.*s\n", static_cast<int>(name.size()), name.data());
        return 2;
    }
    ScanControl control;
    const auto start = std::chrono::steady_clock::now();
    const ScanResult result = scan_puzzle_csv(g_csv, *query, control);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (result.status == ScanStatus::CannotOpen || result.status == ScanStatus::NotPuzzleFile ||
        result.status == ScanStatus::ReadFailed) {
        std::fprintf(stderr, "%s: not a readable puzzle file\n", g_csv.c_str());
        return 1;
    }
    std::printf("seconds %.6f rows %llu matched %zu peak_kib %ld\n", seconds.count(),
                static_cast<unsigned long long>(result.rows_read), result.puzzles.size(), peak_rss_kib());
    return 0;
}

int verify() {
    int status = 0;
    for (const char* name : {"nothing", "default", "opening", "indian"}) {
        const SearchQuery query = *named_query(name);
        ScanControl parallel_control;
        ScanControl sequential_control;
        const ScanResult parallel = scan_puzzle_csv(g_csv, query, parallel_control);
        const ScanResult sequential = scan_puzzle_csv_sequential(g_csv, query, sequential_control);
        // The counters agree exactly only when the whole file was read; a
        // scan stopped by the limit has read ahead on other threads.
        const bool same =
            parallel.status == sequential.status && parallel.puzzles == sequential.puzzles &&
            (parallel.status != ScanStatus::Finished || parallel_control.snapshot() == sequential_control.snapshot());
        std::printf("%-8s %s: %zu puzzles, %llu rows\n", name, same ? "identical" : "DIFFERENT",
                    parallel.puzzles.size(), static_cast<unsigned long long>(sequential.rows_read));
        if (!same) status = 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string_view> once_query;
    bool verify_mode = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--csv" && i + 1 < argc) {
            g_csv = argv[++i];
        } else if (arg == "--once" && i + 1 < argc) {
            once_query = argv[++i];
        } else if (arg == "--verify") {
            verify_mode = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (g_csv.empty()) {
        std::fputs(
            "usage: puzzle_scan_bench --csv FILE [--once nothing|default|opening|indian | --verify | benchmark "
            "flags]\n",
            stderr);
        return 2;
    }
    if (once_query) return once(*once_query);
    if (verify_mode) return verify();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
