// Start-up to the window and close to exit with a large explorer cache in the
// data folder: runs the program's own start-up (app_main), so the cache is
// read as the program reads it. Built into the run folder beside the program
// so it finds the same resources.
//
//   explorer_cache_start_close --write FILE MEGABYTES [SEED]
//       writes a cache of about that size: positions of random legal games
//       from the start, each with the explorer's kind of reply (a few moves
//       with their SAN and counts, often an opening, up to four top games)
//   explorer_cache_start_close [--since-ns NS] [--close-at-ms MS]
//       prints "window <ms> ms" at the window's first paint, counted from NS
//       (the launcher's CLOCK_REALTIME in nanoseconds, e.g. `date +%s%N`), then
//       asks the window to close MS after NS (as the title bar's close button
//       does) and prints "close asked <realtime ns>"; the launcher takes the
//       time when the process has ended.

#include <time.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "chess/fen.h"
#include "chess/movegen.h"
#include "chess/san.h"
#include "chess/uci_move.h"
#include "explorer_cache_write.h"
#include "io/openings/explorer_cache_file.h"
#include "ui/app_main.h"

namespace {

long long realtime_ns() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return (long long)now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

const char* const kPlayers[] = {"Carlsen, Magnus", "Anand, Viswanathan", "Caruana, Fabiano", "Kasparov, Garry",
                                "Karpov, Anatoly", "Nakamura, Hikaru", "Ding, Liren", "Nepomniachtchi, Ian",
                                "Giri, Anish", "So, Wesley", "Aronian, Levon", "Kramnik, Vladimir",
                                "Topalov, Veselin", "Firouzja, Alireza", "Polgar, Judit", "Hou, Yifan"};
const char* const kOpenings[][2] = {{"B90", "Sicilian Defense: Najdorf Variation"},
                                    {"C65", "Ruy Lopez: Berlin Defense"},
                                    {"D37", "Queen's Gambit Declined: Harrwitz Attack"},
                                    {"E60", "King's Indian Defense: Normal Variation"},
                                    {"A10", "English Opening"},
                                    {"C42", "Petrov's Defense"}};

// Positions of random legal games from the start, each with a reply shaped
// like the explorer's; the counts fall as the games go deeper.
corvane::ExplorerCache make_cache(std::size_t bytes, unsigned seed) {
    using namespace corvane;
    std::mt19937 random(seed);
    const auto below = [&](std::size_t n) { return std::size_t(random() % n); };
    ExplorerCache cache;
    std::size_t size = 2;
    while (size < bytes) {
        chess::Position position = chess::Position::start();
        const std::size_t plies = 4 + below(30);
        for (std::size_t ply = 0; ply < plies && size < bytes; ++ply) {
            const auto legal = chess::legal_moves(position);
            if (legal.size() == 0) break;
            LichessBookResponse reply;
            const std::uint64_t games = 2'000'000 >> std::min<std::size_t>(ply / 2, 20);
            reply.white = games / 3 + below(1000);
            reply.draws = games / 3 + below(1000);
            reply.black = games / 4 + below(1000);
            const std::size_t shown = std::min<std::size_t>(legal.size(), 1 + below(8));
            for (std::size_t m = 0; m < shown; ++m) {
                const chess::Move move = legal[(m * 7 + below(3)) % legal.size()];
                const std::uint64_t share = games >> (m + 1);
                reply.moves.push_back({chess::to_uci(move), chess::to_san(position, move), share / 3 + below(50),
                                       share / 3 + below(50), share / 4 + below(50),
                                       below(5) == 0 ? std::optional<std::uint32_t>() : 2200u + std::uint32_t(below(500))});
            }
            if (below(2) == 0) {
                const auto& opening = kOpenings[below(std::size(kOpenings))];
                reply.opening = LichessOpening{opening[0], opening[1]};
            }
            for (std::size_t g = below(5); g > 0; --g) {
                const auto player = [&]() -> std::optional<LichessPlayer> {
                    if (below(20) == 0) return std::nullopt;
                    return LichessPlayer{kPlayers[below(std::size(kPlayers))], 2500u + std::uint32_t(below(350))};
                };
                const char* winners[] = {"white", "black", nullptr};
                const char* winner = winners[below(3)];
                reply.topGames.push_back({std::to_string(10000000 + below(89999999)), player(), player(),
                                          winner ? std::optional<std::string>(winner) : std::nullopt,
                                          std::int32_t(1950 + below(75))});
            }
            std::string fen = chess::to_fen(position);
            const std::size_t entry = fen.size() + 80 + reply.moves.size() * 95 + (reply.opening ? 50 : 0) +
                                      reply.topGames.size() * 140;
            if (cache.emplace(std::move(fen), std::move(reply)).second) size += entry;
            position = chess::play(position, legal[below(std::min<std::size_t>(legal.size(), 6))]);
        }
    }
    return cache;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--write") == 0) {
        const std::size_t megabytes = std::strtoull(argv[3], nullptr, 10);
        const unsigned seed = argc >= 5 ? unsigned(std::strtoul(argv[4], nullptr, 10)) : 1u;
        const corvane::ExplorerCache cache = make_cache(megabytes << 20, seed);
        if (auto error = bench::write_explorer_cache(cache, argv[2])) {
            std::fprintf(stderr, "write failed: %s\n", error->c_str());
            return 1;
        }
        std::printf("%zu positions\n", cache.size());
        return 0;
    }
    const long long main_at = realtime_ns();
    long long since = main_at;
    long long close_at_ms = -1;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--since-ns" && i + 1 < argc)
            since = std::atoll(argv[++i]);
        else if (option == "--close-at-ms" && i + 1 < argc)
            close_at_ms = std::atoll(argv[++i]);
        else
            rest.push_back(argv[i]);
    }
    int count = int(rest.size());
    rest.push_back(nullptr);

    // Reports the first paint, then asks the window to close at the given time.
    class Watch : public QObject {
    public:
        Watch(long long since, long long close_at_ms) : since_(since), close_at_ms_(close_at_ms) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (!seen_ && event->type() == QEvent::Paint) {
                seen_ = true;
                auto* window = static_cast<QWidget*>(watched);
                QTimer::singleShot(0, this, [this, window] {
                    std::printf("window %.1f ms\n", double(realtime_ns() - since_) / 1e6);
                    std::fflush(stdout);
                    if (close_at_ms_ < 0) return;
                    const long long wait_ms = std::max(0LL, close_at_ms_ - (realtime_ns() - since_) / 1'000'000);
                    QTimer::singleShot(int(wait_ms), window, [window] {
                        std::printf("close asked %lld\n", realtime_ns());
                        std::fflush(stdout);
                        window->close();
                    });
                });
            }
            return false;
        }

    private:
        long long since_;
        long long close_at_ms_;
        bool seen_ = false;
    };
    return corvane::ui::app_main(count, rest.data(), [&](QWidget& window) {
        auto* watch = new Watch(since, close_at_ms);
        watch->setParent(&window);
        window.installEventFilter(watch);
    });
}
