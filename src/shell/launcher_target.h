#pragma once
// What may be handed to the desktop launcher.

#include <string_view>

namespace corvane {

// True for http(s) URLs and for absolute paths of existing files or folders
// (paths the user chose); anything else (other schemes, relative paths,
// control characters) is refused.
[[nodiscard]] bool is_launchable(std::string_view target);

}  // namespace corvane
