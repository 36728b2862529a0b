// megadatabase.json: a cache text reads or is refused with a reason (and the
// file form of both goes through the loader, which must set a refused file
// aside, or keep what reads before a cut); a cache read is written and reads back unchanged; and reading grows
// linearly with the number of replies.

#include "fuzz_support.h"
#include "io/openings/explorer_cache_file.h"
#include "openings/explorer_json.h"

using namespace corvane;

namespace {

// `cache` with every reply stored `copies` times under different keys.
ExplorerCache copied(const ExplorerCache& cache, std::size_t copies) {
    ExplorerCache out;
    for (std::size_t i = 0; i < copies; ++i)
        for (const auto& [key, reply] : cache) out.emplace(key + " #" + std::to_string(i), reply);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);

    const auto path = fuzz::scratch_file("megadatabase.json", text);
    const ExplorerCacheLoad load = load_explorer_cache(path);
    std::filesystem::remove(path.string() + ".rejected");

    const auto read = explorer_from_json(text);
    if (const auto* error = std::get_if<JsonError>(&read)) {
        fuzz::require(!error->reason.empty(), "a refused cache has a reason");
        // Either it is no object of entries at all, or the entries that do not
        // read are left out, or it was cut short (zero bytes after a whole
        // object are no loss either).
        fuzz::require(load.state == CacheFileState::SetAside ||
                          (load.state == CacheFileState::Read &&
                           (load.skipped > 0 || load.cut || (!text.empty() && text.back() == '\0'))),
                      "a cache file that does not read is set aside, read without its bad entries or read up to its cut");
        return 0;
    }
    const ExplorerCache& cache = std::get<ExplorerCache>(read);
    fuzz::require(load.state == CacheFileState::Read && load.skipped == 0 && load.cache == cache,
                  "the file reads as its text does");

    const auto written = explorer_to_json(cache);
    if (std::holds_alternative<JsonError>(written)) return 0;  // text inside that is not UTF-8
    const std::string& file = std::get<std::string>(written);
    const auto again = explorer_from_json(file);
    fuzz::require(std::holds_alternative<ExplorerCache>(again), "a written cache reads");
    fuzz::require(std::get<ExplorerCache>(again) == cache, "a written cache reads back unchanged");

    if (!cache.empty() && fuzz::wants_linear_check(text)) {
        const std::size_t copies = fuzz::linear_check_size / std::max<std::size_t>(file.size(), 1) + 1;
        const auto single = explorer_to_json(copied(cache, copies));
        const auto doubled = explorer_to_json(copied(cache, 2 * copies));
        fuzz::require_linear(std::get<std::string>(single), std::get<std::string>(doubled),
                             [](const std::string& t) { (void)explorer_from_json(t); },
                             "reading the cache grows linearly");
    }
    return 0;
}
