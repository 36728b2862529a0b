/*
 * Reads and writes settings.json. config_from_json parses the text with a DuplicateKeyWatch
 * callback and then has read_record pull each key with strict type checks. The first failed check
 * throws Rejected, which is caught and turned into a ConfigReadResult holding only a reason.
 * config_to_json writes every key in a fixed order with two-space indentation through
 * PrettyObject. It writes enums by name, replaces non-finite floats and a wrong-length scramble
 * key, so that its output reads back. TessarollConfig::defaults differs from a default-built
 * record only in its puzzle database path under the data folder.
 */
#include "settings/tessaroll_config.h"

#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "text/number_format.h"

namespace corvane {
namespace {

using Json = nlohmann::json;

// Used when a stored window size is non-finite or too large to fit a float on read, and when it is
// non-finite on write.
constexpr float kDefaultWindowWidth = 1010.0f;
constexpr float kDefaultWindowHeight = 680.0f;

// JSON string text with the standard escapes; bytes that are not UTF-8 become
// U+FFFD rather than failing the whole write.
std::string json_string(std::string_view text) {
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Round-trips the text through a JSON string: valid UTF-8 comes back unchanged, and each invalid
// sequence becomes U+FFFD.
std::string replace_invalid_utf8(const std::string& text) { return Json::parse(json_string(text)).get<std::string>(); }

// Thrown inside this file only and turned into a ConfigReadResult below.
struct Rejected {
    std::string reason;
};

// Never returns, so the readers below may end on a reject call without a return statement.
[[noreturn]] void reject(std::string reason) { throw Rejected{std::move(reason)}; }

// Looks up `key` in `object`; nothing when it is absent.
const Json* find(const Json& object, std::string_view key) {
    // The returned pointer points into `object` and is valid only while that object lives.
    const auto it = object.find(std::string(key));
    return it == object.end() ? nullptr : &*it;
}

// A missing key rejects the file and names the key.
const Json& required(const Json& object, std::string_view key) {
    const Json* value = find(object, key);
    if (!value) reject(fmt::format("missing key \"{}\"", key));
    return *value;
}

// Null is not a string, so it is rejected here; read_optional_text deals with null before calling
// this.
std::string read_text(const Json& value, std::string_view key) {
    if (!value.is_string()) reject(fmt::format("\"{}\" must be a string", key));
    return value.get<std::string>();
}

std::optional<std::string> read_optional_text(const Json& object, std::string_view key) {
    const Json* value = find(object, key);
    // An absent key and a null value both give none; any other non-string still rejects.
    if (!value || value->is_null()) return std::nullopt;
    return read_text(*value, key);
}

// No coercion: 0, 1 or "true" are rejected.
bool read_bool(const Json& object, std::string_view key) {
    const Json& value = required(object, key);
    if (!value.is_boolean()) reject(fmt::format("\"{}\" must be true or false", key));
    return value.get<bool>();
}

std::int32_t read_i32(const Json& object, std::string_view key) {
    const Json& value = required(object, key);
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    // nlohmann stores non-negative integers as unsigned. For example, 2147483648 is unsigned and
    // above `high`, so it falls through to the reject.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(high)) return static_cast<std::int32_t>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= low && number <= high) return static_cast<std::int32_t>(number);
    }
    reject(fmt::format("\"{}\" must be a whole number within 32 bits", key));
}

std::uint64_t read_u64(const Json& object, std::string_view key) {
    const Json& value = required(object, key);
    // A negative integer is rejected, and so is any float, even a whole one.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>();
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0)
        return static_cast<std::uint64_t>(value.get<std::int64_t>());
    reject(fmt::format("\"{}\" must be a non-negative whole number within 64 bits", key));
}

// Any JSON number, narrowed to 32 bits the way an IEEE conversion rounds; a
// value that ends up non-finite takes the default, as the writer would.
float read_f32(const Json& object, std::string_view key, float fallback) {
    // Integer and floating JSON numbers are both accepted, because each reads as a double.
    const Json& value = required(object, key);
    if (!value.is_number()) reject(fmt::format("\"{}\" must be a number", key));
    const double wide = value.get<double>();
    // Half an ulp above the largest float: from here on rounding gives infinity
    // (converting such a double directly would be undefined).
    constexpr double kOverflow = 3.4028235677973366e38;
    // For example, 1e39 or -1e39 gives the fallback (1010 for the width). A value between the
    // largest float and kOverflow is converted and rounds to the largest float.
    if (!std::isfinite(wide) || std::fabs(wide) >= kOverflow) return fallback;
    return static_cast<float>(wide);
}

template <typename E>
E read_enum(const Json& value, std::string_view key) {
    // A non-string value and an unknown or wrongly cased name both reject with the key's name.
    if (value.is_string())
        if (const std::optional<E> parsed = from_name<E>(value.get<std::string>())) return *parsed;
    reject(fmt::format("\"{}\" is not one of its names", key));
}

template <typename E>
E read_required_enum(const Json& object, std::string_view key) {
    return read_enum<E>(required(object, key), key);
}

// Both inner keys are required, and any other keys inside the object are ignored.
Variation read_variation(const Json& object) {
    const Json& value = required(object, "last_variation");
    if (!value.is_object()) reject("\"last_variation\" must be an object");
    Variation variation;
    variation.name = read_text(required(value, "name"), "last_variation.name");
    variation.family = read_enum<OpeningFilter>(required(value, "family"), "last_variation.family");
    return variation;
}

// A key given twice in the settings object or in last_variation rejects the
// file; keys inside the values of unknown keys are not looked at.
class DuplicateKeyWatch {
public:
    // A key event at depth 1 is a key of the top-level object. Returning true keeps every value,
    // so the callback only records and never filters.
    bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
        if (event != Json::parse_event_t::key) return true;
        const std::string& key = parsed.get_ref<const std::string&>();
        if (depth == 1) {
            // Remembering the current top-level key restricts the depth-2 check to keys directly
            // under "last_variation"; objects under other keys are not checked.
            current_top_key_ = key;
            if (!top_keys_.insert(key).second) note(key);
        } else if (depth == 2 && current_top_key_ == "last_variation") {
            if (!variation_keys_.insert(key).second) note("last_variation." + key);
        }
        return true;
    }

