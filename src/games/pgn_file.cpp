#include "games/pgn_file.h"

#include <algorithm>
#include <fstream>

#include "text/scramble.h"
#include "text/text_file.h"
#include "text/utf8.h"

namespace corvane {

std::string read_pgn_file(const std::string& path) {
    std::string text;
    // Most databases fit, so the text is seldom copied while it grows.
    text.reserve(5'000'000);
    std::ifstream in(path, std::ios::binary);
    if (!in) return text;
    std::size_t games = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!is_valid_utf8(line)) continue;
        if (line.starts_with("[Event ") && ++games > pgn_file_game_limit) break;
        text += line;
        text += '\n';
    }
    return text;
}

namespace {

bool is_scrambled_file(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ending = path.substr(path.size() - 4);
    // ASCII only: the letter case rule must not follow the user's locale.
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return ending == ".dat";
}

}  // namespace

std::string read_pgn_database(const std::string& path, PgnFileRead read, std::string_view scramble_key) {
    if (is_scrambled_file(path)) {
        const auto bytes = read_text_file(path);
        if (!bytes) return {};
        // A wrong key or a damaged file gives bytes that are not text.
        std::string text = unscramble_bytes(*bytes, scramble_key);
        return is_valid_utf8(text) ? text : std::string();
    }
    if (read == PgnFileRead::FirstGames) return read_pgn_file(path);
    return read_text_file(path).value_or(std::string());
}

}  // namespace corvane
