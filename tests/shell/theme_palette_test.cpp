/*
 * Tests the board-theme palettes and the widget styles derived from them. board_theme_palette
 * gives each BoardTheme its squares, background and text colour, and extended_palette derives
 * graded shades from it. The style functions pick backgrounds and text from those colours. Some
 * key their choice on the background's red component, some on its mean luminance, and some on red
 * and green. Other styles are fixed in every theme. The tests pin a few exact colours and then
 * check rules over every enumerator.
 */
#include <gtest/gtest.h>

#include "theme/theme_palette.h"
#include "theme/theme_styles.h"

namespace corvane {
namespace {

// Exactly seven themes are dark; every other theme must behave as light.
constexpr BoardTheme kDarkThemes[] = {BoardTheme::BlueDark,          BoardTheme::GreenDark, BoardTheme::BrownDark,
                                      BoardTheme::PurpleDark,        BoardTheme::RedDark,   BoardTheme::GreyDark,
                                      BoardTheme::MonochromeGreyDark};

bool listed_dark(BoardTheme theme) {
    for (BoardTheme dark : kDarkThemes)
        if (dark == theme) return true;
    return false;
}

TEST(ThemePalette, EachThemeHasItsOwnColoursAndOnlyTheDarkOnesTakeDarkVariants) {
    EXPECT_EQ(board_theme_palette(BoardTheme::Trans),
              (ThemePalette{rgb8(0x9ADFFA), kBlack, rgb8(0xFCFCFC), rgb8(0xF5B7C3)}));
    EXPECT_EQ(board_theme_palette(BoardTheme::Enby),
              (ThemePalette{rgb8(0x8E65A1), kBlack, rgb8(0xF6F6F6), rgb8(0xD3C050)}));
    EXPECT_EQ(board_theme_palette(BoardTheme::MonochromeGreyDark),
              (ThemePalette{rgb8(0x5A5A5A), kWhite, rgb8(0xEBEBEB), rgb8(0x9B9B9B)}));
    EXPECT_EQ(board_theme_palette(BoardTheme::Brown).dark_square, rgb8(0xBA8E6B));
    for (BoardTheme theme : all_values<BoardTheme>()) {
        const ThemePalette palette = board_theme_palette(theme);
        EXPECT_EQ(is_dark_theme(palette), listed_dark(theme)) << name(theme);
        EXPECT_EQ(palette.text, listed_dark(theme) ? kWhite : kBlack) << name(theme);
        // The dark themes share their squares with the light theme of the same name.
        if (listed_dark(theme)) {
            // This assumes each dark enumerator is seven past its light counterpart, and the test
            // then checks that the two share a light square.
            const auto light = BoardTheme(std::uint8_t(theme) - 7);
            EXPECT_EQ(palette.light_square, board_theme_palette(light).light_square) << name(theme);
        }
    }
}

TEST(ThemePalette, AdaptiveStylesLookAtTheRedComponentOfTheBackground) {
    const ThemePalette blue_dark = board_theme_palette(BoardTheme::BlueDark);
    const ThemePalette trans = board_theme_palette(BoardTheme::Trans);  // red 0.60
    const ThemePalette enby = board_theme_palette(BoardTheme::Enby);    // red 0.56, mean 0.53
    // Enby's mean luminance is near 0.5, yet its card is the light one, the same as Trans, because
    // only the red component is compared.
    EXPECT_EQ(screen_card(blue_dark).background, (Rgba{0.12f, 0.14f, 0.16f, 1}));
    EXPECT_EQ(screen_card(trans).background, (Rgba{0.95f, 0.96f, 0.98f, 1}));
    EXPECT_EQ(screen_card(enby).background, (Rgba{0.95f, 0.96f, 0.98f, 1}));
    EXPECT_EQ(text_colour(TextColour::Red, enby), (Rgba{0.85f, 0.1f, 0.1f, 1}));
    EXPECT_EQ(text_colour(TextColour::Red, blue_dark), (Rgba{1.0f, 0.4f, 0.4f, 1}));
    // The bool argument switches the progress text from the green colour to the orange one.
    EXPECT_EQ(progress_text(blue_dark, false).text, (Rgba{0.4f, 0.8f, 0.4f, 1}));
    EXPECT_EQ(progress_text(blue_dark, true).text, (Rgba{0.8f, 0.5f, 0.1f, 1}));
}

TEST(ThemePalette, ToolbarContrastUsesTheMeanWhileItsLabelsUseRedAndGreen) {
    struct Case {
        BoardTheme theme;
        Rgba container_text;
        Rgba label;
    };
    const Case cases[] = {
        {BoardTheme::Trans, kBlack, kBlack},     // mean 0.82; red and green above 0.5
        {BoardTheme::Enby, kBlack, kWhite},      // mean 0.53 but green 0.40
        {BoardTheme::BlueDark, kWhite, kWhite},  // mean 0.37
        {BoardTheme::Blue, kBlack, kBlack},
    };
    for (const auto& c : cases) {
        const ThemePalette palette = board_theme_palette(c.theme);
        const BoxStyle container = contrast_container(palette.background);
        EXPECT_EQ(container.text, c.container_text) << name(c.theme);
        // The border is a mid grey on the same side as the text: 0.3 with white text and 0.7 with
        // black.
        EXPECT_EQ(container.border.color, grey(c.container_text == kWhite ? 0.3f : 0.7f)) << name(c.theme);
        EXPECT_EQ(toolbar_section_label_color(palette), c.label) << name(c.theme);
        // Looking up the Contrast id gives the same style as calling contrast_container directly.
        EXPECT_EQ(container_style(ContainerStyleId::Contrast, palette), container) << name(c.theme);
    }
}

TEST(ThemePalette, HighlightedSquaresAreTheSameInEveryTheme) {
    // The highlight backgrounds ignore the palette entirely, in every status shown.
    for (BoardTheme theme : all_values<BoardTheme>()) {
        const ThemePalette palette = board_theme_palette(theme);
        EXPECT_EQ(highlight_light_container(palette).background, rgb8(0xCDD26A)) << name(theme);
        EXPECT_EQ(highlight_dark_container(palette).background, rgb8(0xAAA23A)) << name(theme);
        for (auto status : {WidgetStatus::Active, WidgetStatus::Hovered, WidgetStatus::Disabled})
            EXPECT_EQ(highlight_dark_button(palette, status).background, rgb8(0xAAA23A)) << name(theme);
        // The active light-square button takes its background from the palette, in contrast with
        // the fixed highlights.
        EXPECT_EQ(light_square_button(palette, WidgetStatus::Active).background, palette.light_square);
    }
}

TEST(ThemePalette, StandardButtonFollowsTheSquareColoursAndKeepsItsBorderWhenDisabled) {
    const ThemePalette palette = board_theme_palette(BoardTheme::Green);
    const ExtendedPalette shades = extended_palette(BoardTheme::Green);
    const BoxStyle active = standard_button(palette, WidgetStatus::Active);
    const BoxStyle hovered = standard_button(palette, WidgetStatus::Hovered);
    const BoxStyle disabled = standard_button(palette, WidgetStatus::Disabled);
    EXPECT_EQ(active.background, palette.light_square);
    EXPECT_EQ(active.text, kButtonInk);
    EXPECT_EQ(hovered.background, shades.success.strong.color);
    EXPECT_EQ(hovered.text, kWhite);
    // A disabled button keeps a 1-pixel border in the light-square colour, while its background
    // moves to the stronger background shade.
    EXPECT_EQ(disabled.border.width, 1.0f);
    EXPECT_EQ(disabled.border.color, palette.light_square);
    EXPECT_EQ(disabled.background, shades.background.stronger.color);
}

TEST(ThemePalette, DerivedShadesMoveAwayFromTheBaseColourInTheExpectedDirection) {
    for (BoardTheme theme : all_values<BoardTheme>()) {
        const ThemePalette palette = board_theme_palette(theme);
        const ExtendedPalette shades = extended_palette(theme);
        // The primary, success and danger groups are based on the light square, the dark square
        // and black respectively.
        EXPECT_EQ(shades.primary.base.color, palette.light_square);
        EXPECT_EQ(shades.success.base.color, palette.dark_square);
        EXPECT_EQ(shades.danger.base.color, kBlack);
        // The light squares are light colours: their strong shade is darker.
        EXPECT_LT(hsl_lightness(shades.primary.strong.color), hsl_lightness(palette.light_square)) << name(theme);
        // The strong primary shade is exactly 0.1 lower in HSL lightness, within 1e-3.
        EXPECT_NEAR(hsl_lightness(palette.light_square) - hsl_lightness(shades.primary.strong.color), 0.1f, 1e-3f);
        // Background shades step towards the text colour.
        const float start = mean_luminance(palette.background);
        // towards is +1 when the text is brighter than the background and -1 otherwise, so one
        // comparison covers both light and dark themes.
        const float towards = mean_luminance(palette.text) > start ? 1.0f : -1.0f;
        EXPECT_GT(towards * (mean_luminance(shades.background.weak.color) - start), 0.0f) << name(theme);
        EXPECT_GT(towards * (mean_luminance(shades.background.stronger.color) -
                             mean_luminance(shades.background.strong.color)),
                  0.0f)
            << name(theme);
    }
    EXPECT_EQ(readable_text_on(kWhite), kBlack);
    // This mid-dark blue-grey must take white text.
    EXPECT_EQ(readable_text_on(rgb8(0x466375)), kWhite);
}

TEST(ThemePalette, ReportCategoryColours) {
    const ThemePalette light = board_theme_palette(BoardTheme::Blue);
    const ThemePalette dark = board_theme_palette(BoardTheme::RedDark);
    EXPECT_EQ(category_text(1, light), (Rgba{0.8f, 0.1f, 0.1f, 1}));
    // On the dark palette, index 12 gives the same colour as 2, and on the light palette 200 gives
    // the same as 0. Large indices therefore do not produce new colours.
    EXPECT_EQ(category_text(12, dark), category_text(2, dark));
    EXPECT_EQ(category_text(2, dark), grey(0.8f));
    EXPECT_EQ(category_text(0, light), category_text(200, light));
    EXPECT_EQ(category_text(0, dark), (Rgba{0.3f, 0.8f, 0.3f, 1}));
}

TEST(ThemePalette, EveryNamedStyleHasItsOwnName) {
    std::vector<std::string_view> names;
    // The ids are made by casting every number from 0 to count - 1, which assumes each enum's
    // values are contiguous from zero.
    for (std::uint8_t i = 0; i < kButtonStyleCount; ++i) names.push_back(style_name(ButtonStyleId(i)));
    for (std::uint8_t i = 0; i < kContainerStyleCount; ++i) names.push_back(style_name(ContainerStyleId(i)));
    for (std::uint8_t i = 0; i < kTextColourCount; ++i) names.push_back(style_name(TextColour(i)));
    // Every pair is compared across all three kinds, so a button name may not reuse a container or
    // text-colour name either.
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_FALSE(names[i].empty()) << i;
        for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i], names[j]);
    }
}

}  // namespace
}  // namespace corvane
