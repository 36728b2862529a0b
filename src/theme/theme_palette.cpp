/*
 * Holds the four colours of each board theme and derives the interface shades from them.
 * base_palette maps the squares to primary and success; extended_palette mixes the background
 * towards the text for its shades and builds each colour family by mixing towards the background
 * (weak) and shifting HSL lightness (strong), pairing every shade with black or white text from
 * readable_text_on. The HSL and sRGB helpers serve only those derivations.
 */
#include "theme/theme_palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace corvane {

namespace {

constexpr Rgba kLightBackground = rgb8(0xFFFFFF);

struct PaletteRow {
    BoardTheme theme;
    ThemePalette palette;
};

// Searched linearly by board_theme_palette; a theme with no row falls back to the first.
constexpr std::array<PaletteRow, 16> kPalettes{{
    {BoardTheme::Blue, {kLightBackground, kBlack, rgb8(0xEBF9FF), rgb8(0x6EAED5)}},
    {BoardTheme::Green, {kLightBackground, kBlack, rgb8(0xEEF0CB), rgb8(0x88A16F)}},
    {BoardTheme::Brown, {kLightBackground, kBlack, rgb8(0xF1DDBA), rgb8(0xBA8E6B)}},
    {BoardTheme::Purple, {kLightBackground, kBlack, rgb8(0xE9DFF2), rgb8(0xA288BC)}},
    {BoardTheme::Red, {kLightBackground, kBlack, rgb8(0xF9EAF6), rgb8(0xE6858D)}},
    {BoardTheme::Grey, {kLightBackground, kBlack, rgb8(0xDEE3E6), rgb8(0x8CA2AD)}},
    {BoardTheme::MonochromeGrey, {kLightBackground, kBlack, rgb8(0xEBEBEB), rgb8(0x9B9B9B)}},
    {BoardTheme::BlueDark, {rgb8(0x466375), kWhite, rgb8(0xEBF9FF), rgb8(0x6EAED5)}},
    {BoardTheme::GreenDark, {rgb8(0x57634C), kWhite, rgb8(0xEEF0CB), rgb8(0x88A16F)}},
    {BoardTheme::BrownDark, {rgb8(0x746356), kWhite, rgb8(0xF1DDBA), rgb8(0xBA8E6B)}},
    {BoardTheme::PurpleDark, {rgb8(0x594D65), kWhite, rgb8(0xE9DFF2), rgb8(0xA288BC)}},
    {BoardTheme::RedDark, {rgb8(0x624040), kWhite, rgb8(0xF9EAF6), rgb8(0xE6858D)}},
    {BoardTheme::GreyDark, {rgb8(0x47565C), kWhite, rgb8(0xDEE3E6), rgb8(0x8CA2AD)}},
    {BoardTheme::MonochromeGreyDark, {rgb8(0x5A5A5A), kWhite, rgb8(0xEBEBEB), rgb8(0x9B9B9B)}},
    {BoardTheme::Trans, {rgb8(0x9ADFFA), kBlack, rgb8(0xFCFCFC), rgb8(0xF5B7C3)}},
    {BoardTheme::Enby, {rgb8(0x8E65A1), kBlack, rgb8(0xF6F6F6), rgb8(0xD3C050)}},
}};

struct Hsl {
    float h = 0;  // degrees
    float s = 0;
    float l = 0;
};

// Hue comes out in degrees, saturation and lightness in 0..1; a grey (delta 0) keeps hue and
// saturation 0. Pure red (1,0,0): l 0.5, s 1, hue fmod(0 + 6, 6) × 60 = 0.
Hsl to_hsl(Rgba c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    Hsl out;
    out.l = (max + min) / 2.0f;
    const float delta = max - min;
    if (delta <= 0.0f) return out;
    out.s = out.l > 0.5f ? delta / (2.0f - max - min) : delta / (max + min);
    if (max == c.r)
        out.h = std::fmod((c.g - c.b) / delta + 6.0f, 6.0f);
    else if (max == c.g)
        out.h = (c.b - c.r) / delta + 2.0f;
    else
        out.h = (c.r - c.g) / delta + 4.0f;
    out.h *= 60.0f;
    return out;
}

// One wrap suffices: hue/360 from to_hsl lies in 0..1, so the ±1/3 offsets stay within -1/3..4/3.
float hue_channel(float p, float q, float t) {
    if (t < 0.0f) t += 1.0f;
    if (t > 1.0f) t -= 1.0f;
    if (t < 1.0f / 6.0f) return p + (q - p) * 6.0f * t;
    if (t < 0.5f) return q;
    if (t < 2.0f / 3.0f) return p + (q - p) * (2.0f / 3.0f - t) * 6.0f;
    return p;
}

Rgba from_hsl(Hsl hsl, float alpha) {
    if (hsl.s <= 0.0f) return {hsl.l, hsl.l, hsl.l, alpha};
    const float q = hsl.l < 0.5f ? hsl.l * (1.0f + hsl.s) : hsl.l + hsl.s - hsl.l * hsl.s;
    const float p = 2.0f * hsl.l - q;
    const float h = hsl.h / 360.0f;
    return {hue_channel(p, q, h + 1.0f / 3.0f), hue_channel(p, q, h), hue_channel(p, q, h - 1.0f / 3.0f), alpha};
}

// An sRGB channel converted to linear light, the input of the WCAG luminance.
float linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

Shade shade(Rgba colour) { return {colour, readable_text_on(colour)}; }

// Weak is 40 % of the way to the background; strong shifts HSL lightness by 0.1 away from the
// colour's own side.
ColourFamily family(Rgba base, Rgba background) {
    return {shade(base), shade(mix(base, background, 0.4f)), shade(deviate(base, 0.1f))};
}

}  // namespace

