// The game library's load from a PGN file: read as a stream up to the last
// game kept, as "Open PGN" (3,000 games) and the configured database (2,000)
// do.
//
//   pgn_library_load_bench --pgn FILE --once [--database]   one load; prints
//       "<seconds> s <kept> games more=<0|1> peak <KiB> KiB"
//   pgn_library_load_bench [benchmark flags]                 Google Benchmark
//       runs on a generated file of 20,000 games in the temporary folder
//   pgn_library_load_bench --write-sample FILE GAMES         the games above
//   pgn_library_load_bench --write-lost-comment FILE MB      games without
//       Event tags or comments, about MB megabytes, the first holding a
//       comment that never closes (pgn_lost_comment_memory.sh)
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "games/pgn_file.h"
#include "io/games/pgn_file_reader.h"

namespace {

std::string g_pgn;

// A game of 33 plies with clock and evaluation comments and the tags the big
// servers export, about 1.58 kB (300,000 games make about 473 MB); only the
// players and the site change from game to game.
std::string sample_game(int n) {
    std::string text = "[Event \"Rated Blitz game\"]\n[Site \"https://example.org/" + std::to_string(n) +
                       "\"]\n[Date \"2023.01.01\"]\n[White \"Player" + std::to_string(n % 997) +
                       "\"]\n[Black \"Player" + std::to_string(n % 991) +
                       "\"]\n[Result \"1-0\"]\n[UTCDate \"2023.01.01\"]\n[UTCTime \"12:00:00\"]\n"
                       "[WhiteElo \"1850\"]\n[BlackElo \"1790\"]\n[ECO \"C41\"]\n[Opening \"Philidor Defense\"]\n"
                       "[TimeControl \"180+0\"]\n[Termination \"Normal\"]\n\n";
    const char* moves[] = {"e4",   "e5",   "Nf3",  "d6",    "d4",   "Bg4",  "dxe5", "Bxf3", "Qxf3",
                           "dxe5", "Bc4",  "Nf6",  "Qb3",   "Qe7",  "Nc3",  "c6",   "Bg5",  "b5",
                           "Nxb5", "cxb5", "Bxb5+", "Nbd7", "O-O-O", "Rd8", "Rxd7", "Rxd7", "Rd1",
                           "Qe6",  "Bxd7+", "Nxd7", "Qb8+", "Nxb8", "Rd8#"};
    for (int i = 0; i < 33; ++i) {
        if (i % 2 == 0) text += std::to_string(i / 2 + 1) + ". ";
        text += moves[i];
        text += " { [%eval 0.17] [%clk 0:02:58] } ";
    }
    text += "1-0\n\n";
    return text;
}

// A game as sample_game writes it without its Event tag and its comments,
// about 0.6 kB; the first holds a comment that never closes.
std::string untagged_game(long n) {
    std::string text = "[Site \"https://example.org/" + std::to_string(n) + "\"]\n[Date \"2023.01.01\"]\n[White \"Player" +
                       std::to_string(n % 997) + "\"]\n[Black \"Player" + std::to_string(n % 991) +
                       "\"]\n[Result \"1-0\"]\n[WhiteElo \"1850\"]\n[BlackElo \"1790\"]\n[ECO \"C41\"]\n"
                       "[Opening \"Philidor Defense\"]\n[TimeControl \"180+0\"]\n[Termination \"Normal\"]\n\n"
                       "1. e4 e5 2. Nf3 d6 3. d4 Bg4 4. dxe5 Bxf3 5. Qxf3 dxe5 6. Bc4 Nf6 7. Qb3 Qe7 8. Nc3 c6\n"
                       "9. Bg5 b5 10. Nxb5 cxb5 11. Bxb5+ Nbd7 12. O-O-O Rd8 13. Rxd7 Rxd7 14. Rd1 Qe6\n"
                       "15. Bxd7+ Nxd7 16. Qb8+ Nxb8 17. Rd8# 1-0\n\n";
    if (n == 0) text.insert(text.find("1. e4 ") + 6, "{a note whose closing brace was lost ");
    return text;
}

void BM_OpenPgnFile(benchmark::State& state) {
    for (auto _ : state) {
        const auto library = corvane::read_pgn_library(g_pgn, corvane::PgnFileRead::Whole, "");
        benchmark::DoNotOptimize(library.games.size());
    }
}
BENCHMARK(BM_OpenPgnFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bool once = false;
    bool database = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--pgn" && i + 1 < argc)
            g_pgn = argv[++i];
        else if (arg == "--once")
            once = true;
        else if (arg == "--database")
            database = true;
        else if (arg == "--write-sample" && i + 2 < argc) {
            // The script's input: `count` games to `path`.
            const std::string path = argv[++i];
            const long count = std::strtol(argv[++i], nullptr, 10);
            std::ofstream out(path, std::ios::binary);
            for (long n = 0; n < count; ++n) out << sample_game(int(n));
            return out ? 0 : 1;
        } else if (arg == "--write-lost-comment" && i + 2 < argc) {
            const std::string path = argv[++i];
            const long bytes = std::strtol(argv[++i], nullptr, 10) * 1000000;
            std::ofstream out(path, std::ios::binary);
            for (long n = 0, written = 0; written < bytes; ++n) {
                const std::string game = untagged_game(n);
                out << game;
                written += long(game.size());
            }
            return out ? 0 : 1;
        } else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (once) {
        const auto start = std::chrono::steady_clock::now();
        const auto library = corvane::read_pgn_library(
            g_pgn, database ? corvane::PgnFileRead::FirstGames : corvane::PgnFileRead::Whole, "");
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%.6f s %zu games more=%d peak %ld KiB\n", seconds, library.games.size(), int(library.more),
                    usage.ru_maxrss);
        return library.readable ? 0 : 1;
    }
    if (g_pgn.empty()) {
        g_pgn = (std::filesystem::temp_directory_path() / "corvane_library_bench.pgn").string();
        std::ofstream out(g_pgn, std::ios::binary);
        for (int n = 0; n < 20000; ++n) out << sample_game(n);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
