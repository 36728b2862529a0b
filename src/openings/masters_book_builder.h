#pragma once
// The masters-book builder: after a reply is accepted, walks the explorer's
// three most played moves three plies deep, breadth first, and adds every
// reply it gets to the cache file.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace corvane {

struct MastersBookSettings {
    std::string base_url;
    // Read before every request, so a token saved meanwhile counts.
    std::function<std::string()> token;
    std::filesystem::path cache_file;
    // Spaces the requests apart; cached positions are expanded without it.
    std::chrono::milliseconds pause{150};
};

// Runs on the calling thread until the walk is done or `stop` is set (checked
// between positions, during the pause and by the request itself). Starts from
// what the cache file holds, requests at most 40 positions, retries nothing,
// and rewrites the whole file after every new reply; sends nothing else.
// Returns the number of requests it sent.
std::size_t build_masters_book(const MastersBookSettings& settings, std::string_view start_fen,
                               const std::atomic<bool>& stop);

}  // namespace corvane
