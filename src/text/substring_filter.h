#pragma once
// Filtering a list of names by typed text.

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The entries, in order, whose text contains `typed`, ignoring the case of
// ASCII letters (other characters must match exactly).
[[nodiscard]] std::vector<std::string> filter_by_substring(const std::vector<std::string>& entries,
                                                           std::string_view typed);

}  // namespace corvane
