#pragma once
// What may be handed to the desktop launcher.

#include <cstdint>
#include <string_view>

namespace corvane {

enum class LaunchKind : std::uint8_t {
    Refused,       // other schemes, relative paths, control characters
    Url,           // an http(s) URL
    AbsolutePath,  // a path the user chose; launched only when it exists
};

[[nodiscard]] LaunchKind launch_kind(std::string_view target);

}  // namespace corvane
