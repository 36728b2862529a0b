#pragma once
// The engine: the running one and what it says, the game review, and the
// engine download.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/latest_request.h"
#include "chess/position.h"
#include "core/board_marks.h"
#include "engine/engine_types.h"
#include "engine/review_result.h"

namespace corvane {

// What the engine says about the position on the board. It belongs to one
// position: when the position changes or the engine stops it goes as a whole.
struct EngineAnalysis {
    // The running evaluation: recorded with every new move and shown by the
    // bar; it outlives a position change until the engine speaks again.
    float evaluation = 0.0f;
    std::string eval_text;
    std::vector<std::string> pv_lines;
    std::string best_move;
    std::array<MoveMark, 4> engine_arrows{};  // the best move, then lines 1 to 3

    // Forgets what was said about the old position; the evaluation stays.
    void clear() {
        eval_text.clear();
        pv_lines.clear();
        best_move.clear();
        engine_arrows = {};
    }
    // As `clear`, and the evaluation goes back to level: nothing is known.
    void reset() {
        clear();
        evaluation = 0.0f;
    }
};

struct EngineSession {
    EngineLaunch engine_launch;
    bool engine_stopped = true;
    std::optional<EngineSender> engine_sender;
    EngineAnalysis analysis;
    // Whether the applied engine path names a file, checked whenever that
    // path changes, so no view ever looks at the disk.
    bool engine_file_found = false;
};

// The figures of the last finished review and the game they were made for:
// shown only while that game is on the board (or saved as the main line).
struct GameReview {
    std::vector<chess::Position> positions;
    ReviewCounts white;
    ReviewCounts black;
    float white_accuracy = 100.0f;
    float black_accuracy = 100.0f;
};

struct GameReviewState {
    bool review_in_progress = false;
    LatestRequest reviews;         // only the running review's answers count
    std::size_t review_done = 0;   // positions the running review has searched ...
    std::size_t review_total = 0;  // ... of this many
    std::optional<GameReview> last_review;
};

struct EngineDownloadState {
    std::optional<std::string> engine_download_error;
    std::uint64_t engine_download_bytes = 0;
    std::uint64_t engine_download_total = 0;
    float engine_download_percent = 0.0f;
    float engine_download_speed = 0.0f;
    bool engine_downloading = false;
};

}  // namespace corvane
