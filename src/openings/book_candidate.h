#pragma once
// Book moves and library statistics shown for the current position.

#include <cstdint>
#include <string>

namespace corvane {

struct BookCandidate {
    std::string uci;
    std::uint16_t weight = 0;
};

struct ReferenceMoveRow {
    std::string san;
    std::uint64_t games = 0;
    std::string results_text;
};

}  // namespace corvane
