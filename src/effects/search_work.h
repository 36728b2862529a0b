#pragma once
// The puzzle searches, run on a worker: the CSV scan and the favourites query.

#include <atomic>

#include "core/task.h"

namespace corvane {

// Scans the CSV: progress reports while it runs (dropped, never waited for,
// when the runtime's queue is full), then SearchFinished. `stop` ends the
// scan early; its result is then still sent and ignored as superseded.
void run_puzzle_scan(const work::ScanPuzzles& scan, const MessageSender& out, const std::atomic<bool>& stop);

// Queries qiv.db; SearchFinished, and a notice when the query could not run.
void run_favorites_search(const work::SearchFavorites& search, const MessageSender& out);

}  // namespace corvane
