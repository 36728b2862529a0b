// An explorer reply: read or refused with a reason; a reply read is stored
// in the cache file form and reads back from it unchanged.

#include "fuzz_support.h"
#include "openings/explorer_json.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = read_explorer_reply(fuzz::as_text(data, size));
    if (const auto* error = std::get_if<JsonError>(&read)) {
        fuzz::require(!error->reason.empty(), "a refused reply has a reason");
        return 0;
    }
    const ExplorerCache cache{{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", std::get<LichessBookResponse>(read)}};
    const auto written = explorer_to_json(cache);
    // The writer refuses text that is not UTF-8, which the reader may let through inside strings.
    if (std::holds_alternative<JsonError>(written)) return 0;
    const auto again = explorer_from_json(std::get<std::string>(written));
    fuzz::require(std::holds_alternative<ExplorerCache>(again), "a stored reply reads");
    fuzz::require(std::get<ExplorerCache>(again) == cache, "a stored reply reads back unchanged");
    return 0;
}
