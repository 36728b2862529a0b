#pragma once
// The program's own byte scrambling (XOR with a repeating key). It only keeps
// bundled data from being read at a glance; it is not encryption.

#include <string>
#include <string_view>

namespace corvane {

// Byte i becomes byte i XOR key[i mod key length]; the same call unscrambles.
// An empty key leaves the bytes as they are.
[[nodiscard]] std::string unscramble_bytes(std::string_view bytes, std::string_view key);

}  // namespace corvane
