#pragma once
// Messages of the board setup page.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace corvane {

struct SetupRect {
    float x = 0, y = 0, width = 0, height = 0;
};

namespace setup {
struct PickPiece {
    std::uint8_t kind = 0;
    std::uint8_t color = 0;  // 2 = eraser
};
struct ClickSquare {
    std::uint8_t square = 0;
};
struct ToggleFlip {};
struct Clear {};
struct Reset {};
struct Apply {};
struct Cancel {};
struct SetSideToMove {
    std::uint8_t side = 0;
};
struct BoardPieceReleased {
    std::uint8_t source = 0;
    float x = 0, y = 0;
    SetupRect target;
};
struct BoardDropZonesFound {
    std::uint8_t source = 0;
    std::vector<std::string> zones;
};
struct PalettePieceReleased {
    std::uint8_t kind = 0, color = 0;
    float x = 0, y = 0;
    SetupRect target;
};
struct PaletteDropZonesFound {
    std::uint8_t kind = 0, color = 0;
    std::vector<std::string> zones;
};
struct SelectDefense {
    std::uint8_t index = 0;
};
struct SelectVariation {
    std::string name;
};
struct LoadSetup {};
}  // namespace setup

using SetupMessage = std::variant<setup::PickPiece, setup::ClickSquare, setup::ToggleFlip, setup::Clear, setup::Reset,
                                  setup::Apply, setup::Cancel, setup::SetSideToMove, setup::BoardPieceReleased,
                                  setup::BoardDropZonesFound, setup::PalettePieceReleased, setup::PaletteDropZonesFound,
                                  setup::SelectDefense, setup::SelectVariation, setup::LoadSetup>;

}  // namespace corvane
