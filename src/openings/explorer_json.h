#pragma once
// The masters explorer's replies as JSON: the reply the service sends, and the
// cache file, one object of FEN -> reply written compactly.

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "openings/lichess_book.h"

namespace corvane {

struct JsonError {
    std::string reason;  // the reader's or writer's own words
    friend bool operator==(const JsonError&, const JsonError&) = default;
};

// One reply. Missing counts read as 0, missing lists as empty, null or missing
// optionals as none, unknown keys are skipped; a missing required key, a key
// given twice, a value of the wrong type or range (a negative or fractional
// count, text for a number) or bad JSON make the whole reply unreadable.
[[nodiscard]] std::variant<LichessBookResponse, JsonError> read_explorer_reply(std::string_view text);

// The cache file: one object whose every value reads as a reply.
[[nodiscard]] std::variant<ExplorerCache, JsonError> explorer_from_json(std::string_view text);

// The cache file read member by member: a member whose reply does not read
// (a fractional year, a negative count, a key given twice) is left out and
// counted; a file cut short (it ends, or only zero bytes follow, inside the
// object) keeps the members before the cut and says so; only text that is not
// one object of "key": value members fails as a whole. A UTF-8 byte-order mark
// at the start is skipped. `members` are the kept members' own bytes ("fen":{...}) in `text`, so
// a writer can write them again without reading or serialising them anew.
struct ExplorerCacheText {
    ExplorerCache cache;
    std::vector<std::pair<std::string, std::string_view>> members;  // FEN, its member's bytes; file order
    std::size_t skipped = 0;
    bool cut = false;  // the text ended inside the object
};
// `stop` ends a long read early, with the error "stopped".
[[nodiscard]] std::variant<ExplorerCacheText, JsonError> read_explorer_cache_text(
    std::string_view text, const std::atomic<bool>* stop = nullptr);

// One member of the cache file, "fen":{...}, compact as explorer_to_json writes it.
[[nodiscard]] std::variant<std::string, JsonError> explorer_member_json(const std::string& fen,
                                                                       const LichessBookResponse& reply);

// The cache as one compact object (no spaces, no line breaks), every record's
// keys in their fixed order, none written as null. Fails on text that is not
// valid UTF-8.
[[nodiscard]] std::variant<std::string, JsonError> explorer_to_json(const ExplorerCache& cache);

}  // namespace corvane
