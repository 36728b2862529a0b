#pragma once
// The named styles the views use, as plain data built from the theme palette:
// board squares, the top-level screens, the panes, the player report, pick
// lists, radios and sliders. Theme-adaptive styles take their dark variant
// when is_dark_theme() holds. The Qt layer (ui/styles.h) turns these into one
// style sheet per theme.

#include <cstdint>
#include <optional>
#include <string_view>

#include "theme/theme_palette.h"

namespace corvane {

enum class WidgetStatus : std::uint8_t { Active, Hovered, Pressed, Disabled };

struct Corners {
    float top_left = 0;
    float top_right = 0;
    float bottom_right = 0;
    float bottom_left = 0;

    [[nodiscard]] static constexpr Corners all(float radius) { return {radius, radius, radius, radius}; }
    friend constexpr bool operator==(const Corners&, const Corners&) = default;
};

struct Border {
    float width = 0;
    Rgba color = kTransparent;
    Corners radius;

    friend constexpr bool operator==(const Border&, const Border&) = default;
};

struct Shadow {
    Rgba color = kTransparent;
    float offset_x = 0;
    float offset_y = 0;
    float blur = 0;

    friend constexpr bool operator==(const Shadow&, const Shadow&) = default;
};

// A button or container look: what is not set keeps the surrounding look
// (no background of its own, the inherited text colour).
struct BoxStyle {
    std::optional<Rgba> background;
    std::optional<Rgba> text;
    Border border;
    std::optional<Shadow> shadow;

