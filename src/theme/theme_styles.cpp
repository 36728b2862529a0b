/*
 * Builds the widget styles from a ThemePalette. Private helpers assemble BoxStyle values (box,
 * border, rounded, faded) and the per-status logic shared by buttons: fixed_button for set
 * colours, family_button for colours from an ExtendedPalette family. Public functions are grouped
 * by screen; adaptive ones pick a light or dark variant through is_dark_theme. Nothing is cached:
 * palette-derived styles rebuild the extended palette on every call. style_name, button_style and
 * container_style map each catalogue id to its name and to its style function.
 */
#include "theme/theme_styles.h"

namespace corvane {

namespace {

// Components in 0..1, unlike rgb8's hex; alpha defaults to opaque.
constexpr Rgba rgb(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }

// Light or dark variant of an adaptive style.
template <typename T>
T adaptive(const ThemePalette& palette, T light, T dark) {
    // Both variants are built by the caller before the choice, so each adaptive call constructs
    // the unused one as well.
    return is_dark_theme(palette) ? dark : light;
}

// Radius applies to all four corners; rounded gives the zero-width transparent border used just
// for rounding.
Border border(float width, Rgba colour, float radius = 0) { return {width, colour, Corners::all(radius)}; }
Border rounded(float radius) { return {0, kTransparent, Corners::all(radius)}; }

// Background and text are optional, so a style can leave either unset; edge defaults to Border{}
// and shadow to none.
BoxStyle box(std::optional<Rgba> background, std::optional<Rgba> text, Border edge = {},
             std::optional<Shadow> shadow = std::nullopt) {
    return {background, text, edge, shadow};
}

// Only alpha halves, not the colour: an opaque fill becomes 0.5, a 0.15 tint 0.075. Unset parts
// stay unset and the border is kept.
BoxStyle faded(BoxStyle style) {
    if (style.background) style.background = with_alpha(*style.background, style.background->a * 0.5f);
    if (style.text) style.text = with_alpha(*style.text, style.text->a * 0.5f);
    return style;
}

// A button of fixed colours: `hovered` (when given) also serves while
// pressed; a disabled one is drawn at half strength.
BoxStyle fixed_button(WidgetStatus status, Rgba background, Rgba text, Border edge,
                      std::optional<Rgba> hovered = std::nullopt) {
    BoxStyle style = box(background, text, edge);
    // Active keeps the base colours; without `hovered`, Hovered and Pressed look like Active too.
    switch (status) {
    case WidgetStatus::Active: break;
    case WidgetStatus::Hovered:
    case WidgetStatus::Pressed:
        if (hovered) style.background = *hovered;
        break;
    // Disabled ignores `hovered` and fades the base colours.
    case WidgetStatus::Disabled: style = faded(style); break;
    }
    return style;
}

BoxStyle family_button(const ColourFamily& family, WidgetStatus status) {
    // Pressed shows the base shade like Active, while Hovered takes the strong shade; every state
    // is rounded by 2.
    switch (status) {
    case WidgetStatus::Active:
    case WidgetStatus::Pressed: return box(family.base.color, family.base.text, rounded(2));
    case WidgetStatus::Hovered: return box(family.strong.color, family.strong.text, rounded(2));
    case WidgetStatus::Disabled: return faded(box(family.base.color, family.base.text, rounded(2)));
    }
    // Reached only for a status value outside the four enumerators, giving a default BoxStyle.
    return {};
}

// Squares take kButtonInk as text and a zero-width transparent border, with no rounding.
BoxStyle square_box(Rgba background) { return box(background, kButtonInk, border(0, kTransparent)); }

BoxStyle highlight_button(const ThemePalette& palette, WidgetStatus status, Rgba colour) {
    // Starts from default_button so rounding and text follow the primary family for `status`; only
    // the background becomes the fixed highlight colour, in every state.
    BoxStyle style = default_button(palette, status);
    style.background = colour;
    return style;
}

BoxStyle move_button(WidgetStatus, bool current, Rgba text) {
    // The current move gets a green tint at alpha 0.15; the others get no background. Status is
    // not used.
    return box(current ? std::optional<Rgba>(rgb(0.5f, 0.7f, 0.3f, 0.15f)) : std::nullopt, text);
}

// Shared by blue_tint_card and green_tint_card.
const Shadow kTintCardShadow{rgb(0, 0, 0, 0.04f), 0, 4, 8};

}  // namespace

// ---- Toolkit defaults ------------------------------------------------------

BoxStyle default_button(const ThemePalette& palette, WidgetStatus status) {
    // Primary is the light square colour, so the button fill follows the board theme.
    return family_button(extended_palette(base_palette(palette)).primary, status);
}

BoxStyle danger_button(const ThemePalette& palette, WidgetStatus status) {
    BoxStyle style = family_button(extended_palette(base_palette(palette)).danger, status);
    // Text is forced to white, at half alpha when disabled, whatever text the danger family shade
    // would pair with its colour.
    style.text = status == WidgetStatus::Disabled ? with_alpha(kWhite, 0.5f) : kWhite;
    return style;
}

// ---- Contrast container and text helpers -----------------------------------

BoxStyle contrast_container(Rgba background) {
    // Uses the plain mean, not the WCAG luminance of the shades: a grey of 0.4 counts as dark, so
    // it gets white text and a 0.3 grey border, radius 8.
    const bool dark = mean_luminance(background) < 0.5f;
    return box(background, dark ? kWhite : kBlack, border(1, grey(dark ? 0.3f : 0.7f), 8));
}

TextStyle separator_text() { return {14, grey(0.4f)}; }
TextStyle section_label(Rgba colour) { return {11, colour}; }

Rgba toolbar_section_label_color(const ThemePalette& palette) {
    // Black only when both red and green exceed 0.5: the Trans background (about 0.60, 0.87) gives
    // black, every Dark theme white.
    return palette.background.r > 0.5f && palette.background.g > 0.5f ? kBlack : kWhite;
}

// ---- Board squares ---------------------------------------------------------

BoxStyle light_square_button(const ThemePalette& palette, WidgetStatus) { return square_box(palette.light_square); }
BoxStyle dark_square_button(const ThemePalette& palette, WidgetStatus) { return square_box(palette.dark_square); }
// Containers use the same square boxes as the square buttons, which ignore the widget status.
BoxStyle light_square_container(const ThemePalette& palette) { return square_box(palette.light_square); }
BoxStyle dark_square_container(const ThemePalette& palette) { return square_box(palette.dark_square); }

BoxStyle highlight_light_button(const ThemePalette& palette, WidgetStatus status) {
    return highlight_button(palette, status, kHighlightLightSquare);
}
BoxStyle highlight_dark_button(const ThemePalette& palette, WidgetStatus status) {
    return highlight_button(palette, status, kHighlightDarkSquare);
}
BoxStyle highlight_light_container(const ThemePalette&) {
    // Highlight containers ignore the palette and leave text unset.
    return box(kHighlightLightSquare, std::nullopt, border(0, kTransparent));
}
BoxStyle highlight_dark_container(const ThemePalette&) {
    return box(kHighlightDarkSquare, std::nullopt, border(0, kTransparent));
}

// ---- Top-level screens -----------------------------------------------------

BoxStyle screen_card(const ThemePalette& palette) {
    // Both variants keep the theme text colour and a 1-wide border rounded by 10.
    return box(adaptive(palette, rgb(0.95f, 0.96f, 0.98f), rgb(0.12f, 0.14f, 0.16f)), palette.text,
               border(1, adaptive(palette, rgb(0.8f, 0.8f, 0.9f), rgb(0.2f, 0.25f, 0.3f)), 10));
}

// Text in the light square colour, no background.
BoxStyle primary_text(const ThemePalette& palette) { return box(std::nullopt, palette.light_square); }

BoxStyle progress_text(const ThemePalette& palette, bool warning) {
    // The warning colour is the same in both variants; only the normal green adapts to the theme.
    if (warning) return box(std::nullopt, rgb(0.8f, 0.5f, 0.1f));
    return box(std::nullopt, adaptive(palette, rgb(0.1f, 0.6f, 0.1f), rgb(0.4f, 0.8f, 0.4f)));
}

BoxStyle blue_button(const ThemePalette&, WidgetStatus status) {
    // No hovered colour is passed, so hover and press look like Active; only Disabled changes, to
    // half alpha.
    return fixed_button(status, rgb(0.1f, 0.5f, 0.8f), kWhite, rounded(6));
}
// red_button and bright_blue_button differ from blue_button only in colour and in radius 8.
BoxStyle red_button(const ThemePalette&, WidgetStatus status) {
    return fixed_button(status, rgb(0.8f, 0.2f, 0.2f), kWhite, rounded(8));
}
BoxStyle bright_blue_button(const ThemePalette&, WidgetStatus status) {
    return fixed_button(status, rgb(0.12f, 0.52f, 0.92f), kWhite, rounded(8));
}

// Just the theme background, with no text colour or border.
BoxStyle background_container(const ThemePalette& palette) { return box(palette.background, std::nullopt); }

BoxStyle floating_card(const ThemePalette& palette) {
    // White in every theme; only the border follows the palette, through the light square colour.
    return box(kWhite, std::nullopt, border(1, palette.light_square, 15), Shadow{rgb(0, 0, 0, 0.2f), 0, 5, 15});
}

// A red wash at alpha 0.1, rounded by 6, with no text colour.
BoxStyle danger_tint(const ThemePalette&) { return box(rgb(0.9f, 0.3f, 0.3f, 0.1f), std::nullopt, rounded(6)); }

BoxStyle glass_panel(const ThemePalette&) {
    // Fill and border are white at alphas 0.03 and 0.08, so what shows depends on what lies
    // beneath.
    return box(rgb(1, 1, 1, 0.03f), std::nullopt, border(1, rgb(1, 1, 1, 0.08f), 12));
}

// A fixed near-black panel with white text in every theme.
BoxStyle night_panel(const ThemePalette&) { return box(rgb(0.08f, 0.1f, 0.14f), kWhite, border(0, kTransparent)); }

// Black at alpha 0.7, the same for every theme.
BoxStyle dim_overlay(const ThemePalette&) { return box(rgb(0, 0, 0, 0.7f), std::nullopt, border(0, kTransparent)); }

// ---- Main area panes -------------------------------------------------------

BoxStyle standard_button(const ThemePalette& palette, WidgetStatus status) {
    // Built once per call and read for all four states below.
    const ExtendedPalette shades = extended_palette(base_palette(palette));
    switch (status) {
    case WidgetStatus::Active:
        // Each state draws a 1-wide border rounded by 0.3 from a different shade: strong success
        // when Active, weak primary when hovered or pressed, base primary when disabled.
        return box(shades.primary.base.color, kButtonInk, border(1, shades.success.strong.color, 0.3f));
    case WidgetStatus::Hovered:
    case WidgetStatus::Pressed:
        return box(shades.success.strong.color, kWhite, border(1, shades.primary.weak.color, 0.3f));
    case WidgetStatus::Disabled:
        // Disabled swaps the fill for the strongest background shade instead of fading.
        return box(shades.background.stronger.color, kButtonInk, border(1, shades.primary.base.color, 0.3f));
    }
    return {};
}

BoxStyle navy_button(const ThemePalette&, WidgetStatus status) {
    // The zero-width Border with radius 6 rounds like rounded(6). Hovered and Pressed take the
    // lighter second colour.
    return fixed_button(status, rgb(0.12f, 0.23f, 0.35f), kWhite, border(0, kTransparent, 6), rgb(0.18f, 0.32f, 0.48f));
}
BoxStyle teal_button(const ThemePalette&, WidgetStatus status) {
    // Teal, like navy, hovers to a lighter shade.
    return fixed_button(status, rgb(0.35f, 0.52f, 0.55f), kWhite, rounded(6), rgb(0.42f, 0.6f, 0.64f));
}
BoxStyle action_blue_button(const ThemePalette&, WidgetStatus status) {
    // For the action buttons the hovered colour is darker than the base, unlike navy and teal.
    return fixed_button(status, rgb(0.24f, 0.52f, 0.78f), kWhite, rounded(8), rgb(0.2f, 0.46f, 0.7f));
}
BoxStyle action_green_button(const ThemePalette&, WidgetStatus status) {
    return fixed_button(status, rgb(0.41f, 0.65f, 0.31f), kWhite, rounded(8), rgb(0.34f, 0.56f, 0.25f));
}
BoxStyle light_button(const ThemePalette&, WidgetStatus status) {
    // A fixed 0.9608 grey with kButtonInk text, unrounded, and the same in every non-disabled
    // state.
    return fixed_button(status, grey(0.9608f), kButtonInk, border(0, kTransparent));
}
BoxStyle link_button(const ThemePalette&, WidgetStatus status) {
    BoxStyle style = box(std::nullopt, kBlack, border(0, kTransparent));
    // Only the black text is faded; the background stays unset.
    return status == WidgetStatus::Disabled ? faded(style) : style;
}

// White and black move buttons are the same style; the side plays no part.
BoxStyle move_button_white(const ThemePalette&, WidgetStatus status, bool current, Rgba text) {
    return move_button(status, current, text);
}
BoxStyle move_button_black(const ThemePalette&, WidgetStatus status, bool current, Rgba text) {
    return move_button(status, current, text);
}

BoxStyle success_badge(const ThemePalette&) {
    // Badges keep fixed light fills and darker text in every theme.
    return box(rgb(0.82f, 0.94f, 0.82f), rgb(0.12f, 0.45f, 0.12f), rounded(4));
}
BoxStyle neutral_badge(const ThemePalette&) { return box(rgb(0.9f, 0.9f, 0.92f), grey(0.3f), rounded(4)); }
BoxStyle danger_badge(const ThemePalette&) {
    return box(rgb(0.96f, 0.85f, 0.85f), rgb(0.75f, 0.15f, 0.15f), rounded(4));
}
// The tint cards share kTintCardShadow and radius 12; they differ only in their fills and borders.
BoxStyle blue_tint_card(const ThemePalette&) {
    return box(rgb(0.92f, 0.96f, 1.0f), std::nullopt, border(1, rgb(0.85f, 0.9f, 0.98f), 12), kTintCardShadow);
}
BoxStyle green_tint_card(const ThemePalette&) {
    return box(rgb(0.94f, 0.98f, 0.94f), std::nullopt, border(1, rgb(0.88f, 0.94f, 0.88f), 12), kTintCardShadow);
}
// plain_card carries its own fainter shadow, alpha 0.03.
BoxStyle plain_card(const ThemePalette&) {
    return box(rgb(0.96f, 0.97f, 0.98f), std::nullopt, border(1, rgb(0.87f, 0.89f, 0.92f), 8),
               Shadow{rgb(0, 0, 0, 0.03f), 0, 2, 5});
}
// pane_box and pane_inset are fixed light boxes; the inset is darker and rounded by 4 rather than
// 8.
BoxStyle pane_box(const ThemePalette&) {
    return box(rgb(0.95f, 0.96f, 0.98f), std::nullopt, border(1, rgb(0.88f, 0.9f, 0.94f), 8));
}
BoxStyle pane_inset(const ThemePalette&) {
    return box(rgb(0.88f, 0.9f, 0.93f), std::nullopt, border(1, rgb(0.8f, 0.82f, 0.85f), 4));
}
BoxStyle win_bar(const ThemePalette&) {
    // win_bar and loss_bar round complementary pairs of corners by 4; draw_bar rounds none.
    return box(rgb(0.15f, 0.55f, 0.25f), std::nullopt, Border{0, kTransparent, {4, 0, 0, 4}});
}
BoxStyle draw_bar(const ThemePalette&) { return box(grey(0.48f), std::nullopt, border(0, kTransparent)); }
BoxStyle loss_bar(const ThemePalette&) {
    return box(rgb(0.78f, 0.18f, 0.18f), std::nullopt, Border{0, kTransparent, {0, 4, 4, 0}});
}

// ---- Player report ---------------------------------------------------------

BoxStyle panel_card(const ThemePalette& palette) {
    // Both variants keep the theme text colour; only fill and border change.
    return adaptive(palette, box(grey(0.98f), palette.text, border(1, grey(0.85f), 8)),
                    box(rgb(0.15f, 0.17f, 0.2f), palette.text, border(1, rgb(0.25f, 0.28f, 0.32f), 8)));
}
BoxStyle soft_panel(const ThemePalette& palette) {
    // soft_panel leaves the text colour unset in both variants.
    return adaptive(palette, box(rgb(0.95f, 0.96f, 0.98f), std::nullopt, border(1, rgb(0.95f, 0.9f, 0.9f), 6)),
                    box(rgb(0.18f, 0.2f, 0.24f), std::nullopt, border(1, rgb(0.25f, 0.28f, 0.32f), 6)));
}
BoxStyle blue_card(const ThemePalette& palette) {
    return adaptive(palette, box(rgb(0.96f, 0.98f, 1.0f), palette.text, border(1, rgb(0.7f, 0.8f, 1.0f), 10)),
                    box(rgb(0.15f, 0.18f, 0.25f), palette.text, border(1, rgb(0.2f, 0.3f, 0.4f), 10)));
}
BoxStyle shadow_card(const ThemePalette& palette) {
    // The dark variant casts a stronger shadow, alpha 0.4 against 0.1.
    return adaptive(
        palette, box(kWhite, palette.text, border(1, grey(0.85f), 12), Shadow{rgb(0, 0, 0, 0.1f), 0, 4, 12}),
        box(rgb(0.1f, 0.12f, 0.14f), palette.text, border(1, grey(0.2f), 12), Shadow{rgb(0, 0, 0, 0.4f), 0, 4, 12}));
}
BoxStyle light_blue_chip(const ThemePalette& palette) {
    // The dark variant drops the border but keeps radius 3.
    return adaptive(palette, box(rgb(0.8f, 0.9f, 1.0f), std::nullopt, border(1, rgb(0.5f, 0.6f, 0.7f), 3)),
                    box(rgb(0.7f, 0.9f, 1.0f), std::nullopt, border(0, kTransparent, 3)));
}
BoxStyle purple_chip(const ThemePalette& palette) {
    // Light themes get the darker fill and dark themes the lighter one, the reverse of the card
    // styles.
    return box(adaptive(palette, rgb(0.3f, 0.2f, 0.4f), rgb(0.8f, 0.5f, 0.9f)), std::nullopt, rounded(3));
}
BoxStyle dark_chip(const ThemePalette& palette) {
    // Shares purple_chip's dark variant but rounds by 2.
    return box(adaptive(palette, rgb(0.2f, 0.2f, 0.3f), rgb(0.8f, 0.5f, 0.9f)), std::nullopt, rounded(2));
}
BoxStyle outlined_chip(const ThemePalette& palette) {
    // The outline flips with the theme: black on light themes, white on dark.
    return adaptive(palette, box(rgb(0.8f, 0.9f, 1.0f), std::nullopt, border(1, kBlack, 2)),
                    box(rgb(0.7f, 0.9f, 1.0f), std::nullopt, border(1, kWhite, 2)));
}

Rgba text_colour(TextColour colour, const ThemePalette& palette) {
    struct Pair {
        Rgba light;
        Rgba dark;
    };
    // Value-initialised, so a value outside the cases leaves both variants opaque black.
    Pair pair{};
    switch (colour) {
    case TextColour::Red: pair = {rgb(0.85f, 0.1f, 0.1f), rgb(1.0f, 0.4f, 0.4f)}; break;
    case TextColour::OrangeRed: pair = {rgb(0.8f, 0.2f, 0.1f), rgb(1.0f, 0.4f, 0.4f)}; break;
    case TextColour::DarkRed: pair = {rgb(0.6f, 0.2f, 0.2f), rgb(0.9f, 0.5f, 0.5f)}; break;
    case TextColour::Orange: pair = {rgb(0.8f, 0.4f, 0.0f), rgb(1.0f, 0.6f, 0.2f)}; break;
    case TextColour::Amber: pair = {rgb(0.8f, 0.4f, 0.2f), rgb(1.0f, 0.6f, 0.3f)}; break;
    case TextColour::Green: pair = {rgb(0.1f, 0.6f, 0.1f), rgb(0.3f, 0.8f, 0.3f)}; break;
    case TextColour::DarkGreen: pair = {rgb(0.1f, 0.5f, 0.1f), rgb(0.3f, 0.8f, 0.3f)}; break;
    case TextColour::Olive: pair = {rgb(0.4f, 0.6f, 0.2f), rgb(0.5f, 0.8f, 0.3f)}; break;
    case TextColour::Blue: pair = {rgb(0.2f, 0.4f, 0.6f), rgb(0.5f, 0.7f, 0.9f)}; break;
    case TextColour::Indigo: pair = {rgb(0.2f, 0.2f, 0.6f), rgb(0.6f, 0.8f, 1.0f)}; break;
    case TextColour::Grey: pair = {grey(0.4f), grey(0.6f)}; break;
    case TextColour::SoftGrey: pair = {grey(0.4f), grey(0.7f)}; break;
    // MidGrey is the one pair whose dark variant is darker than its light one.
    case TextColour::MidGrey: pair = {grey(0.6f), grey(0.5f)}; break;
    case TextColour::Muted: pair = {grey(0.5f), grey(0.6f)}; break;
    }
    // Every pair resolves through the same dark-theme test as the box styles.
    return adaptive(palette, pair.light, pair.dark);
}

// Categories 1, 3 and 4 have their own colours, 2 and 12 share a near-black / near-white pair, and
// any other number, 0 included, gets green.
Rgba category_text(std::uint8_t category, const ThemePalette& palette) {
    switch (category) {
    case 1: return adaptive(palette, rgb(0.8f, 0.1f, 0.1f), rgb(1.0f, 0.4f, 0.4f));
    case 2:
    case 12: return adaptive(palette, grey(0.1f), grey(0.8f));
    case 3: return adaptive(palette, rgb(0.8f, 0.4f, 0.0f), rgb(1.0f, 0.7f, 0.3f));
    case 4: return adaptive(palette, rgb(0.5f, 0.1f, 0.6f), rgb(0.7f, 0.4f, 0.9f));
    default: return adaptive(palette, rgb(0.1f, 0.6f, 0.1f), rgb(0.3f, 0.8f, 0.3f));
    }
}

// ---- Pick lists, radios, sliders -------------------------------------------

PickListStyle pane_pick_list(const ThemePalette& palette, WidgetStatus status) {
    const ExtendedPalette shades = extended_palette(base_palette(palette));
    // Pressed counts as hovered here.
    const bool hovered = status == WidgetStatus::Hovered || status == WidgetStatus::Pressed;
    // Hovered swaps the fill to the strong success shade and the text to white; otherwise the text
    // is the danger base colour, which base_palette makes black.
    return {hovered ? shades.success.strong.color : shades.primary.base.color,
            hovered ? kWhite : shades.danger.base.color, shades.success.weak.color, shades.success.strong.color,
            border(1, shades.success.strong.color, 0.3f)};
}

MenuStyle pane_pick_list_menu(const ThemePalette& palette) {
    const ExtendedPalette shades = extended_palette(base_palette(palette));
    // Pairs primary base with kButtonInk and success base with white, inside a border rounded by 4
    // and a shadow of alpha 0.2.
    return {shades.primary.base.color,
            kButtonInk,
            shades.success.base.color,
            kWhite,
            border(1, shades.success.strong.color, 4),
            Shadow{rgb(0, 0, 0, 0.2f), 2, 2, 10}};
}

RadioStyle choice_radio(const ThemePalette&, WidgetStatus status, bool selected) {
    const Rgba dot = rgb(0.9137f, 0.298f, 0.3843f);
    // Unlike the pick list, Pressed does not count as hovered: an unselected pressed radio stays
    // plain white.
    const bool plain = !selected && status != WidgetStatus::Hovered;
    return {plain ? kWhite : grey(0.9804f), dot, 1.5f, dot, kBlack};
}

SliderStyle filter_slider(const ThemePalette& palette, WidgetStatus status) {
    const ExtendedPalette shades = extended_palette(base_palette(palette));
    Rgba before = shades.primary.base.color;
    // Hovered takes the strong primary shade and Pressed the weak one; Active and Disabled keep
    // the base.
    if (status == WidgetStatus::Hovered) before = shades.primary.strong.color;
    if (status == WidgetStatus::Pressed) before = shades.primary.weak.color;
    // `before` appears twice in the result, so both places follow the status together; the other
    // colours do not depend on status.
    return {5,
            before,
            shades.background.strong.color,
            border(1, shades.success.strong.color, 2),
            8,
            shades.success.strong.color,
            2,
            before};
}

// ---- Catalogue -------------------------------------------------------------

std::string_view style_name(ButtonStyleId id) {
    switch (id) {
    case ButtonStyleId::Default: return "default_button";
    case ButtonStyleId::Danger: return "danger_button";
    case ButtonStyleId::LightSquare: return "light_square_button";
    case ButtonStyleId::DarkSquare: return "dark_square_button";
    case ButtonStyleId::HighlightLight: return "highlight_light_button";
    case ButtonStyleId::HighlightDark: return "highlight_dark_button";
    case ButtonStyleId::Blue: return "blue_button";
    case ButtonStyleId::Red: return "red_button";
    case ButtonStyleId::BrightBlue: return "bright_blue_button";
    case ButtonStyleId::Standard: return "standard_button";
    case ButtonStyleId::Navy: return "navy_button";
    case ButtonStyleId::Teal: return "teal_button";
    case ButtonStyleId::ActionBlue: return "action_blue_button";
    case ButtonStyleId::ActionGreen: return "action_green_button";
    case ButtonStyleId::Light: return "light_button";
    case ButtonStyleId::Link: return "link_button";
    case ButtonStyleId::MoveButton: return "move_button";
    case ButtonStyleId::MoveButtonCurrent: return "move_button_current";
    }
    // An empty name only for a value outside the enumerators.
    return "";
}

std::string_view style_name(ContainerStyleId id) {
    switch (id) {
    case ContainerStyleId::LightSquare: return "light_square_container";
    case ContainerStyleId::DarkSquare: return "dark_square_container";
    case ContainerStyleId::HighlightLight: return "highlight_light_container";
    case ContainerStyleId::HighlightDark: return "highlight_dark_container";
    case ContainerStyleId::ScreenCard: return "screen_card";
    case ContainerStyleId::PrimaryText: return "primary_text";
    case ContainerStyleId::ProgressText: return "progress_text";
    case ContainerStyleId::ProgressTextWarning: return "progress_text_warning";
    case ContainerStyleId::Background: return "background_container";
    case ContainerStyleId::FloatingCard: return "floating_card";
    case ContainerStyleId::DangerTint: return "danger_tint";
    case ContainerStyleId::GlassPanel: return "glass_panel";
    case ContainerStyleId::NightPanel: return "night_panel";
    case ContainerStyleId::DimOverlay: return "dim_overlay";
    case ContainerStyleId::SuccessBadge: return "success_badge";
    case ContainerStyleId::NeutralBadge: return "neutral_badge";
    case ContainerStyleId::DangerBadge: return "danger_badge";
    case ContainerStyleId::BlueTintCard: return "blue_tint_card";
    case ContainerStyleId::GreenTintCard: return "green_tint_card";
    case ContainerStyleId::PlainCard: return "plain_card";
    case ContainerStyleId::PaneBox: return "pane_box";
    case ContainerStyleId::PaneInset: return "pane_inset";
    case ContainerStyleId::WinBar: return "win_bar";
    case ContainerStyleId::DrawBar: return "draw_bar";
    case ContainerStyleId::LossBar: return "loss_bar";
    case ContainerStyleId::PanelCard: return "panel_card";
    case ContainerStyleId::SoftPanel: return "soft_panel";
    case ContainerStyleId::BlueCard: return "blue_card";
    case ContainerStyleId::ShadowCard: return "shadow_card";
    case ContainerStyleId::LightBlueChip: return "light_blue_chip";
    case ContainerStyleId::PurpleChip: return "purple_chip";
    case ContainerStyleId::DarkChip: return "dark_chip";
    case ContainerStyleId::OutlinedChip: return "outlined_chip";
    case ContainerStyleId::Contrast: return "contrast_container";
    }
    return "";
}

std::string_view style_name(TextColour id) {
    switch (id) {
    case TextColour::Red: return "red_text";
    case TextColour::OrangeRed: return "orange_red_text";
    case TextColour::DarkRed: return "dark_red_text";
    case TextColour::Orange: return "orange_text";
    case TextColour::Amber: return "amber_text";
    case TextColour::Green: return "green_text";
    case TextColour::DarkGreen: return "dark_green_text";
    case TextColour::Olive: return "olive_text";
    case TextColour::Blue: return "blue_text";
    case TextColour::Indigo: return "indigo_text";
    case TextColour::Grey: return "grey_text";
    case TextColour::SoftGrey: return "soft_grey_text";
    case TextColour::MidGrey: return "mid_grey_text";
    case TextColour::Muted: return "muted_text";
    }
    return "";
}

BoxStyle button_style(ButtonStyleId id, const ThemePalette& palette, WidgetStatus status) {
    // Every id maps to the function whose name style_name gives, except that both move ids share
    // one.
    switch (id) {
    case ButtonStyleId::Default: return default_button(palette, status);
    case ButtonStyleId::Danger: return danger_button(palette, status);
    case ButtonStyleId::LightSquare: return light_square_button(palette, status);
    case ButtonStyleId::DarkSquare: return dark_square_button(palette, status);
    case ButtonStyleId::HighlightLight: return highlight_light_button(palette, status);
    case ButtonStyleId::HighlightDark: return highlight_dark_button(palette, status);
    case ButtonStyleId::Blue: return blue_button(palette, status);
    case ButtonStyleId::Red: return red_button(palette, status);
    case ButtonStyleId::BrightBlue: return bright_blue_button(palette, status);
    case ButtonStyleId::Standard: return standard_button(palette, status);
    case ButtonStyleId::Navy: return navy_button(palette, status);
    case ButtonStyleId::Teal: return teal_button(palette, status);
    case ButtonStyleId::ActionBlue: return action_blue_button(palette, status);
    case ButtonStyleId::ActionGreen: return action_green_button(palette, status);
    case ButtonStyleId::Light: return light_button(palette, status);
    case ButtonStyleId::Link: return link_button(palette, status);
    case ButtonStyleId::MoveButton:
    case ButtonStyleId::MoveButtonCurrent: {
        // Both move ids build the white move style, Current adding the tint; the black text passed
        // in is then cleared.
        BoxStyle style = move_button_white(palette, status, id == ButtonStyleId::MoveButtonCurrent, kBlack);
        style.text.reset();  // the view gives the colour
        return style;
    }
    }
    return {};
}

BoxStyle container_style(ContainerStyleId id, const ThemePalette& palette) {
    // ProgressText and ProgressTextWarning share progress_text, differing only in its warning
    // flag.
    switch (id) {
    case ContainerStyleId::LightSquare: return light_square_container(palette);
    case ContainerStyleId::DarkSquare: return dark_square_container(palette);
    case ContainerStyleId::HighlightLight: return highlight_light_container(palette);
    case ContainerStyleId::HighlightDark: return highlight_dark_container(palette);
    case ContainerStyleId::ScreenCard: return screen_card(palette);
    case ContainerStyleId::PrimaryText: return primary_text(palette);
    case ContainerStyleId::ProgressText: return progress_text(palette, false);
    case ContainerStyleId::ProgressTextWarning: return progress_text(palette, true);
    case ContainerStyleId::Background: return background_container(palette);
    case ContainerStyleId::FloatingCard: return floating_card(palette);
    case ContainerStyleId::DangerTint: return danger_tint(palette);
    case ContainerStyleId::GlassPanel: return glass_panel(palette);
    case ContainerStyleId::NightPanel: return night_panel(palette);
    case ContainerStyleId::DimOverlay: return dim_overlay(palette);
    case ContainerStyleId::SuccessBadge: return success_badge(palette);
    case ContainerStyleId::NeutralBadge: return neutral_badge(palette);
    case ContainerStyleId::DangerBadge: return danger_badge(palette);
    case ContainerStyleId::BlueTintCard: return blue_tint_card(palette);
    case ContainerStyleId::GreenTintCard: return green_tint_card(palette);
    case ContainerStyleId::PlainCard: return plain_card(palette);
    case ContainerStyleId::PaneBox: return pane_box(palette);
    case ContainerStyleId::PaneInset: return pane_inset(palette);
    case ContainerStyleId::WinBar: return win_bar(palette);
    case ContainerStyleId::DrawBar: return draw_bar(palette);
    case ContainerStyleId::LossBar: return loss_bar(palette);
    case ContainerStyleId::PanelCard: return panel_card(palette);
    case ContainerStyleId::SoftPanel: return soft_panel(palette);
    case ContainerStyleId::BlueCard: return blue_card(palette);
    case ContainerStyleId::ShadowCard: return shadow_card(palette);
    case ContainerStyleId::LightBlueChip: return light_blue_chip(palette);
    case ContainerStyleId::PurpleChip: return purple_chip(palette);
    case ContainerStyleId::DarkChip: return dark_chip(palette);
    case ContainerStyleId::OutlinedChip: return outlined_chip(palette);
    // The contrast container reads only the background, choosing its text and border from the mean
    // of its components.
    case ContainerStyleId::Contrast: return contrast_container(palette.background);
    }
    return {};
}

}  // namespace corvane
