/*
 * Runs pgn-extract over a PGN file and turns its JSON output into SeenGame records. It also turns
 * the library's own games into the same records, so that tests can compare the two readings field
 * by field. The output first has each non-UTF-8 line converted from Windows-1252. Stray control
 * bytes and backslashes inside strings are then escaped, and only then is the text parsed.
 * seen_games replays each library game's SAN from its start position to get UCI moves.
 * number_from_environment reads a number from the environment, such as the seed or size of a
 * generated run.
 */
#include "support/pgn_extract_reading.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "chess/position.h"
#include "chess/san.h"
#include "chess/uci_move.h"
#include "support/files.h"
#include "support/shell_command.h"
#include "text/utf8.h"

namespace corvane::testing {

namespace {

// pgn-extract passes a tag's bytes through as they stand; a line of its output that is not
// UTF-8 is converted from Windows-1252 by the C library's iconv.
std::string windows_1252_lines_as_utf8(std::string_view text) {
    std::string out;
    iconv_t convert = iconv_open("UTF-8", "WINDOWS-1252");
    EXPECT_NE(convert, iconv_t(-1));
    // Each line, split at '\n', is judged on its own, so a text that mixes UTF-8 and Windows-1252
    // lines comes out as UTF-8 throughout. Every line gets a '\n' appended, so a text without a
    // final line end gains one.
    for (std::size_t start = 0; start < text.size();) {
        const auto end = std::min(text.find('\n', start), text.size());
        std::string line(text.substr(start, end - start));
        if (!is_valid_utf8(line)) {
            // No Windows-1252 byte needs more than three UTF-8 bytes, so three times the line's
            // length is always room enough: a 10-byte line gets 30 bytes.
            std::string converted(line.size() * 3, '\0');
            char* in = line.data();
            std::size_t in_left = line.size();
            char* to = converted.data();
            std::size_t to_left = converted.size();
            EXPECT_NE(iconv(convert, &in, &in_left, &to, &to_left), std::size_t(-1)) << line;
            // to_left is the unused tail of the buffer, so this keeps only the bytes iconv
            // actually wrote.
            converted.resize(converted.size() - to_left);
            line = converted;
        }
        out += line;
        out += '\n';
        // After the last line, end is text.size(), so start passes the size and the loop stops.
        start = end + 1;
    }
    iconv_close(convert);
    return out;
}

// pgn-extract writes a tag's value into its JSON as it stands in the file: a control character
// or a backslash that starts no JSON escape ("\\q", or one that ends the value) is written raw,
// which no JSON allows. Such bytes inside a string are escaped as the value means them.
std::string json_strings_escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    // Outside strings every byte is copied as it stands, so the JSON structure is never touched. A
    // backslash escape is consumed together with its next character, so an escaped quote never
    // toggles in_string.
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!in_string) {
            in_string = c == '"';
            out += char(c);
        } else if (c == '"') {
            in_string = false;
            out += '"';
        } else if (c == '\\') {
            const char next = i + 1 < text.size() ? text[i + 1] : '\0';
            // A value that ends in a backslash: its closing quote ends the line.
            const std::string_view rest = text.substr(std::min(i + 2, text.size()));
            // A backslash just before a quote that ends the line, or is followed by ",\n", is read
            // as the value's last character. For example, "a\" at a line end is written as "a\\",
            // and the quote then closes the string.
            const bool ends_value = next == '"' && (rest.starts_with('\n') || rest.starts_with(",\n"));
            const bool unicode = next == 'u' && i + 5 < text.size() &&
                                 std::all_of(text.begin() + std::ptrdiff_t(i + 2), text.begin() + std::ptrdiff_t(i + 6),
                                             [](char h) { return std::isxdigit(static_cast<unsigned char>(h)); });
            const bool escape =
                !ends_value && (std::string_view("\"\\/bfnrt").find(next) != std::string_view::npos || unicode);
            if (escape) {
                out += text.substr(i, 2);
                ++i;
            } else {
                // A backslash that starts no escape is doubled, so "\q" parses as a backslash
                // followed by q, as the value means it.
                out += "\\\\";
            }
        } else if (c < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

// A tag value without the white space around it, as the library shows names and ratings.
std::string trimmed(const std::string& value) {
    const auto first = value.find_first_not_of(" \t\r\n");
    // An empty or all-white-space value gives an empty string.
    if (first == std::string::npos) return {};
    return value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
}

std::string with_rating(const std::string& name, const nlohmann::json& tags, const char* rating_tag) {
    // The name gets the trimmed rating in parentheses: "Name" with a WhiteElo of " 2100 " gives
    // "Name (2100)". A missing or blank rating leaves the name as it is.
    const std::string rating = trimmed(tags.value(rating_tag, ""));
    return rating.empty() ? name : name + " (" + rating + ")";
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const SeenGame& game) {
    // Puts a whole game on one line, as {white - black result [year] moves...}, so a failed
    // comparison shows both games.
    out << "{" << game.white << " - " << game.black << " " << game.result << " [" << game.year << "]";
    for (const auto& move : game.moves) out << " " << move;
    return out << "}";
}

PgnExtractReading pgn_extract_games(const std::filesystem::path& file) {
    // The report goes next to the PGN file, with only its extension changed.
    const auto log = std::filesystem::path(file).replace_extension(".log");
    const std::string output = run_shell(std::string(kPgnExtract) + " -s --quiet --json -Wuci -C -N -V -l" +
                                         log.string() + " " + file.string())
                                   .output;
    PgnExtractReading oracle;
    // clean is set from the log before any parsing, so it holds even when no game is found.
    oracle.clean = read_file(log).empty();
    // Where it finds no game at all it writes nothing, not an empty list.
    if (output.find_first_not_of(" \t\r\n") == std::string::npos) return oracle;
    // With a null callback and exceptions off, malformed JSON gives a discarded value instead of
    // throwing; the is_array check below then rejects it.
    const auto json = nlohmann::json::parse(json_strings_escaped(windows_1252_lines_as_utf8(output)), nullptr, false);
    EXPECT_TRUE(json.is_array()) << "pgn-extract's output:\n" << output.substr(0, 2000);
    if (!json.is_array()) return oracle;
    for (const auto& game : json) {
        // Games without moves are skipped in both games and tags, so the two vectors stay the same
        // length and index the same games.
        if (game["Moves"].empty()) continue;  // no game to keep
        const auto name = [&](const char* tag) {
            // The value is trimmed before the comparison, so a padded " ? " also becomes
            // "Unknown".
            const std::string value = trimmed(game.value(tag, "?"));
            return value == "?" ? std::string("Unknown") : value;
        };
        // Only for the first kept game: these names are not trimmed, and a missing or "?" name
        // falls back to "White Player" or "Black Player" instead of "Unknown". The rating is still
        // trimmed.
        if (oracle.games.empty()) {
            const auto pasted = [&](const char* tag, const char* fallback) {
                const std::string value = game.value(tag, "?");
                return value == "?" ? std::string(fallback) : value;
            };
            oracle.first_white = with_rating(pasted("White", "White Player"), game, "WhiteElo");
            oracle.first_black = with_rating(pasted("Black", "Black Player"), game, "BlackElo");
        }
        SeenGame seen{with_rating(name("White"), game, "WhiteElo"), with_rating(name("Black"), game, "BlackElo"),
                      game.value("Result", "?"), "????", {}};
        const std::string date = game.value("Date", "");
        if (date.size() > 3) seen.year = date.substr(0, 4);
        for (const auto& move : game["Moves"]) {
            std::string uci = move["move"];
            // pgn-extract writes the promotion letter in upper case.
            std::transform(uci.begin(), uci.end(), uci.begin(), [](unsigned char c) { return std::tolower(c); });
            seen.moves.push_back(uci);
        }
        // Only tags with string values are kept; any other JSON value is dropped.
        std::map<std::string, std::string> tags;
        for (const auto& [key, value] : game.items())
            if (value.is_string()) tags[key] = value.get<std::string>();
        oracle.games.push_back(std::move(seen));
        oracle.tags.push_back(std::move(tags));
    }
    return oracle;
}

std::vector<SeenGame> seen_games(const std::vector<LibraryGame>& games) {
    std::vector<SeenGame> out;
    for (const auto& game : games) {
        SeenGame seen{game.white, game.black, game.result, game.year, {}};
        chess::Position position = start_position(game);
        for (const auto& san : game.moves) {
            const auto move = chess::parse_san(position, san);
            if (!move) {
                // The unreadable move is recorded and replay stops, because later moves would need
                // the position it should have reached.
                seen.moves.push_back("unreadable " + san);
                break;
            }
            seen.moves.push_back(chess::to_uci(*move));
            position = chess::play(position, *move);
        }
        out.push_back(std::move(seen));
    }
    return out;
}

std::uint64_t number_from_environment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    // An unset or empty variable gives fallback. Otherwise the text is read in base 10, so "42"
    // gives 42 and a text with no leading digits gives 0.
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

}  // namespace corvane::testing
