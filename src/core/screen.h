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
// path, so typing in the path field never swaps the whole window away.
[[nodiscard]] Screen choose_screen(const App& app);

// True when `path`, trimmed of white space, names an existing regular file.
[[nodiscard]] bool names_engine_file(const std::string& path);

}  // namespace corvane
