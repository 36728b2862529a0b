/*
 * Decides whether one dotted version text is later than another. next_part cuts the leading part
 * off a view it is given by reference, compare_part orders two parts, and is_newer_version takes
 * parts from both texts in step until they differ or one text runs out.
 */
#include "text/version_order.h"

#include <algorithm>

namespace corvane {

namespace {

bool all_digits(std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// <0, 0 or >0 as `a` is before, equal to or after `b`.
int compare_part(std::string_view a, std::string_view b) {
    if (all_digits(a) && all_digits(b)) {
        // Compare digit strings without converting, so no length overflows.
        a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
        b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
        if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    }
    return a.compare(b);
}

std::string_view next_part(std::string_view& text) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    text.remove_prefix(dot == std::string_view::npos ? text.size() : dot + 1);
    return part;
}

}  // namespace

bool is_newer_version(std::string_view candidate, std::string_view current) {
    bool candidate_done = candidate.empty();
    bool current_done = current.empty();
    while (!candidate_done && !current_done) {
        candidate_done = candidate.find('.') == std::string_view::npos;
        current_done = current.find('.') == std::string_view::npos;
        if (const int order = compare_part(next_part(candidate), next_part(current)); order != 0) return order > 0;
    }
    return !candidate_done && current_done;
}

}  // namespace corvane
