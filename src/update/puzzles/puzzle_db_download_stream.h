#pragma once
// The puzzle-database download, run while a download is wanted.

#include "core/task.h"

namespace corvane {

// Downloads and unpacks the puzzle archive, reporting progress and the end
// through `sender`.
void run_puzzle_db_download(const MessageSender& sender);

}  // namespace corvane
