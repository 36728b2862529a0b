#pragma once
// The colours of the whole interface, taken from the board theme: one palette
// per theme, the toolkit's base palette mapped from it, and the weak / strong
// shades derived from that. Plain data; the Qt layer turns it into QPalette
// and style sheets.

#include <cstdint>

#include "settings/settings_enums.h"

namespace corvane {

// A colour with components 0..1.
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};

// An opaque colour from 0xRRGGBB.
[[nodiscard]] constexpr Rgba rgb8(std::uint32_t hex) {
    return {float((hex >> 16) & 0xFF) / 255.0f, float((hex >> 8) & 0xFF) / 255.0f, float(hex & 0xFF) / 255.0f, 1.0f};
}
[[nodiscard]] constexpr Rgba grey(float level, float alpha = 1.0f) { return {level, level, level, alpha}; }
[[nodiscard]] constexpr Rgba with_alpha(Rgba colour, float alpha) { return {colour.r, colour.g, colour.b, alpha}; }

inline constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Rgba kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Rgba kTransparent{0.0f, 0.0f, 0.0f, 0.0f};

// The highlighted squares look the same in every theme.
inline constexpr Rgba kHighlightLightSquare = rgb8(0xCDD26A);
inline constexpr Rgba kHighlightDarkSquare = rgb8(0xAAA23A);

struct ThemePalette {
    Rgba background;    // window and panel background
    Rgba text;          // default text colour
    Rgba light_square;  // light board squares
    Rgba dark_square;   // dark board squares

    friend constexpr bool operator==(const ThemePalette&, const ThemePalette&) = default;
};

// The palette of `theme` (a table lookup over the 16 themes).
[[nodiscard]] ThemePalette board_theme_palette(BoardTheme theme);

// True when theme-adaptive styles take their dark variant: the background's
// red component is below 0.5 (the seven "Dark" themes).
[[nodiscard]] bool is_dark_theme(const ThemePalette& palette);

// The toolkit's base palette: background, text, primary = light square,
// success = dark square, warning and danger black.
struct BasePalette {
    Rgba background;
    Rgba text;
    Rgba primary;
    Rgba success;
    Rgba warning;
    Rgba danger;
};
[[nodiscard]] BasePalette base_palette(const ThemePalette& palette);

// One shade and a readable text colour on it.
struct Shade {
    Rgba color;
    Rgba text;
};
struct ColourFamily {
    Shade base;
    Shade weak;    // closer to the background
    Shade strong;  // more contrast against the background
};
struct BackgroundFamily {
    Shade base;
    Shade weak;      // 10 % towards the text colour
    Shade strong;    // 25 %
    Shade stronger;  // 40 %
};

// The weak and strong shades of every base colour.
struct ExtendedPalette {
    BackgroundFamily background;
    ColourFamily primary;
    ColourFamily success;
    ColourFamily warning;
    ColourFamily danger;
    bool is_dark = false;
};
[[nodiscard]] ExtendedPalette extended_palette(const BasePalette& base);
[[nodiscard]] ExtendedPalette extended_palette(BoardTheme theme);

// Colour arithmetic used by the shades.
[[nodiscard]] Rgba mix(Rgba from, Rgba to, float amount);  // amount 0 gives `from`, 1 gives `to`
[[nodiscard]] float hsl_lightness(Rgba colour);
// Lightness moved by `amount` away from the colour's own side: lighter for a
// dark colour (lightness below 0.6), darker for a light one.
[[nodiscard]] Rgba deviate(Rgba colour, float amount);
// Black or white, whichever reads better on `background`.
[[nodiscard]] Rgba readable_text_on(Rgba background);

// The mean of the three components (the floating toolbar's contrast rule).
[[nodiscard]] float mean_luminance(Rgba colour);

}  // namespace corvane
