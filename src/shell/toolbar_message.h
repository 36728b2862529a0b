/*
 * Defines the floating toolbar's messages as one struct each and combines them into the
 * ToolbarMessage variant. Toggles carry the new on state. SetText and PuzzleIndexChanged carry
 * text, CursorMoved carries a pointer position, and SetBoardMode and SetPlayerSide carry the
 * chosen value. The other structs carry no data: the alternative that is held is the whole
 * message.
 */
#pragma once
// Messages of the floating toolbar. Values 0-5 change the toolbar itself; the
// rest stand for application messages and are re-dispatched.

#include <cstdint>
#include <string>
#include <variant>

#include "core/board_mode.h"

namespace corvane {

namespace toolbar {
// The first six alternatives of ToolbarMessage, ToggleCollapsed through CursorMoved, are the
// values 0-5 that change the toolbar itself. Any alternative inserted before CursorMoved in the
// variant list would shift that range, and so would reordering those six.
struct ToggleCollapsed {};
struct StartMove {};
struct StartResize {};
struct DragEnded {};
struct SetText {
    std::string text;
};
struct CursorMoved {
    // Both coordinates start at 0, so a default-built message reports the origin.
    float x = 0, y = 0;
};
struct FlipToggled {
    bool on = false;
};
struct CoordinatesToggled {
    bool on = false;
};
struct EvalBarToggled {
    bool on = false;
};
struct HintsToggled {
    bool on = false;
};
struct TrainingToggled {
    bool on = false;
};
struct CourseToggled {
    bool on = false;
};
struct PanelToggled {
    bool on = false;
};
struct SoundToggled {
    bool on = false;
};
struct AutoLoadToggled {
    bool on = false;
};
struct OpenReport {};
struct SetBoardMode {
    // A default-built message selects Puzzle mode.
    BoardMode mode = BoardMode::Puzzle;
};
struct SetPlayerSide {
    std::uint8_t side = 2;
};
struct NewGame {};
struct StartEngine {};
struct StopEngine {};
struct TakeBack {};
struct PreviousPuzzle {};
struct NextPuzzle {};
struct RedoPuzzle {};
struct ToggleFavorite {};
struct ShowHint {};
struct OpenSetup {};
struct StartReview {};
struct RestoreMainLine {};
struct GoToPuzzle {};
// Holds the typed text as it stands, not a parsed number, so it can hold input that is not a valid
// index.
struct PuzzleIndexChanged {
    std::string text;
};
}  // namespace toolbar

using ToolbarMessage =
    std::variant<toolbar::ToggleCollapsed, toolbar::StartMove, toolbar::StartResize, toolbar::DragEnded,
                 toolbar::SetText, toolbar::CursorMoved, toolbar::FlipToggled, toolbar::CoordinatesToggled,
                 toolbar::EvalBarToggled, toolbar::HintsToggled, toolbar::TrainingToggled, toolbar::CourseToggled,
                 toolbar::PanelToggled, toolbar::SoundToggled, toolbar::AutoLoadToggled, toolbar::OpenReport,
                 toolbar::SetBoardMode, toolbar::SetPlayerSide, toolbar::NewGame, toolbar::StartEngine,
                 toolbar::StopEngine, toolbar::TakeBack, toolbar::PreviousPuzzle, toolbar::NextPuzzle,
                 toolbar::RedoPuzzle, toolbar::ToggleFavorite, toolbar::ShowHint, toolbar::OpenSetup,
                 toolbar::StartReview, toolbar::RestoreMainLine, toolbar::GoToPuzzle, toolbar::PuzzleIndexChanged>;

}  // namespace corvane
