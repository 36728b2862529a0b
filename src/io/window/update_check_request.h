#pragma once
// Asks the maker's host whether a newer version exists.

#include <atomic>
#include <string>

#include "window/update_check.h"

namespace corvane {

// Fetches `<host>/version.json?t=<seconds since 1970>` and reads it as a
// manifest. Nothing (and no failure) when `host` is empty. A transport error,
// a non-2xx status or a reply over the cap is a request error; a reply that
// does not read is a parsing error. Connects within 10 s and ends within 30 s.
[[nodiscard]] UpdateCheckOutcome check_for_update(const std::string& host, const std::atomic<bool>* cancel = nullptr);
}  // namespace corvane
