// Builds the program's opening-name table at build time:
//
//   opening_table_gen <source> <translations folder> <output .cpp>
//
// The source is either a PGN file of named opening lines (tags "Opening" and
// "Variation", movetext ending in "*", as the ECO list of pgn-extract) or a
// plain table of "moves|name|variation" lines (the hand-written fallback).
// Every line is replayed from the start position with our SAN reader and
// written back with the program's own English move writer, so its moves read
// exactly like the game's move list that the names are matched against. A
// line that does not replay is reported and left out. The table is scrambled
// with the default key and written as a C++ source that defines
// builtin_opening_table() and builtin_opening_table_key().

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "board/notation.h"
#include "chess/san.h"
#include "chess/uci_move.h"
#include "settings/tessaroll_config.h"
#include "io/settings/translation_file.h"
#include "settings/translations.h"
#include "text/scramble.h"
#include "text/text_split.h"

namespace {

using namespace corvane;

struct NamedLine {
    std::vector<std::string> moves;  // SAN as found in the source
    std::string name;
    std::string variation;
    std::size_t source_line = 0;  // for the report of a line that does not replay
};

std::optional<std::string> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Field separators and line breaks cannot stand inside a field.
std::string field_text(std::string_view text) {
    std::string out;
    for (const char c : text) out += (c == '|' || c == '\n' || c == '\r') ? ' ' : c;
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// Move numbers ("1.", "12...") and game results are not moves.
bool is_move_token(std::string_view token) {
    if (token == "*" || token == "1-0" || token == "0-1" || token == "1/2-1/2") return false;
    const auto digits = token.find_first_not_of("0123456789");
    return !(digits > 0 && digits != std::string_view::npos &&
             token.substr(digits).find_first_not_of('.') == std::string_view::npos);
}

// The value of a tag line such as [Opening "Sicilian"], or nothing.
std::optional<std::string> tag_value(std::string_view line, std::string_view tag) {
    const std::string start = "[" + std::string(tag) + " \"";
    if (line.substr(0, start.size()) != start) return std::nullopt;
    const auto end = line.rfind('"');
    if (end == std::string_view::npos || end < start.size()) return std::nullopt;
    return std::string(line.substr(start.size(), end - start.size()));
}

std::vector<NamedLine> read_pgn_lines(std::string_view text) {
    std::vector<NamedLine> lines;
    NamedLine current;
    bool in_comment = false;
    std::size_t number = 0;
    for (std::string_view line : split(text, '\n')) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!in_comment && !line.empty() && line.front() == '[') {
            if (auto name = tag_value(line, "Opening")) {
                current = NamedLine{};
                current.name = field_text(*name);
                current.source_line = number;
            } else if (auto variation = tag_value(line, "Variation")) {
                current.variation = field_text(*variation);
            }
            continue;
        }
        for (const std::string_view word : split_words(line)) {
            std::string_view token = word;
            // Comments in braces may span lines; nothing in them is a move.
            while (!token.empty()) {
                if (in_comment) {
                    const auto close = token.find('}');
                    if (close == std::string_view::npos) {
                        token = {};
                    } else {
                        in_comment = false;
                        token.remove_prefix(close + 1);
                    }
                    continue;
                }
                const auto open = token.find('{');
                const std::string_view move = token.substr(0, open);
                if (!move.empty() && is_move_token(move)) current.moves.emplace_back(move);
                if (!move.empty() && move == "*" && !current.name.empty()) {
                    lines.push_back(current);
                    current = NamedLine{};
                }
                if (open == std::string_view::npos) break;
                in_comment = true;
                token.remove_prefix(open + 1);
            }
        }
    }
    return lines;
}

std::vector<NamedLine> read_table_lines(std::string_view text) {
    std::vector<NamedLine> lines;
    std::size_t number = 0;
    for (std::string_view line : split(text, '\n')) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const auto fields = split(line, '|');
        if (fields.size() < 2) continue;
        NamedLine named;
        for (const std::string_view move : split_words(fields[0])) named.moves.emplace_back(move);
        named.name = field_text(fields[1]);
        if (fields.size() > 2) named.variation = field_text(fields[2]);
        named.source_line = number;
        lines.push_back(std::move(named));
    }
    return lines;
}

// The line's moves as the game's move list writes them, or nothing when a
// move does not read as a legal move.
std::optional<std::string> rewritten_moves(const NamedLine& line, const Translations& translations) {
    auto position = chess::Position::start();
    std::string out;
    for (const std::string& san : line.moves) {
        const auto move = chess::parse_san(position, san);
        if (!move) return std::nullopt;
        const auto written = move_san(position, chess::to_uci(*move), translations, Language::English);
        if (!written) return std::nullopt;
        if (!out.empty()) out += ' ';
        out += *written;
        position = chess::play(position, *move);
    }
    return out;
}

std::string byte_array(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 5);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += std::to_string(static_cast<unsigned char>(bytes[i]));
        out += (i + 1) % 24 == 0 ? ",\n" : ",";
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: opening_table_gen <source .pgn or table> <translations folder> <output .cpp>\n");
        return 2;
    }
    const std::filesystem::path source = argv[1];
    auto loaded = load_startup_translations(argv[2], Language::English);
    if (const auto* error = std::get_if<std::string>(&loaded)) {
        std::fprintf(stderr, "opening_table_gen: %s\n", error->c_str());
        return 1;
    }
    const Translations& translations = std::get<Translations>(loaded);
    const auto text = read_file(source);
    if (!text) {
        std::fprintf(stderr, "opening_table_gen: cannot read %s\n", source.c_str());
        return 1;
    }
    const auto lines = source.extension() == ".pgn" ? read_pgn_lines(*text) : read_table_lines(*text);

    std::string table;
    std::size_t kept = 0;
    for (const auto& line : lines) {
        const auto moves = rewritten_moves(line, translations);
        if (!moves || moves->empty() || line.name.empty()) {
            std::fprintf(stderr, "opening_table_gen: %s:%zu: line left out (a move does not replay)\n", source.c_str(),
                         line.source_line);
            continue;
        }
        table += *moves + "|" + line.name;
        if (!line.variation.empty()) table += "|" + line.variation;
        table += '\n';
        ++kept;
    }
    if (kept == 0) {
        std::fprintf(stderr, "opening_table_gen: no named line in %s\n", source.c_str());
        return 1;
    }

    const std::string_view key = kDefaultScrambleKey;
    std::string code =
        "// Generated by opening_table_gen from " + source.filename().string() +
        "; do not edit.\n"
        "#include \"openings/opening_table.h\"\n\n"
        "namespace corvane {\nnamespace {\n\nconst unsigned char kScrambledTable[] = {\n" +
        byte_array(unscramble_bytes(table, key)) + "\n};\n\nconst unsigned char kKey[] = {" + byte_array(key) +
        "};\n\n}  // namespace\n\n"
        "std::string_view builtin_opening_table() {\n"
        "    return {reinterpret_cast<const char*>(kScrambledTable), sizeof kScrambledTable};\n}\n\n"
        "std::string_view builtin_opening_table_key() { return {reinterpret_cast<const char*>(kKey), sizeof kKey}; "
        "}\n\n}  // namespace corvane\n";

    const std::filesystem::path output = argv[3];
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << code;
    if (!out.flush()) {
        std::fprintf(stderr, "opening_table_gen: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("opening_table_gen: %zu named lines, %zu bytes\n", kept, table.size());
    return 0;
}
