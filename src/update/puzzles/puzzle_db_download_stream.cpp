#include "update/puzzles/puzzle_db_download_stream.h"

namespace corvane {

// Pending: the download comes with the puzzle-database download feature.
void run_puzzle_db_download(const MessageSender& sender) {
    sender.send(msg::DownloadProgress{"The puzzle database download is not available yet."});
}

}  // namespace corvane
