#include "update/games/library_update.h"

// Pending: the PGN game library is built by its own issue; until then these
// messages change nothing.

namespace corvane {

Task handle(App&, msg::SaveGameDialog&) { return Task::none(); }
Task handle(App&, msg::SaveGamePathChosen&) { return Task::none(); }
Task handle(App&, msg::AppendGameDialog&) { return Task::none(); }
Task handle(App&, msg::AppendGamePathChosen&) { return Task::none(); }
Task handle(App&, msg::OpenPgnFileDialog&) { return Task::none(); }
Task handle(App&, msg::PgnFileChosen&) { return Task::none(); }
Task handle(App&, msg::LibraryPgnTextChanged&) { return Task::none(); }
Task handle(App&, msg::LoadLibraryPgnText&) { return Task::none(); }
Task handle(App&, msg::SelectGame&) { return Task::none(); }
Task handle(App&, msg::LoadPgnDatabase&) { return Task::none(); }
Task handle(App&, msg::PgnLoaded&) { return Task::none(); }

}  // namespace corvane