    [[nodiscard]] const std::optional<std::string>& duplicate() const { return duplicate_; }

private:
    void note(const std::string& key) {
        // Only the first duplicate found is kept and reported.
        if (!duplicate_) duplicate_ = key;
    }

    std::set<std::string> top_keys_;
    std::set<std::string> variation_keys_;
    std::string current_top_key_;
    std::optional<std::string> duplicate_;
};

// The order of the reads decides which fault is reported when several are present. Unknown keys
// are ignored. engine_path, pgn_database_path, trainer_book_path and last_opening_side may be
// absent or null. lichess_api_token and scramble_key may be absent, in which case they keep the
// record's defaults.
TessarollConfig read_record(const Json& root) {
    if (!root.is_object()) reject("the settings are not a JSON object");
    TessarollConfig config;
    config.engine_path = read_optional_text(root, "engine_path");
    config.pgn_database_path = read_optional_text(root, "pgn_database_path");
    config.engine_limit = read_text(required(root, "engine_limit"), "engine_limit");
    config.window_width = read_f32(root, "window_width", kDefaultWindowWidth);
    config.window_height = read_f32(root, "window_height", kDefaultWindowHeight);
    config.maximized = read_bool(root, "maximized");
    config.puzzle_db_location = read_text(required(root, "puzzle_db_location"), "puzzle_db_location");
    config.piece_theme = read_required_enum<PieceTheme>(root, "piece_theme");
    config.search_results_limit = read_u64(root, "search_results_limit");
    config.play_sound = read_bool(root, "play_sound");
    config.auto_load_next = read_bool(root, "auto_load_next");
    config.flip_board = read_bool(root, "flip_board");
    config.show_coordinates = read_bool(root, "show_coordinates");
    config.board_theme = read_required_enum<BoardTheme>(root, "board_theme");
    config.lang = read_required_enum<Language>(root, "lang");
    config.export_pgs = read_i32(root, "export_pgs");
    config.last_min_rating = read_i32(root, "last_min_rating");
    config.last_max_rating = read_i32(root, "last_max_rating");
    config.last_min_popularity = read_i32(root, "last_min_popularity");
    config.last_theme = read_required_enum<PuzzleTheme>(root, "last_theme");
    config.last_opening = read_required_enum<OpeningFilter>(root, "last_opening");
    config.last_variation = read_variation(root);
    // Absent or null gives no side chosen; otherwise the value must be a side's name, so "Any"
    // stays distinct from null.
    if (const Json* side = find(root, "last_opening_side"); side && !side->is_null())
        config.last_opening_side = read_enum<OpeningSide>(*side, "last_opening_side");
    else
        config.last_opening_side = std::nullopt;
    config.trainer_book_path = read_optional_text(root, "trainer_book_path");
    // An absent token keeps the default, but a null token is rejected because read_text requires a
    // string.
    if (const Json* token = find(root, "lichess_api_token"))
        config.lichess_api_token = read_text(*token, "lichess_api_token");
    if (const Json* key = find(root, "scramble_key")) {
        config.scramble_key = read_text(*key, "scramble_key");
        // The length is counted in bytes, and a key of any other length rejects the whole file.
        if (config.scramble_key.size() != kScrambleKeyLength)
            reject(fmt::format("\"scramble_key\" must be {} bytes long", kScrambleKeyLength));
    }
    return config;
}

// Writes one "key": value line into the object being built.
class PrettyObject {
public:
    // Opens the object when constructed; close() must be called once after the last field. Each
    // json_value is appended verbatim, so it must already be valid JSON text, and keys are not
    // checked for repeats. Two fields produce "{\n  \"a\": 1,\n  \"b\": 2\n}".
    explicit PrettyObject(std::string& out) : out_(out) { out_ += "{"; }

