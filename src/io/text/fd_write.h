#pragma once
// Writing to an open file descriptor.

#include <string_view>

namespace corvane {

// Writes every byte of `bytes` to `fd`, again after a signal or a short
// write; false (errno set) on the first failure.
[[nodiscard]] bool write_all(int fd, std::string_view bytes);

}  // namespace corvane
