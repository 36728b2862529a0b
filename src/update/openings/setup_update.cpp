/*
 * Edits the board setup page in response to its messages and turns the page's result into a new
 * game. handle_page dispatches on the message variant; drags leave as drop-zone queries carrying
 * only the cursor point and come back as the matching "zones found" message, whose innermost zone
 * first_square maps to a square. Apply builds a FEN from the page, has the rules library check it,
 * and appends "|" and the loaded numbered line. apply_setup_result then starts the game, drops the
 * old names, result, analysis and arrows, replays the line, closes the page and runs the
 * position-change step. Edits to the pieces and a new defense clear the loaded line, so it never
 * travels with a board it did not produce.
 */
#include "update/openings/setup_update.h"

#include <type_traits>

#include "chess/fen.h"
#include "openings/setup_catalogue.h"
#include "update/board/game_loading.h"
#include "update/board/game_navigation.h"
#include "update/board/after_position_change.h"

namespace corvane {

namespace {

// A square past 63, a kind past 5 or a color past 1 is dropped instead of stored, so the map only
// ever holds pieces within those ranges.
void put_piece(SetupPage& page, std::uint8_t square, SetupPiece piece) {
    if (square < 64 && piece.kind < 6 && piece.color < 2) page.pieces[square] = piece;
}

// The square of the first (innermost) zone, when it is one of the board's.
std::optional<std::uint8_t> first_square(const SetupPage& page, const std::vector<std::string>& zones) {
    if (zones.empty()) return std::nullopt;
    // Only the innermost zone counts: when it is not a board square, no square results, even if an
    // outer zone is one.
    const auto it = page.square_of_zone.find(zones.front());
    if (it == page.square_of_zone.end()) return std::nullopt;
    return it->second;
}

// Each message first clears the refusal. Only Apply, Cancel and the two release messages can
// return a task other than none; every other branch falls through to the closing Task::none.
Task handle_page(App& app, SetupMessage& message) {
    SetupPage& page = app.setup_page;
    // A refusal speaks of the position as it was; any change ends it.
    page.problem.clear();
    return std::visit(
        [&](auto& m) -> Task {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, setup::PickPiece>) {
                page.selected_kind = m.kind;
                page.selected_color = m.color;
            } else if constexpr (std::is_same_v<T, setup::ClickSquare>) {
                // With the eraser selected the click removes whatever stands there; otherwise the
                // selected piece is put down, replacing any piece on that square.
                if (page.selected_color == kSetupEraser)
                    page.pieces.erase(m.square);
                else
                    put_piece(page, m.square, SetupPiece{page.selected_kind, page.selected_color});
                // A hand-edited board no longer matches the loaded line, so the line is dropped.
                page.loaded_notation.clear();
            } else if constexpr (std::is_same_v<T, setup::ToggleFlip>) {
                page.flipped = !page.flipped;
            } else if constexpr (std::is_same_v<T, setup::Clear>) {
                page.pieces.clear();
                page.loaded_notation.clear();
            } else if constexpr (std::is_same_v<T, setup::Reset>) {
                page.reset();
            } else if constexpr (std::is_same_v<T, setup::Apply>) {
                std::string result = setup_fen(page);
                // A position the rules refuse is not silently ignored: say why, on the page.
                if (const auto position = chess::parse_fen(result); !position) {
                    // The page stays open with this text, and nothing reaches apply_setup_result.
                    page.problem = "This position cannot be set up: " + position.error() + ".";
                    return Task::none();
                }
                if (!page.loaded_notation.empty()) result += "|" + page.loaded_notation;
                return apply_setup_result(app, result);
            } else if constexpr (std::is_same_v<T, setup::Cancel>) {
                return apply_setup_result(app, "CANCEL");
            } else if constexpr (std::is_same_v<T, setup::SetSideToMove>) {
                // Any side other than 1 is taken as 0.
                page.side_to_move = m.side == 1 ? 1 : 0;
            } else if constexpr (std::is_same_v<T, setup::BoardPieceReleased>) {
                // The zones list starts empty; the drop-zone query is expected to fill it and send
                // the message back with the same source square.
                return Task::of(effect::SetupDropZoneQuery{m.x, m.y, setup::BoardDropZonesFound{m.source, {}}});
            } else if constexpr (std::is_same_v<T, setup::BoardDropZonesFound>) {
                const auto moving = page.pieces.find(m.source);
                const auto target = first_square(page, m.zones);
                // No zones at all means a drop off everything, so the piece is lifted off the
                // board. An innermost board square moves it there, replacing what stood. Zones
                // that are not board squares leave the board unchanged.
                if (m.zones.empty() || target) {
                    std::optional<SetupPiece> piece;
                    if (moving != page.pieces.end()) {
                        piece = moving->second;
                        page.pieces.erase(moving);
                    }
                    if (piece && target) page.pieces[*target] = *piece;
                }
                // The line is dropped even when the drop changed nothing.
                page.loaded_notation.clear();
            } else if constexpr (std::is_same_v<T, setup::PalettePieceReleased>) {
                return Task::of(
                    effect::SetupDropZoneQuery{m.x, m.y, setup::PaletteDropZonesFound{m.kind, m.color, {}}});
            } else if constexpr (std::is_same_v<T, setup::PaletteDropZonesFound>) {
                // A drop outside the board places nothing, but the dragged piece still becomes the
                // selection below.
                if (const auto target = first_square(page, m.zones))
                    put_piece(page, *target, SetupPiece{m.kind, m.color});
                page.selected_kind = m.kind;
                page.selected_color = m.color;
                page.loaded_notation.clear();
            } else if constexpr (std::is_same_v<T, setup::SelectDefense>) {
                page.defense = m.index;
                // A new defense starts from its "Any" variation; choosing a variation alone keeps
                // the loaded line.
                page.variation = "Any";
                page.loaded_notation.clear();
            } else if constexpr (std::is_same_v<T, setup::SelectVariation>) {
                page.variation = m.name;
            } else if constexpr (std::is_same_v<T, setup::LoadSetup>) {
                // Replaces the whole board with the position after the chosen line and keeps its
                // numbered notation, which Apply appends after the bar.
                const std::string_view line = setup_line(page.defense, page.variation);
                page.loaded_notation = numbered_notation(line);
                page.load_fen(fen_after_line(line));
            }
            return Task::none();
        },
        message);
}

}  // namespace

