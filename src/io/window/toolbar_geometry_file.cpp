/*
 * Keeps toolbar_state.dat in the data folder. A file that cannot be read gives a default
 * ToolbarGeometry, and every write goes through write_file_atomically.
 */
#include "io/window/toolbar_geometry_file.h"

#include "io/settings/data_folder.h"
#include "io/text/text_file.h"

namespace corvane {

ToolbarGeometry read_toolbar_geometry() {
    const auto text = read_text_file(toolbar_geometry_path());
    return text ? parse_toolbar_geometry(*text) : ToolbarGeometry{};
}

std::filesystem::path toolbar_geometry_path() { return app_data_path("toolbar_state.dat"); }

std::optional<std::string> write_toolbar_geometry(const ToolbarGeometry& geometry) {
    (void)create_data_folder();  // made at start; again should it have gone since
    // Only the system's reason is passed on; the failure kind is dropped.
    if (auto error = write_file_atomically(toolbar_geometry_path(), format_toolbar_geometry(geometry)))
        return std::move(error->reason);
    return std::nullopt;
}

}  // namespace corvane
