#pragma once
// The maker's update manifest.

#include <string>

namespace corvane {

struct Downloads {
    std::string windows_x64;
    std::string mac;
    std::string linux_x64;
    friend bool operator==(const Downloads&, const Downloads&) = default;
};

struct VersionInfo {
    std::string latest_version;
    bool force_update = false;
    Downloads downloads;
    friend bool operator==(const VersionInfo&, const VersionInfo&) = default;
};

// The running program's version, as the window title shows it.
inline constexpr const char* corvane_version = CORVANE_VERSION;

}  // namespace corvane
