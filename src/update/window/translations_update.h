#pragma once
// The translations of the languages in use: asked for in the background when
// a language is first used, kept in the state when they arrive.

#include "core/app.h"
#include "core/task.h"

namespace corvane {

// Asks for the translations of every language the state now shows (the
// window's, the settings page's, the search tab's, the puzzle tab's) that is
// neither loaded nor already asked for; nothing when all are there.
[[nodiscard]] Task load_languages_in_use(App& app);

// Keeps the arrived translations (a file that failed is reported once, and
// that language shows the English texts) and shows the status line again in
// them.
Task handle(App& app, msg::TranslationLoaded& message);

}  // namespace corvane
