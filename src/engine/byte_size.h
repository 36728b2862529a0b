#pragma once
// Human-readable byte counts for the engine download progress.

#include <cstdint>
#include <string>

namespace corvane {

// "{} Bytes" up to 1,024; "{:.1} KB" up to 1,048,576; "{:.2} MB" above
// (kilo- and megabytes of 1,024 and 1,048,576 bytes, computed in float).
[[nodiscard]] std::string format_byte_size(std::uint64_t bytes);

}  // namespace corvane
