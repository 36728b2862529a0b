/*
 * Defines a handler for each board-input, arrow, display-toggle, game and panel message; each one
 * ignores both the App and the message and returns Task::none(), so dispatching any of these
 * messages leaves the state unchanged and starts no follow-up work.
 */
#include "shell/board_input_update.h"

// Pending: the board input and move navigation is built by its own issue; until then these
// messages change nothing.

namespace corvane {

// Both parameters are unnamed, so neither the state nor the message is read or changed; each
// handler below has the same body.
Task handle(App&, msg::SquareClicked&) { return Task::none(); }
Task handle(App&, msg::SetBoardMode&) { return Task::none(); }
Task handle(App&, msg::TakeBack&) { return Task::none(); }
Task handle(App&, msg::BoardPieceDropped&) { return Task::none(); }
Task handle(App&, msg::BoardDropZonesFound&) { return Task::none(); }
Task handle(App&, msg::ArrowStart&) { return Task::none(); }
Task handle(App&, msg::ArrowMove&) { return Task::none(); }
Task handle(App&, msg::ArrowEnd&) { return Task::none(); }
Task handle(App&, msg::ClearArrows&) { return Task::none(); }
Task handle(App&, msg::SetShowEvalBar&) { return Task::none(); }
Task handle(App&, msg::SetShowHints&) { return Task::none(); }
Task handle(App&, msg::SetTrainingArrows&) { return Task::none(); }
Task handle(App&, msg::SetCourseMode&) { return Task::none(); }
Task handle(App&, msg::PlayUciMove&) { return Task::none(); }
Task handle(App&, msg::NewGame&) { return Task::none(); }
Task handle(App&, msg::PasteTextChanged&) { return Task::none(); }
Task handle(App&, msg::AnalyzePastedPgn&) { return Task::none(); }
Task handle(App&, msg::GoToMove&) { return Task::none(); }
Task handle(App&, msg::TogglePanel&) { return Task::none(); }

}  // namespace corvane