ThemePalette board_theme_palette(BoardTheme theme) {
    for (const auto& row : kPalettes)
        if (row.theme == theme) return row.palette;
    return kPalettes.front().palette;
}

// Of the 16 rows, the seven Dark themes have red below 0.5 (0x46/255 ≈ 0.27); Trans (≈ 0.60) and
// Enby (≈ 0.56) do not.
bool is_dark_theme(const ThemePalette& palette) { return palette.background.r < 0.5f; }

BasePalette base_palette(const ThemePalette& palette) {
    return {palette.background, palette.text, palette.light_square, palette.dark_square, kBlack, kBlack};
}

ExtendedPalette extended_palette(const BasePalette& base) {
    ExtendedPalette out;
    const Rgba bg = base.background;
    // Background shades mix 10, 25 and 40 % towards the text; only the strongest gets its text
    // from readable_text_on, the rest keep the theme text colour.
    out.background = {{bg, base.text},
                      {mix(bg, base.text, 0.10f), base.text},
                      {mix(bg, base.text, 0.25f), base.text},
                      shade(mix(bg, base.text, 0.40f))};
    out.primary = family(base.primary, bg);
    out.success = family(base.success, bg);
    out.warning = family(base.warning, bg);
    out.danger = family(base.danger, bg);
    // Same rule as is_dark_theme.
    out.is_dark = bg.r < 0.5f;
    return out;
}

ExtendedPalette extended_palette(BoardTheme theme) {
    return extended_palette(base_palette(board_theme_palette(theme)));
}

Rgba mix(Rgba from, Rgba to, float amount) {
    const auto lerp = [amount](float a, float b) { return a + (b - a) * amount; };
    return {lerp(from.r, to.r), lerp(from.g, to.g), lerp(from.b, to.b), lerp(from.a, to.a)};
}

float hsl_lightness(Rgba colour) { return to_hsl(colour).l; }

Rgba deviate(Rgba colour, float amount) {
    Hsl hsl = to_hsl(colour);
    // Lightness 0.3 becomes 0.4 and 0.8 becomes 0.7, clamped to 0..1.
    hsl.l = hsl.l < 0.6f ? std::min(hsl.l + amount, 1.0f) : std::max(hsl.l - amount, 0.0f);
    return from_hsl(hsl, colour.a);
}

Rgba readable_text_on(Rgba background) {
    // WCAG relative luminance; 0.179 is where black and white contrast equally.
    const float luminance =
        0.2126f * linear(background.r) + 0.7152f * linear(background.g) + 0.0722f * linear(background.b);
    // White (luminance 1) gets black text, black (0) gets white.
    return luminance > 0.179f ? kBlack : kWhite;
}

float mean_luminance(Rgba colour) { return (colour.r + colour.g + colour.b) / 3.0f; }

}  // namespace corvane
