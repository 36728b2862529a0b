/*
 * Counts each side's material in the shown position and builds the two player bars for the board's
 * orientation. count_material walks a fixed table of piece kinds with their full counts and
 * values. player_bars then gives each bar the pieces the other colour is missing and a lead equal
 * to the difference in points. Each bar also gets a name chosen by board mode and an icon picked
 * from that name.
 */
#include "views/player_bars.h"

#include <fmt/format.h>

#include "views/board_geometry.h"

namespace corvane {

namespace {

// One row of the count: a piece kind, how many of it a full set holds, and its point value.
struct KindCount {
    chess::PieceKind kind;
    int full;
    int value;
};

// In the order the missing pieces are listed.
constexpr KindCount kCounted[] = {
    {chess::PieceKind::Queen, 1, 9},  {chess::PieceKind::Rook, 2, 5}, {chess::PieceKind::Bishop, 2, 3},
    {chess::PieceKind::Knight, 2, 3}, {chess::PieceKind::Pawn, 8, 1},
};

// Pieces of one kind, counted as the set bits of the bitboard.
int count_bits(chess::Bitboard bits) { return __builtin_popcountll(bits); }

// Returns {top, bottom}. Puzzle mode uses fixed names, and Analysis places the game's names by
// orientation. In the playing modes, when engine_game_color equals the bottom colour, the mode's
// opponent name goes on top and "You" at the bottom; otherwise it is the reverse.
std::pair<std::string, std::string> bar_names(const App& app, bool white_at_bottom) {
    const char* opponent = nullptr;
    switch (app.board_mode) {
    case BoardMode::Puzzle: return {"Puzzle (Tactics)", "You"};
    case BoardMode::Analysis:
        return white_at_bottom ? std::pair{app.game.black_name, app.game.white_name}
                               : std::pair{app.game.white_name, app.game.black_name};
    case BoardMode::VsEngine: opponent = "Stockfish (3200)"; break;
    case BoardMode::VsPgn: opponent = "Masters DB"; break;
    case BoardMode::OpeningTrainer: opponent = "Theory (GM)"; break;
    }
    const chess::Color bottom_color = white_at_bottom ? chess::Color::White : chess::Color::Black;
    if (app.engine_game_color == bottom_color) return {opponent, "You"};
    return {"You", opponent};
}

}  // namespace

Material count_material(const chess::Position& position) {
    Material material;
    for (const chess::Color color : {chess::Color::White, chess::Color::Black}) {
        const int c = chess::index(color);
        for (const KindCount& counted : kCounted) {
            const int on_board = count_bits(position.pieces(color, counted.kind));
            material.points[c] += counted.value * on_board;
            // Only shortfalls are listed. A third queen from promotion adds no entry, and an extra
            // knight does not offset a missing pawn.
            for (int i = on_board; i < counted.full; ++i) material.missing[c].push_back(counted.kind);
        }
    }
    return material;
}

std::string player_icon(std::string_view name) {
    // Checked in order, so a name containing several of these words takes the first match's icon.
    if (name.find("Stockfish") != std::string_view::npos) return "🤖";
    if (name.find("Theory") != std::string_view::npos) return "📖";
    if (name.find("Masters DB") != std::string_view::npos) return "🌍";
    return "👤";
}

// Zero and negative leads show nothing, so only the side ahead shows its lead, e.g. 3 as " +3".
std::string advantage_text(int lead) { return lead >= 1 ? fmt::format(" +{}", lead) : std::string(); }

PlayerBars player_bars(const App& app) {
    const bool white_at_bottom = board_white_at_bottom(app);
    const Material material = count_material(shown_position(app));
    const chess::Color bottom = white_at_bottom ? chess::Color::White : chess::Color::Black;
    const chess::Color top = chess::opposite(bottom);
    auto [top_name, bottom_name] = bar_names(app, white_at_bottom);

    PlayerBars bars;
    bars.top.icon = player_icon(top_name);
    bars.top.name = std::move(top_name);
    bars.top.captured_color = bottom;
    // A bar lists the pieces missing from the opposite colour, i.e. what this side has taken.
    bars.top.captured = material.missing[chess::index(bottom)];
    bars.top.lead = material.points[chess::index(top)] - material.points[chess::index(bottom)];
    bars.bottom.icon = player_icon(bottom_name);
    bars.bottom.name = std::move(bottom_name);
    bars.bottom.captured_color = top;
    bars.bottom.captured = material.missing[chess::index(top)];
    bars.bottom.lead = -bars.top.lead;
    return bars;
}

}  // namespace corvane
