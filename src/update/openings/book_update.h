#pragma once
// Update handlers of the opening books and trainer.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::LoadBookDialog& message);
Task handle(App& app, msg::BookFilePicked& message);
Task handle(App& app, msg::BookFileChecked& message);
Task handle(App& app, msg::PlayTrainerMove& message);
Task handle(App& app, msg::SelectBook& message);
Task handle(App& app, msg::BookFilterChanged& message);

}  // namespace corvane
