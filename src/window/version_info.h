#pragma once
// The maker's update manifest and its strict reader.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace corvane {

// Download links of a release. The Linux link is `linux` in the manifest;
// the field keeps a suffix because `linux` is a predefined macro in GNU modes.
struct Downloads {
    std::string windows_x64;
    std::string windows_x86;
    std::string linux_x64;
    std::string mac;
    friend bool operator==(const Downloads&, const Downloads&) = default;
};

struct VersionInfo {
    std::string latest_version;
    bool force_update = false;  // read and kept; nothing acts on it
    Downloads downloads;
    friend bool operator==(const VersionInfo&, const VersionInfo&) = default;
};

// The running program's version, as the window title shows it.
inline constexpr const char* corvane_version = CORVANE_VERSION;

// Reads a manifest: a JSON object with `latest_version` (text),
// `force_update` (bool) and `downloads` (an object with the texts
// `windows_x64`, `windows_x86`, `linux`, `mac`), other keys ignored; either
// record may instead be an array of its values in that order. A missing key,
// a wrong type, a wrong element count, a key given twice in one object or
// anything after the value fails with the reason.
[[nodiscard]] std::variant<VersionInfo, std::string> read_version_info(std::string_view text);

// The manifest's Linux link when it is an absolute https URL with a host and
// nothing a launcher could misread; otherwise nothing, and the banner offers
// no download.
[[nodiscard]] std::optional<std::string> update_download_link(const VersionInfo& info);

}  // namespace corvane
