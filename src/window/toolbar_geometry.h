#pragma once
// toolbar_state.dat: the floating toolbar's x, y, width and height.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

struct ToolbarGeometry {
    float x = 30.0f;
    float y = 80.0f;
    float width = 290.0f;
    float height = 600.0f;
    friend bool operator==(const ToolbarGeometry&, const ToolbarGeometry&) = default;
};

inline constexpr float toolbar_min_width = 220.0f;
inline constexpr float toolbar_min_height = 200.0f;

// Four comma-separated floats with nothing around them; x and y at least 0,
// width at least 220, height at least 200. Anything else gives the defaults.
// Infinite or absurdly large values are held to a finite ceiling so no
// infinity ever reaches window geometry.
[[nodiscard]] ToolbarGeometry parse_toolbar_geometry(std::string_view text);

// "x,y,width,height", each the shortest text that reads back to the same float.
[[nodiscard]] std::string format_toolbar_geometry(const ToolbarGeometry& geometry);

}  // namespace corvane
