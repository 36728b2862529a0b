#pragma once
// megadatabase.json in the data folder: the explorer replies kept so far.

#include "openings/lichess_book.h"

namespace corvane {

// The stored cache; an empty one when the file is missing, unreadable or
// does not parse.
[[nodiscard]] ExplorerCache read_explorer_cache();

}  // namespace corvane
