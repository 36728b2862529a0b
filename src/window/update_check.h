#pragma once
// Asks the maker's host whether a newer version exists.

#include <optional>
#include <string>

#include "window/version_info.h"

namespace corvane {

// The maker's host chosen at build time; empty when none was configured.
[[nodiscard]] std::string maker_host();

// The manifest when it announces a version other than this one; nothing when
// no host is configured, the request fails or the reply does not read.
[[nodiscard]] std::optional<VersionInfo> check_for_update(const std::string& host);

}  // namespace corvane
