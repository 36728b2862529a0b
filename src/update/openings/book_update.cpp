#include "update/openings/book_update.h"

// Pending: the opening books and trainer is built by its own issue; until then these
// messages change nothing.

namespace corvane {

Task handle(App&, msg::LoadBookDialog&) { return Task::none(); }
Task handle(App&, msg::BookFilePicked&) { return Task::none(); }
Task handle(App&, msg::PlayTrainerMove&) { return Task::none(); }
Task handle(App&, msg::SelectBook&) { return Task::none(); }
Task handle(App&, msg::BookFilterChanged&) { return Task::none(); }

}  // namespace corvane
