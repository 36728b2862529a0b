#pragma once
// Material on the board, the pieces each side has lost, and the texts of the
// two player bars above and below the board.

#include <array>
#include <string>
#include <vector>

#include "chess/position.h"
#include "core/app.h"

namespace corvane {

// Per colour (index 0 White, 1 Black): the value of its pieces on the board
// (queen 9, rook 5, bishop 3, knight 3, pawn 1; kings not counted) and the
// pieces missing from the full set, queens first, then rooks, bishops,
// knights, pawns. Promoted pieces beyond the full set count as nothing missing.
struct Material {
    std::array<int, 2> points{};
    std::array<std::vector<chess::PieceKind>, 2> missing;
    friend bool operator==(const Material&, const Material&) = default;
};
[[nodiscard]] Material count_material(const chess::Position& position);

struct PlayerBar {
    std::string icon;  // "🤖", "📖", "🌍" or "👤", chosen by the name
    std::string name;
    chess::Color captured_color = chess::Color::White;  // the colour of the pieces listed
    std::vector<chess::PieceKind> captured;             // what this side has taken
    int lead = 0;                                       // this side's material minus the other's
    friend bool operator==(const PlayerBar&, const PlayerBar&) = default;
};

struct PlayerBars {
    PlayerBar top;
    PlayerBar bottom;
    friend bool operator==(const PlayerBars&, const PlayerBars&) = default;
};

// The two bars for the position shown and the board's orientation.
[[nodiscard]] PlayerBars player_bars(const App& app);

// The bar icon for a player name, by the first word it contains.
[[nodiscard]] std::string player_icon(std::string_view name);

// " +N" for a lead of at least 1, else an empty text.
[[nodiscard]] std::string advantage_text(int lead);

}  // namespace corvane
