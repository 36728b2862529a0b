#pragma once
// toolbar_state.dat in the data folder: read at start, written when a drag ends.

#include <filesystem>
#include <optional>
#include <string>

#include "window/toolbar_geometry.h"

namespace corvane {

[[nodiscard]] std::filesystem::path toolbar_geometry_path();
[[nodiscard]] ToolbarGeometry read_toolbar_geometry();
// Writes the file atomically; the reason when it could not be written.
[[nodiscard]] std::optional<std::string> write_toolbar_geometry(const ToolbarGeometry& geometry);
}  // namespace corvane
