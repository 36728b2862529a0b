/*
 * Declares one handle overload per message of board input, arrows, mode changes, view toggles,
 * move entry, take-back, navigation and pasted games; overload resolution picks the one for a
 * message's type. Each changes App in place and returns a Task with the follow-up work,
 * Task::none() when there is none.
 */
#pragma once
// Update handlers of the board input and move navigation.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::SquareClicked& message);
Task handle(App& app, msg::SetBoardMode& message);
Task handle(App& app, msg::TakeBack& message);
Task handle(App& app, msg::BoardPieceDropped& message);
Task handle(App& app, msg::ArrowStart& message);
Task handle(App& app, msg::ArrowMove& message);
Task handle(App& app, msg::ArrowEnd& message);
Task handle(App& app, msg::ClearArrows& message);
Task handle(App& app, msg::SetShowEvalBar& message);
Task handle(App& app, msg::SetShowHints& message);
Task handle(App& app, msg::SetTrainingArrows& message);
Task handle(App& app, msg::SetCourseMode& message);
Task handle(App& app, msg::PlayUciMove& message);
Task handle(App& app, msg::NewGame& message);
Task handle(App& app, msg::PasteTextChanged& message);
Task handle(App& app, msg::AnalyzePastedPgn& message);
Task handle(App& app, msg::GoToMove& message);
Task handle(App& app, msg::TogglePanel& message);

}  // namespace corvane
