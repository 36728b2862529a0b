/*
 * Defines the floating toolbar's messages as small structs gathered into one variant, each with a
 * defaulted == so messages compare field by field. The value numbers in the header's comment are
 * the variant's indexes: ToggleCollapsed, StartMove, StartResize, DragEnded, SetText and
 * CursorMoved are the first six alternatives, so reordering the variant changes which messages
 * fall on which side. Most structs carry nothing; the toggles carry one bool, and a few carry
 * text, a cursor position, a board mode or a side.
 */
#pragma once
// Messages of the floating toolbar. Values 0-5 change the toolbar itself; the
// rest stand for application messages and are re-dispatched.

#include <cstdint>
#include <string>
#include <variant>

#include "base/board_mode.h"

namespace corvane {

namespace toolbar {
struct ToggleCollapsed {
    friend bool operator==(const ToggleCollapsed&, const ToggleCollapsed&) = default;
};
struct StartMove {
    friend bool operator==(const StartMove&, const StartMove&) = default;
};
struct StartResize {
    friend bool operator==(const StartResize&, const StartResize&) = default;
};
struct DragEnded {
    friend bool operator==(const DragEnded&, const DragEnded&) = default;
};
struct SetText {
    // SetText is one of the six that act on the toolbar itself.
    std::string text;
    friend bool operator==(const SetText&, const SetText&) = default;
};
struct CursorMoved {
    // CursorMoved is the last of the six that act on the toolbar itself.
    float x = 0, y = 0;
    friend bool operator==(const CursorMoved&, const CursorMoved&) = default;
};
struct FlipToggled {
    // Each of the toggles from here to AutoLoadToggled carries a single bool, on.
    bool on = false;
    friend bool operator==(const FlipToggled&, const FlipToggled&) = default;
};
struct CoordinatesToggled {
    bool on = false;
    friend bool operator==(const CoordinatesToggled&, const CoordinatesToggled&) = default;
};
struct EvalBarToggled {
    bool on = false;
    friend bool operator==(const EvalBarToggled&, const EvalBarToggled&) = default;
};
struct HintsToggled {
    bool on = false;
    friend bool operator==(const HintsToggled&, const HintsToggled&) = default;
};
struct TrainingToggled {
    bool on = false;
    friend bool operator==(const TrainingToggled&, const TrainingToggled&) = default;
};
struct CourseToggled {
    bool on = false;
    friend bool operator==(const CourseToggled&, const CourseToggled&) = default;
};
struct PanelToggled {
    bool on = false;
    friend bool operator==(const PanelToggled&, const PanelToggled&) = default;
};
struct SoundToggled {
    bool on = false;
    friend bool operator==(const SoundToggled&, const SoundToggled&) = default;
};
struct AutoLoadToggled {
    bool on = false;
    friend bool operator==(const AutoLoadToggled&, const AutoLoadToggled&) = default;
};
struct OpenReport {
    friend bool operator==(const OpenReport&, const OpenReport&) = default;
};
struct SetBoardMode {
    // Defaults to Puzzle, as ToolbarState's board_mode does.
    BoardMode mode = BoardMode::Puzzle;
    friend bool operator==(const SetBoardMode&, const SetBoardMode&) = default;
};
struct SetPlayerSide {
    // The side travels as a raw byte defaulting to 2, not as the PlayerSide enum that ToolbarState
    // holds.
    std::uint8_t side = 2;
    friend bool operator==(const SetPlayerSide&, const SetPlayerSide&) = default;
};
struct NewGame {
    friend bool operator==(const NewGame&, const NewGame&) = default;
};
struct StartEngine {
    friend bool operator==(const StartEngine&, const StartEngine&) = default;
};
struct StopEngine {
    friend bool operator==(const StopEngine&, const StopEngine&) = default;
};
struct TakeBack {
    friend bool operator==(const TakeBack&, const TakeBack&) = default;
};
struct PreviousPuzzle {
    friend bool operator==(const PreviousPuzzle&, const PreviousPuzzle&) = default;
};
struct NextPuzzle {
    friend bool operator==(const NextPuzzle&, const NextPuzzle&) = default;
};
struct RedoPuzzle {
    friend bool operator==(const RedoPuzzle&, const RedoPuzzle&) = default;
};
struct ToggleFavorite {
    friend bool operator==(const ToggleFavorite&, const ToggleFavorite&) = default;
};
struct ShowHint {
    friend bool operator==(const ShowHint&, const ShowHint&) = default;
};
struct OpenSetup {
    friend bool operator==(const OpenSetup&, const OpenSetup&) = default;
};
struct StartReview {
    friend bool operator==(const StartReview&, const StartReview&) = default;
};
struct RestoreMainLine {
    friend bool operator==(const RestoreMainLine&, const RestoreMainLine&) = default;
};
struct GoToPuzzle {
    friend bool operator==(const GoToPuzzle&, const GoToPuzzle&) = default;
};
struct PuzzleIndexChanged {
    // Carries the index field's text as a string; GoToPuzzle itself carries nothing.
    std::string text;
    friend bool operator==(const PuzzleIndexChanged&, const PuzzleIndexChanged&) = default;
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
