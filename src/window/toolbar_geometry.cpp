/*
 * Reads and writes the floating toolbar's geometry as four comma-separated floats. Parsing gives
 * the defaults for any malformed text, and clamps each value it accepts through at_least, so what
 * it returns is always finite and within the minimums.
 */
#include "window/toolbar_geometry.h"

#include <array>
#include <cmath>

#include "text/number_format.h"

namespace corvane {

namespace {

// Far beyond any screen, small enough for every integer conversion.
constexpr float geometry_ceiling = 100000.0f;

// NaN and values below lower become lower; values above the ceiling, infinity included, become the
// ceiling.
float at_least(float value, float lower) {
    if (std::isnan(value) || value < lower) return lower;
    return value > geometry_ceiling ? geometry_ceiling : value;
}

}  // namespace

ToolbarGeometry parse_toolbar_geometry(std::string_view text) {
    std::array<float, 4> values{};
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        const auto piece = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // A fifth piece returns the defaults before it is parsed.
        if (count == values.size()) return {};
        // Infinities and NaN are accepted here and settled by at_least afterwards.
        const auto value = parse_f32(piece, NumberSyntax{.allow_plus = true, .allow_inf_nan = true});
        if (!value) return {};
        values[count++] = *value;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // Fewer than four pieces also give the defaults.
    if (count != values.size()) return {};
    // "-5,10,100,inf" gives 0, 10, 220 and 100000.
    return ToolbarGeometry{at_least(values[0], 0.0f), at_least(values[1], 0.0f), at_least(values[2], toolbar_min_width),
                           at_least(values[3], toolbar_min_height)};
}

std::string format_toolbar_geometry(const ToolbarGeometry& g) {
    return format_shortest(g.x) + "," + format_shortest(g.y) + "," + format_shortest(g.width) + "," +
           format_shortest(g.height);
}

}  // namespace corvane
