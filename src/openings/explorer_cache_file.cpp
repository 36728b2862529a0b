#include "openings/explorer_cache_file.h"

namespace corvane {

// Pending: the cache's JSON format comes with the explorer cache feature;
// until then no stored replies are read.
ExplorerCache read_explorer_cache() { return {}; }

}  // namespace corvane
