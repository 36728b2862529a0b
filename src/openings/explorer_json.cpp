#include "openings/explorer_json.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace corvane {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Our records nest five deep in the cache file; anything far deeper is not a
// reply, and refusing it early keeps a hostile body from costing memory.
constexpr int kMaxDepth = 16;

struct ReadFailure {
    std::string reason;
};

// Parses strictly: a key given twice in one object fails (the plain reader
// would keep the last), and so does nesting beyond kMaxDepth. With
// `top_level_keys_free` the outermost object's keys are not checked (the cache
// file's FENs: a repeated one keeps the last, as the map would).
Json parse_strict(std::string_view text, bool top_level_keys_free) {
    std::vector<std::set<std::string>> seen;  // keys of the open object at each depth
    std::string duplicate;
    bool too_deep = false;
    // The depth a callback gets is the number of enclosing containers; for a
    // key it counts its own object too.
    auto callback = [&](int depth, Json::parse_event_t event, Json& parsed) -> bool {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            if (depth >= kMaxDepth) {
                too_deep = true;
                return false;
            }
            if (seen.size() <= std::size_t(depth)) seen.resize(std::size_t(depth) + 1);
            seen[std::size_t(depth)].clear();
            return true;
        case Json::parse_event_t::key: {
            const int object_depth = depth - 1;
            if (object_depth < 0 || object_depth >= kMaxDepth) return true;
            if (object_depth == 0 && top_level_keys_free) return true;
            if (seen.size() <= std::size_t(object_depth)) seen.resize(std::size_t(object_depth) + 1);
            const std::string& key = parsed.get_ref<const std::string&>();
            if (!seen[std::size_t(object_depth)].insert(key).second && duplicate.empty()) duplicate = key;
            return true;
        }
        default: return true;
        }
    };
    Json root = Json::parse(text.begin(), text.end(), callback);
    if (too_deep) throw ReadFailure{"recursion limit exceeded"};
    if (!duplicate.empty()) throw ReadFailure{"duplicate field `" + duplicate + "`"};
    return root;
}

std::string type_name(const Json& value) {
    if (value.is_number_unsigned()) return "integer `" + value.dump() + "`";
    if (value.is_number_integer()) return "integer `" + value.dump() + "`";
    if (value.is_number_float()) return "floating point `" + value.dump() + "`";
    if (value.is_string()) return "string";
    if (value.is_boolean()) return "boolean";
    if (value.is_null()) return "null";
    if (value.is_array()) return "sequence";
    return "map";
}

[[noreturn]] void invalid_type(const Json& value, const char* expected) {
    throw ReadFailure{"invalid type: " + type_name(value) + ", expected " + expected};
}

const Json* member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

void expect_object(const Json& value, const char* record) {
    if (!value.is_object()) invalid_type(value, record);
}

std::uint64_t count_of(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (!value) return 0;
    if (!value->is_number_unsigned()) invalid_type(*value, "u64");
    return value->get<std::uint64_t>();
}

std::optional<std::uint32_t> optional_u32(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_number_unsigned()) invalid_type(*value, "u32");
    const auto number = value->get<std::uint64_t>();
    if (number > std::numeric_limits<std::uint32_t>::max()) invalid_type(*value, "u32");
    return static_cast<std::uint32_t>(number);
}

std::optional<std::int32_t> optional_i32(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (!value || value->is_null()) return std::nullopt;
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > std::uint64_t(std::numeric_limits<std::int32_t>::max())) invalid_type(*value, "i32");
        return static_cast<std::int32_t>(number);
    }
    if (!value->is_number_integer()) invalid_type(*value, "i32");
    const auto number = value->get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min()) invalid_type(*value, "i32");
    return static_cast<std::int32_t>(number);
}

std::string required_text(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (!value) throw ReadFailure{std::string("missing field `") + key + "`"};
    if (!value->is_string()) invalid_type(*value, "a string");
    return value->get<std::string>();
}

std::optional<std::string> optional_text(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_string()) invalid_type(*value, "a string");
    return value->get<std::string>();
}

template <typename Read>
auto optional_record(const Json& object, const char* key, Read read) -> std::optional<decltype(read(object))> {
    const Json* value = member(object, key);
    if (!value || value->is_null()) return std::nullopt;
    return read(*value);
}

template <typename Read>
auto list_of(const Json& object, const char* key, Read read) -> std::vector<decltype(read(object))> {
    std::vector<decltype(read(object))> items;
    const Json* value = member(object, key);
    if (!value) return items;
    if (!value->is_array()) invalid_type(*value, "a sequence");
    items.reserve(value->size());
    for (const Json& element : *value) items.push_back(read(element));
    return items;
}

LichessPlayer read_player(const Json& value) {
    expect_object(value, "struct LichessPlayer");
    return {required_text(value, "name"), optional_u32(value, "rating")};
}

