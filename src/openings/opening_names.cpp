/*
 * Names the opening of the current game and refreshes what depends on it. update_opening_name
 * matches the game's SAN moves against the parsed table and clears the reference panels.
 * lookup_opening_by_fen searches the position history against the opening dictionary. It then
 * builds a task that sends the board to the engine and queues the explorer or PGN follow-up. Both
 * write opening_name_text on App, and update_opening_name also marks the last move's target
 * square.
 */
#include "openings/opening_names.h"

#include <algorithm>
#include <cctype>

#include "chess/fen.h"
#include "openings/opening_table.h"
#include "openings/reference_stats.h"
#include "shell/scramble.h"
#include "shell/settings_file.h"
#include "shell/text_split.h"
#include "shell/utf8.h"

namespace corvane {

namespace {

std::string join_words(std::string_view text) {
    std::string out;
    for (const std::string_view word : split_words(text)) {
        if (!out.empty()) out += ' ';
        out.append(word);
    }
    return out;
}

std::size_t word_count(const std::string& text) {
    return text.empty() ? 0 : static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')) + 1;
}

// Takes the first square, scanning from 63 down, that holds a piece now and held anything else in
// the previous history position; with fewer than two positions there is no last move.
void mark_last_move_target(App& app) {
    if (app.history.size() < 2) {
        app.last_move.to_set = false;
        return;
    }
    const Position& before = app.history[app.history.size() - 2];
    for (int square = 63; square >= 0; --square) {
        const auto now = app.board.piece_at(static_cast<Square>(square));
        if (now && now != before.piece_at(static_cast<Square>(square))) {
            app.last_move.to = static_cast<Square>(square);
            app.last_move.to_set = true;
            return;
        }
    }
}

}  // namespace

std::vector<OpeningLine> opening_lines(std::string_view scrambled_table, std::string_view key) {
    std::vector<OpeningLine> lines;
    const std::string table = valid_utf8(unscramble_bytes(scrambled_table, key));
    for (std::string_view line : split(table, '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto fields = split(line, '|');
        if (fields.size() < 2) continue;
        lines.push_back({join_words(fields[0]), std::string(fields[1]),
                         fields.size() > 2 ? std::string(fields[2]) : std::string()});
    }
    return lines;
}

std::string opening_name_for_moves(const std::vector<OpeningLine>& lines, const std::string& game,
                                   bool human_plays_white) {
    const OpeningLine* best = nullptr;
    std::size_t best_count = 0;
    for (const auto& line : lines) {
        if (line.moves.empty() || game.compare(0, line.moves.size(), line.moves) != 0) continue;
        if (game.size() != line.moves.size() && game[line.moves.size()] != ' ') continue;
        const std::size_t count = word_count(line.moves);
        if (!best || count >= best_count) {
            best = &line;
            best_count = count;
        }
    }
    if (!best) return "Starting Position";
    // The prefix follows which side the caller says the human plays; the variation gets its own
    // label.
    std::string text = (human_plays_white ? "Opening: " : "Defense: ") + best->name;
    if (!best->variation.empty()) text += " | Variation: " + best->variation;
    return text;
}

void update_opening_name(App& app) {
    mark_last_move_target(app);
    if (app.san_moves.empty()) {
        app.opening_name_text.clear();
    } else {
        std::string game;
        for (const auto& move : app.san_moves) {
            if (!game.empty()) game += ' ';
            game += move;
        }
        // The built-in table is unscrambled and parsed anew on each call.
        app.opening_name_text = opening_name_for_moves(opening_lines(builtin_opening_table(), settings().scramble_key),
                                                       game, app.engine_game_color == 0);
    }
    app.reference_next_squares.clear();
    app.reference_game_lines.clear();
    app.reference_move_rows.clear();
    app.reference_summary.clear();
    // Puzzle mode keeps its reference top move; other modes clear it and, while the explorer is
    // hidden, refill the reference statistics.
    if (app.board_mode != BoardMode::Puzzle) {
        app.reference_top_move.clear();
        if (!app.explorer_shown) reference_db_stats(app);
    }
}

Task lookup_opening_by_fen(App& app) {
    const std::string* found = nullptr;
    // Newest position first; the loop stops at the first position with any key in the dictionary.
    for (auto it = app.history.rbegin(); it != app.history.rend() && !found; ++it) {
        const std::string fen = chess::to_fen(*it);
        const auto fields = split(fen, ' ');
        if (fields.size() < 4) continue;
        const std::string two = std::string(fields[0]) + " " + std::string(fields[1]);
        const std::string three = two + " " + std::string(fields[2]);
        // Keys go from most to least specific, matching the three the dictionary stores: all four
        // fields, en passant as "-", then placement and side.
        for (const std::string& key : {three + " " + std::string(fields[3]), three + " -", two}) {
            if (auto hit = app.opening_dictionary.find(key); hit != app.opening_dictionary.end()) {
                found = &hit->second;
                break;
            }
        }
    }
    // An empty or missing name leaves the previous text in place unless history holds fewer than
    // two positions.
    if (found && !found->empty())
        app.opening_name_text = *found;
    else if (app.history.size() < 2)
        app.opening_name_text = "Starting Position";

    Task task;
    if (!app.engine_stopped && app.engine_sender) {
        // The send may wait for room in the queue, so it runs on a worker.
        task.then(Task::job("send the position to the engine",
                            [sender = *app.engine_sender, fen = chess::to_fen(app.board)]() -> Message {
                                (void)sender.send(fen);
                                return msg::Noop{};
                            }));
    }
    // Only analysis and PGN modes queue a follow-up: an explorer request when the explorer is
    // shown, otherwise a PGN reply message.
    if (app.board_mode == BoardMode::Analysis || app.board_mode == BoardMode::VsPgn) {
        if (app.explorer_shown)
            task.then(Task::deferred(msg::RequestExplorer{}));
        else
            task.then(Task::deferred(msg::PgnReplyDue{}));
    }
    return task;
}

}  // namespace corvane
