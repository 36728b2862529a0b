#include "openings/explorer_json.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <limits>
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

// A SAX reader in one pass: it hands every event to nlohmann's own DOM
// builder (so values and errors are the library's) while refusing a key given
// twice in one object and nesting beyond kMaxDepth, where the parser's
// callback form rescans the parent after every closed value and is quadratic.
// In the cache file each top-level member is turned into its reply as soon
// as it closes, so at most one reply is held as JSON at a time.
class StrictReader {
public:
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;
    using Member = std::function<void(std::string key, Json value)>;

    // Without `member` the whole text becomes `root`; with it the text must be
    // one object and every member is handed over by itself (its keys free: a
    // repeated one keeps the last, as the map would).
    StrictReader(Json& root, Member member) : root_(root), member_(std::move(member)) {}

    bool null() { return value([&](Dom& dom) { return dom.null(); }); }
    bool boolean(bool v) { return value([&](Dom& dom) { return dom.boolean(v); }); }
    bool number_integer(Json::number_integer_t v) { return value([&](Dom& dom) { return dom.number_integer(v); }); }
    bool number_unsigned(Json::number_unsigned_t v) { return value([&](Dom& dom) { return dom.number_unsigned(v); }); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return value([&](Dom& dom) { return dom.number_float(v, s); });
    }
    bool string(Json::string_t& v) { return value([&](Dom& dom) { return dom.string(v); }); }
    bool binary(Json::binary_t& v) { return value([&](Dom& dom) { return dom.binary(v); }); }

    bool start_object(std::size_t size) {
        if (!open()) return false;
        if (member_ && depth_ == 1) {  // the file itself: one object of members
            keys_.emplace_back();
            return true;
        }
        keys_.emplace_back();
        keys_.back().clear();
        return dom().start_object(size);
    }
    bool key(Json::string_t& key) {
        if (member_ && depth_ == 1) {
            fen_ = key;
            return true;
        }
        if (!keys_.back().insert(key).second) throw ReadFailure{"duplicate field `" + key + "`"};
        return dom().key(key);
    }
    bool end_object() {
        keys_.pop_back();
        if (member_ && depth_ == 1) return close_plain();
        return close([](Dom& dom) { return dom.end_object(); });
    }
    bool start_array(std::size_t size) {
        if (member_ && depth_ == 0) throw ReadFailure{"invalid type: sequence, expected a map"};
        if (!open()) return false;
        keys_.emplace_back();
        return dom().start_array(size);
    }
    bool end_array() {
        keys_.pop_back();
        return close([](Dom& dom) { return dom.end_array(); });
    }
    bool parse_error(std::size_t position, const std::string& last_token, const nlohmann::detail::exception& error) {
        Json ignored;
        Dom thrower(ignored);
        return thrower.parse_error(position, last_token, error);  // throws the parser's own error
    }

private:
    bool open() {
        if (depth_ >= kMaxDepth) throw ReadFailure{"recursion limit exceeded"};
        if (member_ && depth_ == 0) {
            ++depth_;
            return true;
        }
        begin_value();
        ++depth_;
        return true;
    }
    bool close_plain() {
        --depth_;
        return true;
    }
    template <typename Event>
    bool close(Event event) {
        const bool ok = event(dom());
        --depth_;
        finish_value();
        return ok;
    }
    template <typename Event>
    bool value(Event event) {
        // A scalar is a whole value at any depth; the file's top must be an object.
        if (member_ && depth_ == 0) {
            Json scalar;
            Dom single(scalar);
            event(single);
            invalid_type(scalar, "a map");
        }
        begin_value();
        const bool ok = event(dom());
        finish_value();
        return ok;
    }
    // In the cache file a new DOM starts with each member's value.
    void begin_value() {
        if (member_ && depth_ == 1) {
            member_value_ = Json();
            member_dom_.emplace(member_value_);
        }
    }
    void finish_value() {
        if (member_ && depth_ == 1) {
            member_dom_.reset();
            member_(std::move(fen_), std::move(member_value_));
            member_value_ = Json();
        }
    }
    Dom& dom() {
        if (member_) return *member_dom_;
        if (!root_dom_) root_dom_.emplace(root_);
        return *root_dom_;
    }

    Json& root_;
    Member member_;
    std::optional<Dom> root_dom_;
    std::optional<Dom> member_dom_;
    Json member_value_;
    std::string fen_;
    int depth_ = 0;
    std::vector<std::unordered_set<std::string>> keys_;  // keys of each open container
};

