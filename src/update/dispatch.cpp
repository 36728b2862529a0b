#include "core/app.h"
#include "core/task.h"

// The dispatcher only routes: every message kind has its handler beside its
// feature, found by overload.
#include "update/board/board_input_update.h"
#include "update/engine/engine_download_update.h"
#include "update/engine/engine_update.h"
#include "update/engine/review_update.h"
#include "update/games/fetch_update.h"
#include "update/games/library_update.h"
#include "update/games/replay_update.h"
#include "update/games/report_update.h"
#include "update/openings/book_update.h"
#include "update/openings/explorer_update.h"
#include "update/openings/setup_update.h"
#include "update/puzzles/favorites_update.h"
#include "update/puzzles/puzzle_db_download_update.h"
#include "update/puzzles/puzzle_tab_update.h"
#include "update/puzzles/puzzle_update.h"
#include "update/puzzles/search_update.h"
#include "update/toolbar_update.h"
#include "update/window/settings_update.h"
#include "update/window/translations_update.h"
#include "update/window/update_check_update.h"
#include "update/window/window_update.h"

namespace corvane {

namespace {

// Arrow keys step through puzzles in Puzzle mode and through the game in the
// other modes; every other window event goes to the window's handler.
Task route(App& app, msg::EventOccurred& message) {
    if (const auto* key = std::get_if<event::KeyPressed>(&message.event)) {
        const bool puzzle = app.board_mode == BoardMode::Puzzle;
        if (key->key == NamedKey::ArrowLeft)
            return puzzle ? app.update(msg::PreviousPuzzle{}) : app.update(msg::TakeBack{});
        if (key->key == NamedKey::ArrowRight)
            return puzzle ? app.update(msg::NextPuzzle{}) : app.update(msg::StepForward{});
    }
    return handle(app, message);
}

template <typename M>
Task route(App& app, M& message) {
    return handle(app, message);
}

}  // namespace

Task App::update(Message message) {
    return message.visit([this](auto& inner) { return route(*this, inner); });
}

}  // namespace corvane
