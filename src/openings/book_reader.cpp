/*
 * Turns Polyglot book moves into UCI text and links pick-list labels to book paths:
 * `book_path_for_label` gives a label's path, `book_path_spellings` widens it to every case of
 * ".bin", and `active_book_index` matches a stored path against those spellings.
 */
#include "openings/book_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "chess/types.h"

namespace corvane {
namespace {

// Casts through unsigned char because std::tolower on a negative char is undefined.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string decode_book_move(std::uint16_t move) {
    // Bits 0-5 hold the to-square, bits 6-11 the from-square and bits 12-14 the promotion piece.
    const auto to = static_cast<chess::Square>(move & 0x3F);
    const auto from = static_cast<chess::Square>((move >> 6) & 0x3F);
    const unsigned promotion = (move >> 12) & 0x7;
    std::string from_name = chess::square_name(from);
    std::string to_name = chess::square_name(to);
    // The book writes castling as the king taking its rook; we play the king's two-square move.
    if (from_name == "e1" && (to_name == "h1" || to_name == "a1")) to_name = to_name == "h1" ? "g1" : "c1";
    if (from_name == "e8" && (to_name == "h8" || to_name == "a8")) to_name = to_name == "h8" ? "g8" : "c8";
    // Promotion 0 and 5-7 add no letter; 1 gives "n" and 4 gives "q".
    static constexpr std::array<const char*, 5> letters = {"", "n", "b", "r", "q"};
    return from_name + to_name + (promotion < letters.size() ? letters[promotion] : "");
}

std::optional<std::size_t> active_book_index(const std::vector<std::string>& labels,
                                             const std::optional<std::string>& selected,
                                             const std::optional<std::string>& path) {
    // A selected label still in the list wins over any path; one no longer listed falls through to
    // the path match.
    if (selected)
        if (const auto found = std::find(labels.begin(), labels.end(), *selected); found != labels.end())
            return std::size_t(found - labels.begin());
    if (!path) return std::nullopt;
    // The first label with a matching spelling wins: path "/books/bin/gm2600.BIN" matches label
    // "gm2600 (1.50 MB)" through the suffix "/bin/gm2600.BIN".
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // The list names books by "bin/<name>.bin" inside one of the books folders.
        for (const std::string& spelling : book_path_spellings(book_path_for_label(labels[i])))
            if (*path == spelling || path->ends_with("/" + spelling)) return i;
    }
    return std::nullopt;
}

std::string book_path_for_label(std::string_view label) {
    // The size text is the last bracket: a stem may hold " (" itself.
    std::string_view name = label.substr(0, label.rfind(" ("));
    // Without " (" the whole label is the name; surrounding whitespace is trimmed, so "  x (2 MB)"
    // gives "bin/x.bin".
    const auto is_space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!name.empty() && is_space(name.front())) name.remove_prefix(1);
    while (!name.empty() && is_space(name.back())) name.remove_suffix(1);
    return "bin/" + std::string(name) + ".bin";
}

std::vector<std::string> book_path_spellings(const std::string& path) {
    std::vector<std::string> spellings;
    // The extension is checked case-blind, so "x.BIN" also yields all eight spellings.
    if (path.size() < 4 || lower(path.substr(path.size() - 4)) != ".bin") return {path};
    const std::string stem = path.substr(0, path.size() - 3);
    // The stem keeps the dot, and each mask bit uppercases one of b, i, n: mask 5 gives "x.BiN".
    for (int mask = 0; mask < 8; ++mask) {
        std::string extension = "bin";
        for (int i = 0; i < 3; ++i) {
            if (mask & (1 << i))
                extension[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(extension[i])));
        }
        spellings.push_back(stem + extension);
    }
    return spellings;
}

std::vector<std::string> filter_book_labels(const std::vector<std::string>& labels, std::string_view filter) {
    // An empty filter matches every label, since finding an empty string returns 0.
    const std::string wanted = lower(filter);
    std::vector<std::string> matching;
    for (const std::string& label : labels) {
        if (lower(label).find(wanted) != std::string::npos) matching.push_back(label);
    }
    return matching;
}

}  // namespace corvane