Task handle(App& app, msg::OpenSetupPage&) {
    // The setup page replaces a report on show; a setup page already open
    // beneath that report comes back with its edit.
    const bool under_report = app.report.report_open && app.setup_page_open;
    // The report closes whether or not a setup page lay beneath it.
    app.report.report_open = false;
    if (under_report) return Task::none();
    // The page starts from the last position in the history, or from the board itself when the
    // history is empty.
    const Position& current = app.game.history.empty() ? app.game.board : app.game.history.back();
    app.setup_page.load_fen(chess::to_fen(current));
    app.setup_page.problem.clear();
    app.setup_page_open = true;
    return Task::none();
}

Task handle(App& app, msg::SetupPage& message) { return handle_page(app, message.message); }

Task apply_setup_result(App& app, std::string_view result) {
    if (result == "CANCEL") {
        app.setup_page_open = false;
        return Task::none();
    }
    // With no bar, find gives npos and substr(0, npos) takes the whole string, so a bare FEN works
    // too.
    const std::size_t bar = result.find('|');
    const auto position = chess::parse_fen(result.substr(0, bar));
    // An unreadable FEN returns before setup_page_open is touched, so the page stays open.
    if (!position) return Task::none();

    start_game(app, *position);
    // A new game: the last one's players and result are not this one's.
    app.game.white_name = "White Player";
    app.game.black_name = "Black Player";
    app.game.game_result_text = "*";
    // What the engine and the user drew belongs to the old position.
    app.engine.analysis.clear();
    app.marks.user_arrows.clear();
    if (bar != std::string_view::npos) {
        // load_move_line reads the line from paste_text, so it has to be stored there first.
        app.library.paste_text = std::string(result.substr(bar + 1));
        // Its step is taken again below, for the position finally shown.
        (void)load_move_line(app);
    }
    app.setup_page_open = false;
    // The page is closed before the position-change step runs, and that step's task is what the
    // caller gets.
    return after_position_change(app);
}

}  // namespace corvane
