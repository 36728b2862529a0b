#pragma once
// The update check's host and outcome.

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

}  // namespace corvane
