// toolbar_state.dat: any text gives a geometry within the limits, finite;
// that geometry is written, as text and as the file, and reads back to itself.

#include <cmath>

#include "fuzz_support.h"
#include "io/window/toolbar_geometry_file.h"
#include "window/toolbar_geometry.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ToolbarGeometry read = parse_toolbar_geometry(fuzz::as_text(data, size));
    for (const float value : {read.x, read.y, read.width, read.height})
        fuzz::require(std::isfinite(value), "the geometry is finite");
    fuzz::require(read.x >= 0 && read.y >= 0, "the position is not negative");
    fuzz::require(read.width >= toolbar_min_width && read.height >= toolbar_min_height, "the size is at least the least");
    const std::string written = format_toolbar_geometry(read);
    fuzz::require(parse_toolbar_geometry(written) == read, "a written geometry reads back to itself");
    fuzz::use_scratch_home();
    fuzz::require(!write_toolbar_geometry(read), "the geometry file is written");
    fuzz::require(read_toolbar_geometry() == read, "a stored geometry reads back to itself");
    return 0;
}
