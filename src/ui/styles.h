#pragma once
// The application theme in Qt: a QPalette and one style sheet per board
// theme, built once and cached, and the helpers that tag widgets with the
// named styles the style sheet knows.

#include <QColor>
#include <QPalette>
#include <QString>

#include <optional>

#include "settings/settings_enums.h"
#include "theme/theme_styles.h"

class QWidget;

namespace corvane::ui {

[[nodiscard]] QColor to_qcolor(Rgba colour);

// The theme's palette: window and inputs in the background colour, buttons
// in the light-square colour, selections in the dark-square colour.
[[nodiscard]] const QPalette& theme_palette(BoardTheme theme);
// The theme's style sheet: the default look of buttons, inputs, pick lists,
// radios, sliders, progress and scroll bars, and one rule set per named style.
[[nodiscard]] const QString& theme_style_sheet(BoardTheme theme);

// Makes Fusion the application's style, once: setting a style restyles
// every widget there is, so start-up calls it before building any.
void use_fusion_style();

// Applies a board theme to the whole application, only when it differs from
// the one it applied last (the view refresh calls it every time). Applied
// before any widget exists (as start-up does), the style and sheet are set
// once instead of restyling a whole window.
class ThemeApplier {
public:
    // True when the theme was (re)applied; the application keeps a sheet it
    // already has.
    bool apply(BoardTheme theme);
    [[nodiscard]] std::optional<BoardTheme> applied() const { return applied_; }

private:
    std::optional<BoardTheme> applied_;
};

// Tag a widget with a named style once (or when it changes); the cached style
// sheet does the rest. Buttons take button styles, any widget container
// styles (use a QFrame so the background is drawn), labels text colours.
void set_style(QWidget* widget, ButtonStyleId style);
void set_style(QWidget* widget, ContainerStyleId style);
void set_style(QWidget* widget, TextColour colour);

// A fixed text colour for one label, set once when it is built.
void set_text_colour(QWidget* widget, Rgba colour);
// Padding of one button or input in pixels, set once when it is built.
void set_padding(QWidget* widget, int vertical, int horizontal);
// Text size in pixels.
void set_text_size(QWidget* widget, int pixels);
// A drop shadow under a card; none removes it.
void set_shadow(QWidget* widget, const std::optional<Shadow>& shadow);

}  // namespace corvane::ui
