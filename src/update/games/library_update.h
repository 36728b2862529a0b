/*
 * Declares the handlers of the PGN library: save and append dialogs for the played game, loading a
 * PGN file, the configured database or pasted text, choosing a library or explorer game, and
 * applying a finished load.
 */
#pragma once
// Update handlers of the PGN game library.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

Task handle(App& app, msg::SaveGameDialog& message);
Task handle(App& app, msg::SaveGamePathChosen& message);
Task handle(App& app, msg::AppendGameDialog& message);
Task handle(App& app, msg::AppendGamePathChosen& message);
Task handle(App& app, msg::OpenPgnFileDialog& message);
Task handle(App& app, msg::PgnFileChosen& message);
Task handle(App& app, msg::LibraryPgnTextChanged& message);
Task handle(App& app, msg::LoadLibraryPgnText& message);
Task handle(App& app, msg::SelectGame& message);
Task handle(App& app, msg::LoadPgnDatabase& message);
Task handle(App& app, msg::PgnLoaded& message);

}  // namespace corvane