    void field(std::string_view key, std::string_view json_value) {
        // The comma goes before every field except the first, so no trailing comma is written.
        out_ += first_ ? "\n  " : ",\n  ";
        first_ = false;
        out_ += json_string(key);
        out_ += ": ";
        out_ += json_value;
    }

    void close() { out_ += "\n}"; }

private:
    std::string& out_;
    bool first_ = true;
};

std::string json_optional_text(const std::optional<std::string>& text) {
    return text ? json_string(*text) : std::string("null");
}

// JSON cannot hold inf or NaN, so a non-finite value is written as the fallback instead.
std::string json_float(float value, float fallback) {
    return format_shortest_with_fraction(std::isfinite(value) ? value : fallback);
}

std::string json_bool(bool value) { return value ? "true" : "false"; }

}  // namespace

// An empty folder gives an empty location. Otherwise the CSV name is joined to the folder, and
// invalid UTF-8 in the path is replaced so that the path can be written as JSON.
std::string default_puzzle_db_location(const std::filesystem::path& data_folder) {
    if (data_folder.empty()) return {};
    return replace_invalid_utf8((data_folder / "lichess_db_puzzle.csv").string());
}

// Only the puzzle database location differs from the record's own member defaults.
TessarollConfig TessarollConfig::defaults(const std::filesystem::path& data_folder) {
    TessarollConfig config;
    config.puzzle_db_location = default_puzzle_db_location(data_folder);
    return config;
}

ConfigReadResult config_from_json(std::string_view text) {
    DuplicateKeyWatch watch;
    Json root;
    try {
        // std::ref makes the parser call this `watch`, not a copy, so duplicate() below sees what
        // was recorded.
        root = Json::parse(text, std::ref(watch));
    } catch (const Json::parse_error& error) {
        // The library's own message quotes the text around the fault, which
        // may hold the token; only the position is kept.
        return {std::nullopt, fmt::format("not valid JSON (at byte {})", error.byte)};
    } catch (const Json::exception&) {
        return {std::nullopt, "not valid JSON (a number out of range)"};
    }
    // Duplicates are checked only after the whole text has parsed, and they are reported before
    // any value check.
    if (const auto& key = watch.duplicate()) return {std::nullopt, fmt::format("key \"{}\" given twice", *key)};
    try {
        // The empty second member means there is no error reason.
        return {read_record(root), {}};
    } catch (const Rejected& rejected) {
        return {std::nullopt, rejected.reason};
    }
}

// Every key is written on each call, in the order read_record reads them, with null for an absent
// optional. Enums are written by their names, so from_name reads them back.
std::string config_to_json(const TessarollConfig& config) {
    std::string out;
    PrettyObject object(out);
    object.field("engine_path", json_optional_text(config.engine_path));
    object.field("pgn_database_path", json_optional_text(config.pgn_database_path));
    object.field("engine_limit", json_string(config.engine_limit));
    object.field("window_width", json_float(config.window_width, kDefaultWindowWidth));
    object.field("window_height", json_float(config.window_height, kDefaultWindowHeight));
    object.field("maximized", json_bool(config.maximized));
    object.field("puzzle_db_location", json_string(config.puzzle_db_location));
    object.field("piece_theme", json_string(name(config.piece_theme)));
    // Written as a plain decimal integer, which read_u64 accepts back.
    object.field("search_results_limit", fmt::format("{}", config.search_results_limit));
    object.field("play_sound", json_bool(config.play_sound));
    object.field("auto_load_next", json_bool(config.auto_load_next));
    object.field("flip_board", json_bool(config.flip_board));
    object.field("show_coordinates", json_bool(config.show_coordinates));
    object.field("board_theme", json_string(name(config.board_theme)));
    object.field("lang", json_string(name(config.lang)));
    object.field("export_pgs", fmt::format("{}", config.export_pgs));
    object.field("last_min_rating", fmt::format("{}", config.last_min_rating));
    object.field("last_max_rating", fmt::format("{}", config.last_max_rating));
    object.field("last_min_popularity", fmt::format("{}", config.last_min_popularity));
    object.field("last_theme", json_string(name(config.last_theme)));
    object.field("last_opening", json_string(name(config.last_opening)));
    // The nested object is indented four spaces to match the outer layout; the doubled braces are
    // fmt's escape for literal braces.
    object.field("last_variation",
                 fmt::format("{{\n    \"name\": {},\n    \"family\": {}\n  }}", json_string(config.last_variation.name),
                             json_string(name(config.last_variation.family))));
    // No side chosen is written as null, which read_record turns back into none.
    object.field("last_opening_side", config.last_opening_side ? json_string(name(*config.last_opening_side)) : "null");
    object.field("trainer_book_path", json_optional_text(config.trainer_book_path));
    // Always written, even when empty, so a later read never keeps the default in its place.
    object.field("lichess_api_token", json_string(config.lichess_api_token));
    // A key of the wrong length would make the next read reject the whole file.
    object.field("scramble_key",
                 json_string(config.scramble_key.size() == kScrambleKeyLength ? std::string_view(config.scramble_key)
                                                                              : kDefaultScrambleKey));
    object.close();
    return out;
}

}  // namespace corvane
