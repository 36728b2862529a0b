/*
 * Declares the messages of the board setup page, one small value type per action, gathered into
 * the SetupMessage variant. Every type defaults its equality so messages compare by value. Types
 * without fields, such as Clear or Apply, carry only their identity.
 */
#pragma once
// Messages of the board setup page.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace corvane {

// A plain x, y, width and height rectangle, carried as the `target` of both piece-release
// messages.
struct SetupRect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const SetupRect&, const SetupRect&) = default;
};

namespace setup {
struct PickPiece {
    std::uint8_t kind = 0;
    std::uint8_t color = 0;  // 2 = eraser
    friend bool operator==(const PickPiece&, const PickPiece&) = default;
};
struct ClickSquare {
    std::uint8_t square = 0;
    friend bool operator==(const ClickSquare&, const ClickSquare&) = default;
};
struct ToggleFlip {
    friend bool operator==(const ToggleFlip&, const ToggleFlip&) = default;
};
struct Clear {
    friend bool operator==(const Clear&, const Clear&) = default;
};
struct Reset {
    friend bool operator==(const Reset&, const Reset&) = default;
};
struct Apply {
    friend bool operator==(const Apply&, const Apply&) = default;
};
struct Cancel {
    friend bool operator==(const Cancel&, const Cancel&) = default;
};
struct SetSideToMove {
    std::uint8_t side = 0;
    friend bool operator==(const SetSideToMove&, const SetSideToMove&) = default;
};
// A piece dragged from board square `source` and released at point x, y. BoardDropZonesFound
// carries the same source with zone names as strings, the form of SetupPage::square_of_zone's
// keys.
struct BoardPieceReleased {
    std::uint8_t source = 0;
    float x = 0, y = 0;
    SetupRect target;
    friend bool operator==(const BoardPieceReleased&, const BoardPieceReleased&) = default;
};
struct BoardDropZonesFound {
    std::uint8_t source = 0;
    std::vector<std::string> zones;
    friend bool operator==(const BoardDropZonesFound&, const BoardDropZonesFound&) = default;
};
// The palette counterpart of a board release: it carries the kind and colour of a new piece
// instead of a source square.
struct PalettePieceReleased {
    std::uint8_t kind = 0, color = 0;
    float x = 0, y = 0;
    SetupRect target;
    friend bool operator==(const PalettePieceReleased&, const PalettePieceReleased&) = default;
};
struct PaletteDropZonesFound {
    std::uint8_t kind = 0, color = 0;
    std::vector<std::string> zones;
    friend bool operator==(const PaletteDropZonesFound&, const PaletteDropZonesFound&) = default;
};
// A one-byte index, the same type as SetupPage::defense and setup_line's family parameter.
struct SelectDefense {
    std::uint8_t index = 0;
    friend bool operator==(const SelectDefense&, const SelectDefense&) = default;
};
struct SelectVariation {
    std::string name;
    friend bool operator==(const SelectVariation&, const SelectVariation&) = default;
};
struct LoadSetup {
    friend bool operator==(const LoadSetup&, const LoadSetup&) = default;
};
}  // namespace setup

using SetupMessage = std::variant<setup::PickPiece, setup::ClickSquare, setup::ToggleFlip, setup::Clear, setup::Reset,
                                  setup::Apply, setup::Cancel, setup::SetSideToMove, setup::BoardPieceReleased,
                                  setup::BoardDropZonesFound, setup::PalettePieceReleased, setup::PaletteDropZonesFound,
                                  setup::SelectDefense, setup::SelectVariation, setup::LoadSetup>;

}  // namespace corvane