    friend bool operator==(const BoxStyle&, const BoxStyle&) = default;
};

struct TextStyle {
    float size = 16;
    Rgba color = kBlack;
    float line_height = 1.3f;
};

inline constexpr Rgba kButtonInk = grey(45.0f / 255.0f);  // the dark grey text of most buttons

// ---- Toolkit defaults ------------------------------------------------------
[[nodiscard]] BoxStyle default_button(const ThemePalette& palette, WidgetStatus status);
[[nodiscard]] BoxStyle danger_button(const ThemePalette& palette, WidgetStatus status);

// ---- Contrast container and text helpers -----------------------------------
// Background `background`, white text on a dark one (mean of the components
// below 0.5), black otherwise; 1 px border in grey 0.3 resp. 0.7, radius 8.
[[nodiscard]] BoxStyle contrast_container(Rgba background);
[[nodiscard]] TextStyle separator_text();  // " | ", size 14, grey 0.4
inline constexpr std::string_view kSeparatorText = " | ";
[[nodiscard]] TextStyle section_label(Rgba colour);  // size 11
inline constexpr float kToolbarButtonTextSize = 12;
inline constexpr float kToolbarButtonPaddingVertical = 4;
inline constexpr float kToolbarButtonPaddingHorizontal = 12;
// The floating toolbar's section labels: black when the background's red and
// green components are both above 0.5, else white.
[[nodiscard]] Rgba toolbar_section_label_color(const ThemePalette& palette);

// ---- Board squares ---------------------------------------------------------
[[nodiscard]] BoxStyle light_square_button(const ThemePalette& palette, WidgetStatus status);
[[nodiscard]] BoxStyle dark_square_button(const ThemePalette& palette, WidgetStatus status);
[[nodiscard]] BoxStyle light_square_container(const ThemePalette& palette);
[[nodiscard]] BoxStyle dark_square_container(const ThemePalette& palette);
[[nodiscard]] BoxStyle highlight_light_button(const ThemePalette& palette, WidgetStatus status);
[[nodiscard]] BoxStyle highlight_dark_button(const ThemePalette& palette, WidgetStatus status);
[[nodiscard]] BoxStyle highlight_light_container(const ThemePalette& palette);
[[nodiscard]] BoxStyle highlight_dark_container(const ThemePalette& palette);

// ---- Top-level screens -----------------------------------------------------
[[nodiscard]] BoxStyle screen_card(const ThemePalette& palette);
[[nodiscard]] BoxStyle primary_text(const ThemePalette& palette);
[[nodiscard]] BoxStyle progress_text(const ThemePalette& palette, bool warning);
[[nodiscard]] BoxStyle blue_button(const ThemePalette& palette, WidgetStatus status);
[[nodiscard]] BoxStyle red_button(const ThemePalette& palette, WidgetStatus status);
[[nodiscard]] BoxStyle bright_blue_button(const ThemePalette& palette, WidgetStatus status);
[[nodiscard]] BoxStyle background_container(const ThemePalette& palette);
[[nodiscard]] BoxStyle floating_card(const ThemePalette& palette);
[[nodiscard]] BoxStyle danger_tint(const ThemePalette& palette);
[[nodiscard]] BoxStyle glass_panel(const ThemePalette& palette);
[[nodiscard]] BoxStyle night_panel(const ThemePalette& palette);
[[nodiscard]] BoxStyle dim_overlay(const ThemePalette& palette);

// ---- Main area panes -------------------------------------------------------
[[nodiscard]] BoxStyle standard_button(const ThemePalette& palette, WidgetStatus status);
[[nodiscard]] BoxStyle navy_button(const ThemePalette& palette, WidgetStatus status);
[[nodiscard]] BoxStyle teal_button(const ThemePalette& palette, WidgetStatus status);
[[nodiscard]] BoxStyle action_blue_button(const ThemePalette& palette, WidgetStatus status);
[[nodiscard]] BoxStyle action_green_button(const ThemePalette& palette, WidgetStatus status);
[[nodiscard]] BoxStyle light_button(const ThemePalette& palette, WidgetStatus status);
[[nodiscard]] BoxStyle link_button(const ThemePalette& palette, WidgetStatus status);
// A move of the notation list; `current` marks the move that led to the
// position on the board (the notation pane decides), `text` comes from the view.
[[nodiscard]] BoxStyle move_button_white(const ThemePalette& palette, WidgetStatus status, bool current, Rgba text);
[[nodiscard]] BoxStyle move_button_black(const ThemePalette& palette, WidgetStatus status, bool current, Rgba text);
[[nodiscard]] BoxStyle success_badge(const ThemePalette& palette);
[[nodiscard]] BoxStyle neutral_badge(const ThemePalette& palette);
[[nodiscard]] BoxStyle danger_badge(const ThemePalette& palette);
[[nodiscard]] BoxStyle blue_tint_card(const ThemePalette& palette);
[[nodiscard]] BoxStyle green_tint_card(const ThemePalette& palette);
[[nodiscard]] BoxStyle plain_card(const ThemePalette& palette);
[[nodiscard]] BoxStyle pane_box(const ThemePalette& palette);
[[nodiscard]] BoxStyle pane_inset(const ThemePalette& palette);
[[nodiscard]] BoxStyle win_bar(const ThemePalette& palette);
[[nodiscard]] BoxStyle draw_bar(const ThemePalette& palette);
[[nodiscard]] BoxStyle loss_bar(const ThemePalette& palette);

// ---- Player report (all adaptive) ------------------------------------------
[[nodiscard]] BoxStyle panel_card(const ThemePalette& palette);
[[nodiscard]] BoxStyle soft_panel(const ThemePalette& palette);
[[nodiscard]] BoxStyle blue_card(const ThemePalette& palette);
[[nodiscard]] BoxStyle shadow_card(const ThemePalette& palette);
[[nodiscard]] BoxStyle light_blue_chip(const ThemePalette& palette);
[[nodiscard]] BoxStyle purple_chip(const ThemePalette& palette);
[[nodiscard]] BoxStyle dark_chip(const ThemePalette& palette);
[[nodiscard]] BoxStyle outlined_chip(const ThemePalette& palette);

enum class TextColour : std::uint8_t {
    Red,
    OrangeRed,
    DarkRed,
    Orange,
    Amber,
    Green,
    DarkGreen,
    Olive,
    Blue,
    Indigo,
    Grey,
    SoftGrey,
    MidGrey,
    Muted,
};
[[nodiscard]] Rgba text_colour(TextColour colour, const ThemePalette& palette);
// The report's category colours: 1 bad, 2 and 12 neutral, 3 warning,
// 4 highlight, anything else good.
[[nodiscard]] Rgba category_text(std::uint8_t category, const ThemePalette& palette);

// ---- Pick lists, radios, sliders -------------------------------------------
struct PickListStyle {
    Rgba background;
    Rgba text;
    Rgba placeholder;
    Rgba handle;
    Border border;
};
[[nodiscard]] PickListStyle pane_pick_list(const ThemePalette& palette, WidgetStatus status);
inline constexpr float kPanePickListPaddingVertical = 5;
inline constexpr float kPanePickListPaddingHorizontal = 10;

struct MenuStyle {
    Rgba background;
    Rgba text;
    Rgba selected_background;
    Rgba selected_text;
    Border border;
    Shadow shadow;
};
[[nodiscard]] MenuStyle pane_pick_list_menu(const ThemePalette& palette);

struct RadioStyle {
    Rgba background;
    Rgba dot;
    float border_width = 0;
    Rgba border;
    Rgba text;
};
[[nodiscard]] RadioStyle choice_radio(const ThemePalette& palette, WidgetStatus status, bool selected);

struct SliderStyle {
    float rail_width = 0;
    Rgba rail_before;  // the part before the handle
    Rgba rail_after;
    Border rail_border;
    float handle_radius = 0;
    Rgba handle_fill;
    float handle_border_width = 0;
    Rgba handle_border;
};
// `Pressed` means the handle is being dragged.
[[nodiscard]] SliderStyle filter_slider(const ThemePalette& palette, WidgetStatus status);

// ---- Catalogue (for the style sheet) ---------------------------------------
enum class ButtonStyleId : std::uint8_t {
    Default,
    Danger,
    LightSquare,
    DarkSquare,
    HighlightLight,
    HighlightDark,
    Blue,
    Red,
    BrightBlue,
    Standard,
    Navy,
    Teal,
    ActionBlue,
    ActionGreen,
    Light,
    Link,
    MoveButton,
    MoveButtonCurrent,
};
enum class ContainerStyleId : std::uint8_t {
    LightSquare,
    DarkSquare,
    HighlightLight,
    HighlightDark,
    ScreenCard,
    PrimaryText,
    ProgressText,
    ProgressTextWarning,
    Background,
    FloatingCard,
    DangerTint,
    GlassPanel,
    NightPanel,
    DimOverlay,
    SuccessBadge,
    NeutralBadge,
    DangerBadge,
    BlueTintCard,
    GreenTintCard,
    PlainCard,
    PaneBox,
    PaneInset,
    WinBar,
    DrawBar,
    LossBar,
    PanelCard,
    SoftPanel,
    BlueCard,
    ShadowCard,
    LightBlueChip,
    PurpleChip,
    DarkChip,
    OutlinedChip,
    Contrast,  // contrast_container on the theme's background (the floating toolbar)
};
inline constexpr std::uint8_t kButtonStyleCount = std::uint8_t(ButtonStyleId::MoveButtonCurrent) + 1;
inline constexpr std::uint8_t kContainerStyleCount = std::uint8_t(ContainerStyleId::Contrast) + 1;
inline constexpr std::uint8_t kTextColourCount = std::uint8_t(TextColour::Muted) + 1;

// The style's name ("blue_button", "screen_card", "red_text", ...).
[[nodiscard]] std::string_view style_name(ButtonStyleId id);
[[nodiscard]] std::string_view style_name(ContainerStyleId id);
[[nodiscard]] std::string_view style_name(TextColour id);

// The named style; the move buttons leave their text colour to the view.
[[nodiscard]] BoxStyle button_style(ButtonStyleId id, const ThemePalette& palette, WidgetStatus status);
[[nodiscard]] BoxStyle container_style(ContainerStyleId id, const ThemePalette& palette);

}  // namespace corvane
