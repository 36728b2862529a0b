// Reading pasted PGN text of about 10 MB, in shapes that once made the move
// cleaning quadratic: one move followed by millions of check signs, marks,
// castling written with zeros and signs, a tag line full of closing quotes,
// and thousands of ordinary games. Each read must take well under a second;
// the benchmark reports an error when one takes half a second or more.
//
//   pgn_paste_bench [benchmark flags]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "games/pgn_games.h"

namespace {

using namespace corvane;

constexpr std::size_t kSize = 10'000'000;

std::string signs() { return "1. e4" + std::string(kSize, '+') + " e5 *\n"; }

std::string marks() {
    std::string text = "1. e4 e5 2. Nf3 Nc6 3. Bc4 Nf6 4. 0-0";
    while (text.size() < kSize) text += "!?";
    return text + " Bc5 *\n";
}

std::string zero_castling() {
    std::string text = "1. e4 e5 2. Nf3 Nc6 3. Bc4 Nf6 4. ";
    while (text.size() < kSize) text += "0-0+";
    return text + " Bc5 *\n";
}

std::string tag_quotes() {
    std::string text = "[Event \"Big\"]\n[White \"Anna";
    while (text.size() < kSize) text += "\"]";
    return text + "\n\n1. e4 e5 *\n";
}

std::string many_games() {
    const std::string game =
        "[Event \"Casual\"]\n[White \"Anna\"]\n[Black \"Ben\"]\n[Result \"1-0\"]\n\n"
        "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O "
        "9. h3 Nb8 10. d4 Nbd7 {Breyer} 11. Nbd2 Bb7 12. Bc2 Re8 (12... c5 13. d5) 13. Nf1 Bf8 "
        "14. Ng3 g6 15. a4 c5 16. d5 c4 17. Bg5 h6 18. Be3 Nc5 19. Qd2 h5 20. Bg5 Be7 1-0\n\n";
    std::string text;
    while (text.size() < kSize) text += game;
    return text;
}

void read_text(benchmark::State& state, std::string (*make)()) {
    const std::string text = make();
    std::size_t games = 0;
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto read = read_pgn_games(text);
        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        games = read.size();
        benchmark::DoNotOptimize(read.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
    state.counters["games"] = static_cast<double>(games);
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    if (games == 0) state.SkipWithError("no game read");
    if (slowest >= 0.5) state.SkipWithError("a read took half a second or more");
}

BENCHMARK_CAPTURE(read_text, signs, &signs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(read_text, marks, &marks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(read_text, zero_castling, &zero_castling)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(read_text, tag_quotes, &tag_quotes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(read_text, many_games, &many_games)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
