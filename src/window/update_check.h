#pragma once
// Asks the maker's host whether a newer version exists.

#include <atomic>
#include <optional>
#include <string>

#include "window/version_info.h"

namespace corvane {

// The maker's host chosen at build time (a base URL such as
// "https://example.org"); empty when none was configured.
[[nodiscard]] std::string maker_host();

// The manifest's reply size limit; a manifest is a few hundred bytes.
inline constexpr std::uint64_t version_manifest_cap = 64 * 1024;

struct UpdateCheckOutcome {
    std::optional<VersionInfo> info;
    // The diagnostic line of a failed check ("Request Error: …" or
    // "JSON Parsing Error: …"); empty when the check succeeded or was not made.
    std::string failure;
    friend bool operator==(const UpdateCheckOutcome&, const UpdateCheckOutcome&) = default;
};

// Fetches `<host>/version.json?t=<seconds since 1970>` and reads it as a
// manifest. Nothing (and no failure) when `host` is empty. A transport error,
// a non-2xx status or a reply over the cap is a request error; a reply that
// does not read is a parsing error. Connects within 10 s and ends within 30 s.
[[nodiscard]] UpdateCheckOutcome check_for_update(const std::string& host, const std::atomic<bool>* cancel = nullptr);

}  // namespace corvane
