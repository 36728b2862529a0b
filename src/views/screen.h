#pragma once
// Which screen the window shows, first match wins.

#include <cstdint>
#include <string>

namespace corvane {

struct App;

enum class Screen : std::uint8_t {
    EngineIntegrity,  // no usable engine (alone, without the toolbar)
    UpdateBanner,
    SetupPage,
    PlayerReport,
    MainLayout,
    PuzzleDbPrompt,
};

// The engine integrity screen reads the settings page's applied (saved) engine
// path and whether it was found, so typing in the path field never swaps the
// whole window away.
[[nodiscard]] Screen choose_screen(const App& app);

}  // namespace corvane
