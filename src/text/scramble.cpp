/*
 * XORs the bytes with the key, repeated as often as needed, so the same call scrambles and
 * unscrambles.
 */
#include "text/scramble.h"

namespace corvane {

std::string unscramble_bytes(std::string_view bytes, std::string_view key) {
    std::string out(bytes);
    if (key.empty()) return out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    return out;
}

}  // namespace corvane
