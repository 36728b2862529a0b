// Chess.com's monthly archive JSON, served by a loopback server to the real
// fetcher (the archive list names one archive, whose body is the input). Any
// body gives games or nothing; games given come each followed by a blank
// line, and the file kept is exactly their scrambled form.

#include <mutex>

#include "fuzz_support.h"
#include "games/fetched_game_files.h"
#include "io/games/game_fetchers.h"
#include "support/loopback_http_server.h"
#include "text/scramble.h"
#include "io/text/text_file.h"

using namespace corvane;

namespace {

constexpr std::string_view kKey = "fuzz-scramble15";

class ArchiveServer {
public:
    ArchiveServer() {
        server_.server().Get("/pub/player/Fuzzer/games/archives",
                             [this](const httplib::Request&, httplib::Response& response) {
                                 response.set_content(R"({"archives":[")" + server_.url("/month") + R"("]})",
                                                      "application/json");
                             });
        server_.server().Get("/month", [this](const httplib::Request&, httplib::Response& response) {
            const std::lock_guard lock(mutex_);
            response.set_content(body_, "application/json");
        });
        server_.start();
    }
    void serve(std::string body) {
        const std::lock_guard lock(mutex_);
        body_ = std::move(body);
    }
    [[nodiscard]] std::string url() const { return server_.url(); }

private:
    testing::LoopbackHttpServer server_;
    std::mutex mutex_;
    std::string body_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ArchiveServer server;
    const std::string_view text = fuzz::as_text(data, size);
    server.serve(std::string(text));
    const std::uint8_t color = size > 0 && (data[0] & 1) ? 1 : 0;
    const auto folder = fuzz::scratch_folder();
    const auto file = folder / chesscom_games_file(color);
    std::filesystem::remove(file);

    const auto fetched = fetch_chesscom_games(server.url(), "Fuzzer", color, folder, kKey);
    const auto& games = fetched.pgn;
    fuzz::require(fetched.notes.months_left_out == 0, "a list of one month is read whole");
    if (!games) {
        fuzz::require(!std::filesystem::exists(file), "no games leave no file");
        return 0;
    }
    fuzz::require(games->ends_with("\n\n"), "every game is followed by a blank line");
    const auto stored = read_text_file(file);
    fuzz::require(stored && unscramble_bytes(*stored, kKey) == *games, "the file kept holds the games given");
    return 0;
}