Json parse_strict(std::string_view text) {
    Json root;
    StrictReader reader(root, nullptr);
    Json::sax_parse(text.begin(), text.end(), &reader);
    return root;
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

// Finds the members of the file's one object without reading their values:
// only strings and brackets are followed, so a member whose value breaks the
// record rules can be left out alone.
class MemberScanner {
public:
    explicit MemberScanner(std::string_view text) : text_(text) {}

    struct Member {
        std::string_view key;    // the key's JSON string, quotes included
        std::string_view value;  // the value's bytes
        std::string_view whole;  // key, colon and value
    };

    // Opens the object; false when the text does not start with one. A UTF-8
    // byte-order mark before it is skipped, as the JSON reader skips it.
    bool open() {
        if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
        skip_space();
        if (!take('{')) return fail("expected `{` at the start of the file");
        skip_space();
        if (take('}')) {
            done_ = true;
            skip_space();
            // As after the last member: only zero bytes may follow the object.
            if (!cut_here()) return fail("trailing characters");
        }
        return true;
    }
    // The next member; none at the end of the object (check `error`).
    std::optional<Member> next() {
        if (done_ || !error_.empty()) return std::nullopt;
        skip_space();
        const std::size_t key_start = at_;
        if (!string_token()) return fail_member("expected a key");
        const std::string_view key = text_.substr(key_start, at_ - key_start);
        skip_space();
        if (!take(':')) return fail_member("expected `:`");
        skip_space();
        const std::size_t value_start = at_;
        if (!value_token()) return fail_member("a value is cut short");
        if (at_ == value_start) return fail_member("expected a value");
        Member member{key, text_.substr(value_start, at_ - value_start), text_.substr(key_start, at_ - key_start)};
        skip_space();
        if (cut_here()) {
            // The file ends right after a whole value: that member is kept.
            cut_ = done_ = true;
        } else if (take('}')) {
            done_ = true;
            skip_space();
            // Zero bytes after the whole object lose nothing.
            if (!cut_here()) return fail_member("trailing characters");
        } else if (!take(',')) {
            return fail_member("expected `,` or `}`");
        }
        return member;
    }
    [[nodiscard]] const std::string& error() const { return error_; }
    // The text ended inside the object: the members before the cut were read.
    [[nodiscard]] bool cut() const { return cut_; }

private:
    // Nothing but the end, or the zero bytes a file torn by a crash ends in, from here on.
    [[nodiscard]] bool cut_here() const {
        return at_ >= text_.size() || text_.find_first_not_of('\0', at_) == std::string_view::npos;
    }
    bool fail(std::string reason) {
        error_ = reason + " at byte " + std::to_string(at_);
        return false;
    }
    std::optional<Member> fail_member(const char* reason) {
        if (cut_here()) {
            cut_ = done_ = true;
            return std::nullopt;
        }
        fail(reason);
        return std::nullopt;
    }
    void skip_space() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
            ++at_;
    }
    bool take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool string_token() {
        if (!take('"')) return false;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '\\') {
                ++at_;
            } else if (c == '"') {
                return at_ <= text_.size();
            }
        }
        return false;
    }
    // A value's extent: strings skipped whole, brackets counted.
    bool value_token() {
        int depth = 0;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '"') {
                if (!string_token()) return false;
            } else if (c == '{' || c == '[') {
                ++depth;
                ++at_;
            } else if (c == '}' || c == ']') {
                if (depth == 0) return true;
                --depth;
                ++at_;
            } else if (c == ',' && depth == 0) {
                return true;
            } else {
                ++at_;
            }
            if (depth == 0 && (c == '}' || c == ']' || c == '"')) return true;
        }
        return depth == 0;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    bool done_ = false;
    bool cut_ = false;
    std::string error_;
};

// A key's text, read by the JSON reader itself (escapes, UTF-8, control
// characters), so a key reads here as it would in the whole file.
std::optional<std::string> key_text(std::string_view quoted) {
    try {
        const Json key = Json::parse(quoted);
        if (key.is_string()) return key.get<std::string>();
    } catch (const Json::exception&) {
    }
    return std::nullopt;
}

}  // namespace

std::variant<ExplorerCacheText, JsonError> read_explorer_cache_text(std::string_view text,
                                                                    const std::atomic<bool>* stop) {
    MemberScanner scanner(text);
    if (!scanner.open()) return JsonError{scanner.error()};
    ExplorerCacheText read;
    std::size_t seen = 0;
    while (const auto member = scanner.next()) {
        if (stop && ++seen % 1024 == 0 && stop->load()) return JsonError{"stopped"};
        auto fen = key_text(member->key);
        auto reply = read_explorer_reply(member->value);
        if (!fen || !std::holds_alternative<LichessBookResponse>(reply)) {
            ++read.skipped;
            continue;
        }
        read.cache.insert_or_assign(*fen, std::get<LichessBookResponse>(std::move(reply)));
        read.members.emplace_back(std::move(*fen), member->whole);
    }
    if (!scanner.error().empty()) return JsonError{scanner.error()};
    read.cut = scanner.cut();
    return read;
}

std::variant<std::string, JsonError> explorer_member_json(const std::string& fen, const LichessBookResponse& reply) {
    try {
        return OrderedJson(fen).dump() + ":" + reply_json(reply).dump();
    } catch (const OrderedJson::exception& error) {
        return JsonError{error.what()};
    }
}

std::variant<LichessBookResponse, JsonError> read_explorer_reply(std::string_view text) {
    try {
        return read_reply(parse_strict(text));
    } catch (const ReadFailure& failure) {
        return JsonError{failure.reason};
    } catch (const Json::exception& error) {
        return JsonError{error.what()};
    }
}

std::variant<ExplorerCache, JsonError> explorer_from_json(std::string_view text) {
    try {
        ExplorerCache cache;
        Json unused;
        StrictReader reader(unused, [&cache](std::string fen, Json value) {
            cache.insert_or_assign(std::move(fen), read_reply(value));
        });
        Json::sax_parse(text.begin(), text.end(), &reader);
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
