#pragma once
// Update handlers of the puzzle solving.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::ShowHint& message);
Task handle(App& app, msg::NextPuzzle& message);
Task handle(App& app, msg::PreviousPuzzle& message);
Task handle(App& app, msg::RedoPuzzle& message);
Task handle(App& app, msg::PuzzleIndexChanged& message);
Task handle(App& app, msg::GoToPuzzle& message);

}  // namespace corvane
