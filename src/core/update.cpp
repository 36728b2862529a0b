#include "core/app.h"

// The dispatcher only routes: every message kind has its handler beside its
// feature, found by overload.
#include "engine/engine_download_update.h"
#include "engine/engine_update.h"
#include "engine/review_update.h"
#include "games/fetch_update.h"
#include "games/library_update.h"
#include "games/replay_update.h"
#include "games/report_update.h"
#include "openings/book_update.h"
#include "openings/explorer_update.h"
#include "openings/setup_update.h"
#include "puzzles/favorites_update.h"
#include "puzzles/puzzle_db_download_update.h"
#include "puzzles/puzzle_tab_update.h"
#include "puzzles/puzzle_update.h"
#include "puzzles/search_update.h"
#include "shell/board_input_update.h"
#include "shell/settings_update.h"
#include "shell/toolbar_update.h"
#include "shell/update_check_update.h"
#include "shell/window_update.h"

namespace corvane {

Task App::update(Message message) {
    return std::visit([this](auto& inner) { return handle(*this, inner); }, message);
}

}  // namespace corvane
