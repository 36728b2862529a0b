#pragma once
// One game of the PGN library.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace corvane {

struct LibraryGame {
    std::string white = "Unknown";
    std::string black = "Unknown";
    std::string result = "*";
    std::string year = "????";
    std::vector<std::string> moves;
    std::vector<std::uint64_t> position_hashes;
    std::map<std::size_t, std::string> comments;
    std::map<std::size_t, std::string> variations;
    friend bool operator==(const LibraryGame&, const LibraryGame&) = default;
};

}  // namespace corvane