LichessOpening read_opening(const Json& value) {
    expect_object(value, "struct LichessOpening");
    return {required_text(value, "eco"), required_text(value, "name")};
}

LichessBookMove read_move(const Json& value) {
    expect_object(value, "struct LichessBookMove");
    LichessBookMove move;
    move.uci = required_text(value, "uci");
    move.san = required_text(value, "san");
    move.white = count_of(value, "white");
    move.draws = count_of(value, "draws");
    move.black = count_of(value, "black");
    move.average_rating = optional_u32(value, "average_rating");
    return move;
}

LichessTopGame read_top_game(const Json& value) {
    expect_object(value, "struct LichessTopGame");
    LichessTopGame game;
    game.id = required_text(value, "id");
    game.white = optional_record(value, "white", read_player);
    game.black = optional_record(value, "black", read_player);
    game.winner = optional_text(value, "winner");
    game.year = optional_i32(value, "year");
    return game;
}

LichessBookResponse read_reply(const Json& value) {
    expect_object(value, "struct LichessBookResponse");
    LichessBookResponse reply;
    reply.white = count_of(value, "white");
    reply.draws = count_of(value, "draws");
    reply.black = count_of(value, "black");
    reply.moves = list_of(value, "moves", read_move);
    reply.opening = optional_record(value, "opening", read_opening);
    reply.topGames = list_of(value, "topGames", read_top_game);
    return reply;
}

OrderedJson optional_number(const auto& value) { return value ? OrderedJson(*value) : OrderedJson(nullptr); }

OrderedJson player_json(const std::optional<LichessPlayer>& player) {
    if (!player) return nullptr;
    OrderedJson out = OrderedJson::object();
    out["name"] = player->name;
    out["rating"] = optional_number(player->rating);
    return out;
}

OrderedJson reply_json(const LichessBookResponse& reply) {
    OrderedJson out = OrderedJson::object();
    out["white"] = reply.white;
    out["draws"] = reply.draws;
    out["black"] = reply.black;
    OrderedJson moves = OrderedJson::array();
    for (const LichessBookMove& move : reply.moves) {
        OrderedJson item = OrderedJson::object();
        item["uci"] = move.uci;
        item["san"] = move.san;
        item["white"] = move.white;
        item["draws"] = move.draws;
        item["black"] = move.black;
        item["average_rating"] = optional_number(move.average_rating);
        moves.push_back(std::move(item));
    }
    out["moves"] = std::move(moves);
    if (reply.opening) {
        OrderedJson opening = OrderedJson::object();
        opening["eco"] = reply.opening->eco;
        opening["name"] = reply.opening->name;
        out["opening"] = std::move(opening);
    } else {
        out["opening"] = nullptr;
    }
    OrderedJson games = OrderedJson::array();
    for (const LichessTopGame& game : reply.topGames) {
        OrderedJson item = OrderedJson::object();
        item["id"] = game.id;
        item["white"] = player_json(game.white);
        item["black"] = player_json(game.black);
        item["winner"] = game.winner ? OrderedJson(*game.winner) : OrderedJson(nullptr);
        item["year"] = optional_number(game.year);
        games.push_back(std::move(item));
    }
    out["topGames"] = std::move(games);
    return out;
}

}  // namespace

std::variant<LichessBookResponse, JsonError> read_explorer_reply(std::string_view text) {
    try {
        return read_reply(parse_strict(text, false));
    } catch (const ReadFailure& failure) {
        return JsonError{failure.reason};
    } catch (const Json::exception& error) {
        return JsonError{error.what()};
    }
}

std::variant<ExplorerCache, JsonError> explorer_from_json(std::string_view text) {
    try {
        const Json root = parse_strict(text, true);
        if (!root.is_object()) invalid_type(root, "a map");
        ExplorerCache cache;
        cache.reserve(root.size());
        for (const auto& [fen, reply] : root.items()) cache.emplace(fen, read_reply(reply));
        return cache;
    } catch (const ReadFailure& failure) {
        return JsonError{failure.reason};
    } catch (const Json::exception& error) {
        return JsonError{error.what()};
    }
}

std::variant<std::string, JsonError> explorer_to_json(const ExplorerCache& cache) {
    // The outer object is joined by hand: an ordered object's lookups are
    // linear, and the cache only grows.
    try {
        std::string text = "{";
        bool first = true;
        for (const auto& [fen, reply] : cache) {
            if (!first) text += ',';
            first = false;
            text += OrderedJson(fen).dump();
            text += ':';
            text += reply_json(reply).dump();
        }
        text += '}';
        return text;
    } catch (const OrderedJson::exception& error) {
        return JsonError{error.what()};
    }
}

}  // namespace corvane
