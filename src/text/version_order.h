#pragma once
// Orders version texts such as "4.5.0" for the update check.

#include <string_view>

namespace corvane {

// True when `candidate` names a later version than `current`. Dot-separated
// parts are compared in turn, as numbers when both are all digits ("4.10.0"
// is later than "4.5.0"), else byte by byte; when one text runs out first,
// the longer one is later ("4.5.0.1" after "4.5.0").
[[nodiscard]] bool is_newer_version(std::string_view candidate, std::string_view current);

}  // namespace corvane
