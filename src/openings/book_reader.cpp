#include "openings/book_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <optional>

#include "chess/types.h"
#include "openings/polyglot_book.h"

namespace corvane {
namespace {

constexpr std::uint64_t entry_size = 16;

std::uint64_t read_big_endian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

struct Entry {
    std::uint64_t key = 0;
    std::uint16_t move = 0;
    std::uint16_t weight = 0;
};

// Entry `index` of the book, or nothing when the seek or the read fails.
std::optional<Entry> read_entry(std::ifstream& in, std::uint64_t index) {
    in.clear();
    in.seekg(static_cast<std::streamoff>(index * entry_size));
    std::array<char, entry_size> raw{};
    if (!in || !in.read(raw.data(), raw.size())) return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(raw.data());
    return Entry{read_big_endian(bytes, 8), static_cast<std::uint16_t>(read_big_endian(bytes + 8, 2)),
                 static_cast<std::uint16_t>(read_big_endian(bytes + 10, 2))};
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string decode_book_move(std::uint16_t move) {
    const auto to = static_cast<chess::Square>(move & 0x3F);
    const auto from = static_cast<chess::Square>((move >> 6) & 0x3F);
    const unsigned promotion = (move >> 12) & 0x7;
    std::string from_name = chess::square_name(from);
    std::string to_name = chess::square_name(to);
    // The book writes castling as the king taking its rook; we play the king's two-square move.
    if (from_name == "e1" && (to_name == "h1" || to_name == "a1")) to_name = to_name == "h1" ? "g1" : "c1";
    if (from_name == "e8" && (to_name == "h8" || to_name == "a8")) to_name = to_name == "h8" ? "g8" : "c8";
    static constexpr std::array<const char*, 5> letters = {"", "n", "b", "r", "q"};
    return from_name + to_name + (promotion < letters.size() ? letters[promotion] : "");
}

std::vector<BookCandidate> read_book_candidates(const std::filesystem::path& book, std::uint64_t key) {
    std::vector<BookCandidate> candidates;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(book, error);
    if (error || size < entry_size) return candidates;
    std::ifstream in(book, std::ios::binary);
    if (!in) return candidates;

    const std::uint64_t count = size / entry_size;  // a trailing partial entry is ignored
    std::uint64_t low = 0;
    std::uint64_t high = count;  // half-open: no unsigned wrap below zero
    std::optional<std::uint64_t> found;
    while (low < high) {
        const std::uint64_t mid = low + (high - low) / 2;
        const auto entry = read_entry(in, mid);
        if (!entry) return candidates;
        if (entry->key == key) {
            found = mid;
            break;
        }
        if (entry->key < key) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    if (!found) return candidates;

    std::uint64_t first = *found;
    while (first > 0) {
        const auto previous = read_entry(in, first - 1);
        if (!previous || previous->key != key) break;
        --first;
    }
    for (std::uint64_t index = first; index < count; ++index) {
        const auto entry = read_entry(in, index);
        if (!entry || entry->key != key) break;
        candidates.push_back(BookCandidate{decode_book_move(entry->move), entry->weight});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const BookCandidate& a, const BookCandidate& b) { return a.weight > b.weight; });
    return candidates;
}

std::optional<std::string> polyglot_book_problem(const std::filesystem::path& book, const std::atomic<bool>* stop) {
    return read_polyglot_book(book, stop).problem;
}

std::optional<std::size_t> active_book_index(const std::vector<std::string>& labels,
                                             const std::optional<std::string>& selected,
                                             const std::optional<std::string>& path) {
    if (selected)
        if (const auto found = std::find(labels.begin(), labels.end(), *selected); found != labels.end())
            return std::size_t(found - labels.begin());
    if (!path) return std::nullopt;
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
    const auto is_space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!name.empty() && is_space(name.front())) name.remove_prefix(1);
    while (!name.empty() && is_space(name.back())) name.remove_suffix(1);
    return "bin/" + std::string(name) + ".bin";
}

std::vector<std::string> book_path_spellings(const std::string& path) {
    std::vector<std::string> spellings;
    if (path.size() < 4 || lower(path.substr(path.size() - 4)) != ".bin") return {path};
    const std::string stem = path.substr(0, path.size() - 3);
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
    const std::string wanted = lower(filter);
    std::vector<std::string> matching;
    for (const std::string& label : labels) {
        if (lower(label).find(wanted) != std::string::npos) matching.push_back(label);
    }
    return matching;
}

}  // namespace corvane
