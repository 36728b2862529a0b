#include "games/pgn_tag_pair.h"

namespace corvane {

namespace {

bool is_name_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Where the name and the blanks after it end (`at` is the '['). A value may
// stand on the line after its name ("[Timezone" then "\"UTC\"]").
std::size_t after_name(std::string_view text, std::size_t at) {
    std::size_t i = at + 1;
    // "[ Black \"x\"]": blanks before the name too, as pgn-extract reads it.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t name = i;
    while (i < text.size() && is_name_char(text[i])) ++i;
    if (i == name) return std::string_view::npos;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    return i;
}

// The value as read: written into `unescaped` when it held backslashes.
std::string_view unescape(std::string_view value, bool escaped, std::string& unescaped) {
    if (!escaped) return value;
    unescaped.clear();
    for (std::size_t k = 0; k < value.size(); ++k) {
        // Only a quote and a backslash are escaped; a backslash before
        // anything else is text.
        if (value[k] == '\\' && k + 1 < value.size() && (value[k + 1] == '"' || value[k + 1] == '\\')) ++k;
        unescaped += value[k];
    }
    return unescaped;
}

// Where the value's opening quote stands in the tag pair at `at`: right
// after the name and blanks, or past stray text there (`[WhiteElo Kk6"1855"]`,
// which pgn-extract reads as a rating) up to a quote before any bracket or
// line end; npos when there is none.
std::size_t value_quote(std::string_view text, std::size_t at) {
    if (at >= text.size() || text[at] != '[') return std::string_view::npos;
    std::size_t i = after_name(text, at);
    while (i < text.size() && text[i] != '"' && text[i] != '[' && text[i] != ']' && text[i] != '\n') ++i;
    return i < text.size() && text[i] == '"' ? i : std::string_view::npos;
}

}  // namespace

bool starts_pgn_tag_pair(std::string_view text, std::size_t at) {
    if (at >= text.size() || text[at] != '[') return false;
    const std::size_t i = after_name(text, at);
    return i < text.size() && text[i] == '"';
}

std::optional<PgnTagPair> read_pgn_tag_pair(std::string_view text, std::size_t at, std::string& unescaped) {
    const std::size_t quote = value_quote(text, at);
    if (quote == std::string_view::npos) return std::nullopt;
    std::size_t name_at = at + 1;
    while (text[name_at] == ' ' || text[name_at] == '\t') ++name_at;
    std::size_t name_end = name_at;
    while (is_name_char(text[name_end])) ++name_end;
    const std::string_view name = text.substr(name_at, name_end - name_at);
    const std::size_t first = quote + 1;
    std::size_t i = first;
    bool escaped = false;
    for (; i < text.size() && text[i] != '"' && text[i] != '\n'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] != '\n') {
            escaped = true;
            ++i;
        }
    }
    if (i >= text.size() || text[i] != '"') {
        // The closing quote was lost: the value and the pair end with the
        // line, but for a ']' that closed the pair.
        std::string_view value = text.substr(first, i - first);
        const auto trim_end = [&value] {
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
                value.remove_suffix(1);
        };
        trim_end();
        if (value.ends_with(']')) value.remove_suffix(1);
        trim_end();
        return PgnTagPair{name, unescape(value, escaped, unescaped), i, true};
    }
    std::string_view value = text.substr(first, i - first);
    std::size_t close = i + 1;
    while (close < text.size() && (text[close] == ' ' || text[close] == '\t' || text[close] == '\r')) ++close;
    // A pair whose ']' was lost ends with its line.
    const bool bracket_lost = close >= text.size() || text[close] == '\n';
    // Stray text between the value and the ']' is left out, as before it.
    while (close < text.size() && text[close] != ']' && text[close] != '[' && text[close] != '"' && text[close] != '\n')
        ++close;
    if (!bracket_lost && (close >= text.size() || text[close] != ']')) return std::nullopt;
    return PgnTagPair{name, unescape(value, escaped, unescaped),
                      bracket_lost ? close : close + 1, false};
}

bool semicolon_in_tag_opener(std::string_view text, std::size_t at) {
    // A name is short: a longer look back would make a line of ';' quadratic.
    const std::size_t stop = at > 64 ? at - 64 : 0;
    std::size_t i = at;
    while (i > stop && (text[i - 1] == ' ' || text[i - 1] == '\t' || text[i - 1] == ';')) --i;
    while (i > stop && is_name_char(text[i - 1])) --i;
    return i > stop && text[i - 1] == '[';
}

}  // namespace corvane
