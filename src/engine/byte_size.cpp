/*
 * Formats byte counts for the download progress; each unit's threshold includes its bound, so
 * 1,024 bytes stays in Bytes.
 */
#include "engine/byte_size.h"

#include <fmt/format.h>

#include "text/number_format.h"

namespace corvane {

std::string format_byte_size(std::uint64_t bytes) {
    constexpr std::uint64_t kKilo = 1024;
    constexpr std::uint64_t kMega = 1024 * 1024;
    if (bytes <= kKilo) return fmt::format("{} Bytes", bytes);
    // 1,536 bytes gives 1.5 KB.
    if (bytes <= kMega) return format_fixed(double(float(bytes) / float(kKilo)), 1) + " KB";
    return format_fixed(double(float(bytes) / float(kMega)), 2) + " MB";
}

}  // namespace corvane
