/*
 * Splits, trims and cuts texts by scanning bytes with find. The results are views into the
 * caller's text, except for without, which builds a new string.
 */
#include "text/text_split.h"

#include <cctype>

namespace corvane {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        // When no separator remains, the last piece runs to the end, so "" gives one empty piece
        // and "a," gives "a" and "".
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const auto start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        // Blanks at the end of the text leave start equal to i, so no empty word is added.
        if (start < i) words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::string without(std::string_view text, std::string_view part) {
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    // The search resumes after each match, so matches never overlap: taking "aa" out of "aaa"
    // leaves "a".
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, from)) {
        out.append(text.substr(from, at - from));
        from = at + part.size();
    }
    out.append(text.substr(from));
    return out;
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(blanks);
    // An empty or all-blank text gives an empty view.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string_view path_file_name(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    // Trailing slashes are stripped first, so "a/b/" gives "b". A lone "/" gives an empty name,
    // and a path with no '/' is returned whole.
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace corvane
