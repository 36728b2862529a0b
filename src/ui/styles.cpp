/*
 * Turns a board theme into a QPalette and one application style sheet, caches both per theme, and
 * applies them on top of Fusion. build_style_sheet writes default rules for unnamed widget types
 * first, then one rule set per named button, container and text-colour style. Each named style is
 * selected by a dynamic property that set_style writes before repolishing the widget, so the
 * selectors are matched again. A widget's fixed colour and padding go into its own small sheet,
 * rebuilt from two further properties so that setting one keeps the other.
 */
#include "ui/styles.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace corvane::ui {

namespace {

// Dynamic property names: the first is matched by the sheet's attribute selectors, the other two
// feed each widget's own sheet.
constexpr const char* kStyleProperty = "corvaneStyle";
constexpr const char* kColourProperty = "corvaneColour";
constexpr const char* kPaddingProperty = "corvanePadding";

// Clamps to 0..1 and rounds to 0..255; 0.5 gives lround(127.5) = 128, and 1.2 gives 255.
int channel(float value) { return int(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// Alpha goes out on the same 0..255 scale as the colour channels: opaque red gives "rgba(255, 0,
// 0, 255)".
QString css(Rgba colour) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(channel(colour.r))
        .arg(channel(colour.g))
        .arg(channel(colour.b))
        .arg(channel(colour.a));
}

int px(float value) { return int(std::lround(value)); }

// Equal corners collapse into one border-radius declaration; otherwise each corner is written in
// its own declaration.
QString radius_declarations(const Corners& radius) {
    if (radius.top_left == radius.top_right && radius.top_left == radius.bottom_right &&
        radius.top_left == radius.bottom_left)
        return QStringLiteral("border-radius: %1px;").arg(px(radius.top_left));
    return QStringLiteral(
               "border-top-left-radius: %1px; border-top-right-radius: %2px; border-bottom-right-radius: %3px; "
               "border-bottom-left-radius: %4px;")
        .arg(px(radius.top_left))
        .arg(px(radius.top_right))
        .arg(px(radius.bottom_right))
        .arg(px(radius.bottom_left));
}

// Any positive width is drawn at least 1px wide, so a border of 0.3 still shows instead of
// rounding to 0. A zero or negative width writes "border: none".
QString border_declarations(const Border& border) {
    QString out =
        border.width > 0
            ? QStringLiteral("border: %1px solid %2;").arg(std::max(1, px(border.width))).arg(css(border.color))
            : QStringLiteral("border: none;");
    return out + QLatin1Char(' ') + radius_declarations(border.radius);
}

// A button always states its background, so a style without one is
// transparent instead of falling back to the default button's.
QString button_declarations(const BoxStyle& style) {
    QString out = QStringLiteral("background-color: %1; ")
                      .arg(style.background ? css(*style.background) : QStringLiteral("transparent"));
    if (style.text) out += QStringLiteral("color: %1; ").arg(css(*style.text));
    return out + border_declarations(style.border);
}

// Unlike a button, a container omits colours it does not set, so the widget's inherited or default
// background shows through.
QString container_declarations(const BoxStyle& style) {
    QString out;
    if (style.background) out += QStringLiteral("background-color: %1; ").arg(css(*style.background));
    if (style.text) out += QStringLiteral("color: %1; ").arg(css(*style.text));
    return out + border_declarations(style.border);
}

QString rule(const QString& selector, const QString& declarations) {
    return selector + QStringLiteral(" { ") + declarations + QStringLiteral(" }\n");
}

// One rule per state, each with complete declarations. :hover and :pressed weigh the same, and
// :pressed is written later, so it wins while both hold.
QString button_rules(const QString& selector, const std::function<BoxStyle(WidgetStatus)>& style) {
    return rule(selector, button_declarations(style(WidgetStatus::Active))) +
           rule(selector + QStringLiteral(":hover"), button_declarations(style(WidgetStatus::Hovered))) +
           rule(selector + QStringLiteral(":pressed"), button_declarations(style(WidgetStatus::Pressed))) +
           rule(selector + QStringLiteral(":disabled"), button_declarations(style(WidgetStatus::Disabled)));
}

// Builds an attribute selector such as QPushButton[corvaneStyle="name"]; "*" in place of the type
// matches any widget carrying the property.
QString class_selector(const char* widget, std::string_view name) {
    return QStringLiteral("%1[%2=\"%3\"]")
        .arg(QLatin1String(widget), QLatin1String(kStyleProperty),
             QString::fromLatin1(name.data(), qsizetype(name.size())));
}

// Rule order matters throughout: rules of equal weight resolve to the later one.
QString build_style_sheet(BoardTheme theme) {
    const ThemePalette palette = board_theme_palette(theme);
    const ExtendedPalette shades = extended_palette(theme);
    QString sheet;

    // Defaults of the unnamed widgets. These come first: a named style's
    // rule of equal weight, written later, wins over them.
    sheet += button_rules(QStringLiteral("QPushButton"), [&](WidgetStatus s) { return standard_button(palette, s); });
    // A separate rule for the same selector adds padding to the default button's declarations
    // rather than replacing them.
    sheet += rule(QStringLiteral("QPushButton"), QStringLiteral("padding: 4px 10px;"));

    sheet += rule(QStringLiteral("QLineEdit"),
                  QStringLiteral("background-color: %1; color: %2; border: 1px solid %3; border-radius: 2px; "
                                 "padding: 4px 6px; selection-background-color: %4; selection-color: %5;")
                      .arg(css(palette.background), css(palette.text), css(shades.success.strong.color),
                           css(shades.success.base.color), css(shades.success.base.text)));
    sheet += rule(QStringLiteral("QLineEdit:focus"),
                  QStringLiteral("border: 1px solid %1;").arg(css(shades.primary.strong.color)));
    sheet += rule(QStringLiteral("QLineEdit:disabled"),
                  QStringLiteral("color: %1;").arg(css(shades.background.strong.color)));

    // Pick lists take their base and hover colours from the pane pick-list style, with padding
    // from its constants.
    const PickListStyle pick = pane_pick_list(palette, WidgetStatus::Active);
    const PickListStyle pick_hovered = pane_pick_list(palette, WidgetStatus::Hovered);
    sheet += rule(QStringLiteral("QComboBox"), QStringLiteral("background-color: %1; color: %2; padding: %3px %4px; ")
                                                       .arg(css(pick.background), css(pick.text))
                                                       .arg(px(kPanePickListPaddingVertical))
                                                       .arg(px(kPanePickListPaddingHorizontal)) +
                                                   border_declarations(pick.border));
    sheet += rule(
        QStringLiteral("QComboBox:hover"),
        QStringLiteral("background-color: %1; color: %2;").arg(css(pick_hovered.background), css(pick_hovered.text)));
    const MenuStyle menu = pane_pick_list_menu(palette);
    // The combo box's drop-down view and context menus share one menu box.
    const QString menu_box =
        QStringLiteral("background-color: %1; color: %2; selection-background-color: %3; selection-color: %4; ")
            .arg(css(menu.background), css(menu.text), css(menu.selected_background), css(menu.selected_text)) +
        border_declarations(menu.border);
    sheet += rule(QStringLiteral("QComboBox QAbstractItemView"), menu_box);
    sheet += rule(QStringLiteral("QMenu"), menu_box);
    sheet += rule(
        QStringLiteral("QMenu::item:selected"),
        QStringLiteral("background-color: %1; color: %2;").arg(css(menu.selected_background), css(menu.selected_text)));
    sheet += rule(QStringLiteral("QToolTip"),
                  QStringLiteral("background-color: %1; color: %2; border: 1px solid %3;")
                      .arg(css(shades.primary.base.color), css(kButtonInk), css(shades.success.strong.color)));

    // Unchecked and checked radio styles are read separately; the checked one only supplies the
    // dot and its surround.
    const RadioStyle radio = choice_radio(palette, WidgetStatus::Active, false);
    const RadioStyle radio_on = choice_radio(palette, WidgetStatus::Active, true);
    sheet += rule(QStringLiteral("QRadioButton"), QStringLiteral("color: %1;").arg(css(radio.text)));
    sheet += rule(QStringLiteral("QRadioButton::indicator"),
                  QStringLiteral("width: 14px; height: 14px; border-radius: 8px; border: %1px solid %2; "
                                 "background-color: %3;")
                      .arg(std::max(1, px(radio.border_width)))
                      .arg(css(radio.border), css(radio.background)));
    sheet += rule(QStringLiteral("QRadioButton::indicator:hover"),
                  QStringLiteral("background-color: %1;")
                      .arg(css(choice_radio(palette, WidgetStatus::Hovered, false).background)));
    // The checked indicator is a radial gradient: a solid dot out to 0.45 of the radius, the
    // background from 0.55 outward, with a blend between them.
    sheet += rule(QStringLiteral("QRadioButton::indicator:checked"),
                  QStringLiteral("background-color: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: "
                                 "0.5, stop: 0 %1, stop: 0.45 %1, stop: 0.55 %2, stop: 1 %2);")
                      .arg(css(radio_on.dot), css(radio_on.background)));

    const SliderStyle slider = filter_slider(palette, WidgetStatus::Active);
    const SliderStyle slider_hovered = filter_slider(palette, WidgetStatus::Hovered);
    const SliderStyle slider_dragged = filter_slider(palette, WidgetStatus::Pressed);
    sheet += rule(
        QStringLiteral("QSlider::groove:horizontal"),
        QStringLiteral("height: %1px; background-color: %2; ").arg(px(slider.rail_width)).arg(css(slider.rail_after)) +
            border_declarations(slider.rail_border));
    sheet += rule(QStringLiteral("QSlider::sub-page:horizontal"),
                  QStringLiteral("background-color: %1; ").arg(css(slider.rail_before)) +
                      border_declarations(slider.rail_border));
    sheet += rule(QStringLiteral("QSlider::sub-page:horizontal:hover"),
                  QStringLiteral("background-color: %1;").arg(css(slider_hovered.rail_before)));
    // With handle radius 7, border 1 and rail 4: handle is 14, the box width 14 - 2 = 12 (the
    // border is added outside it), and the vertical margin -(10)/2 - 1 = -6, which lets the handle
    // stand out above and below the groove.
    const int handle = px(slider.handle_radius) * 2;
    sheet += rule(QStringLiteral("QSlider::handle:horizontal"),
                  QStringLiteral("width: %1px; height: %1px; margin: %2px 0; border-radius: %3px; "
                                 "background-color: %4; border: %5px solid %6;")
                      .arg(handle - 2 * px(slider.handle_border_width))
                      .arg(-(handle - px(slider.rail_width)) / 2 - 1)
                      .arg(px(slider.handle_radius))
                      .arg(css(slider.handle_fill))
                      .arg(px(slider.handle_border_width))
                      .arg(css(slider.handle_border)));
    sheet += rule(QStringLiteral("QSlider::handle:horizontal:pressed"),
                  QStringLiteral("border-color: %1;").arg(css(slider_dragged.handle_border)));

    sheet += rule(QStringLiteral("QProgressBar"),
                  QStringLiteral("background-color: %1; color: %2; border: 1px solid %3; border-radius: 4px; "
                                 "text-align: center; min-height: 14px; max-height: 14px;")
                      .arg(css(shades.background.weak.color), css(palette.text), css(shades.success.strong.color)));
    sheet += rule(QStringLiteral("QProgressBar::chunk"),
                  QStringLiteral("background-color: %1; border-radius: 3px;").arg(css(shades.success.base.color)));

    // The same scroll-bar rules are written for both axes. Length and thickness swap names, so a
    // vertical bar is 12px wide and its handle at least 24px tall.
    for (const bool vertical : {true, false}) {
        const QString axis = vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal");
        const QString length = vertical ? QStringLiteral("height") : QStringLiteral("width");
        const QString thickness = vertical ? QStringLiteral("width") : QStringLiteral("height");
        const auto part = [&axis](const char* name) {
            return QStringLiteral("QScrollBar::%1:%2").arg(QLatin1String(name), axis);
        };
        sheet +=
            rule(QStringLiteral("QScrollBar:") + axis, QStringLiteral("background-color: %1; border: none; %2: 12px;")
                                                           .arg(css(shades.background.weak.color), thickness));
        sheet +=
            rule(part("handle"), QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: 4px; "
                                                "min-%3: 24px;")
                                     .arg(css(shades.primary.base.color), css(shades.success.strong.color), length));
        sheet += rule(part("handle") + QStringLiteral(":hover"),
                      QStringLiteral("background-color: %1;").arg(css(shades.success.strong.color)));
        // Zero-length add/sub lines remove the arrow buttons, and transparent pages let the bar's
        // own background show.
        sheet += rule(part("add-line") + QStringLiteral(", ") + part("sub-line"),
                      QStringLiteral("border: none; background: none; %1: 0px;").arg(length));
        sheet += rule(part("add-page") + QStringLiteral(", ") + part("sub-page"), QStringLiteral("background: none;"));
    }
    sheet += rule(QStringLiteral("QScrollArea"), QStringLiteral("background: transparent; border: none;"));

    // Named styles: buttons, then containers, then text colours, so a label's
    // own colour wins over the colour its container gives its labels.
    for (std::uint8_t i = 0; i < kButtonStyleCount; ++i) {
        // Each id's rules are built from the style returned for each widget state.
        const auto id = ButtonStyleId(i);
        sheet += button_rules(class_selector("QPushButton", style_name(id)),
                              [&](WidgetStatus s) { return button_style(id, palette, s); });
    }
    for (std::uint8_t i = 0; i < kContainerStyleCount; ++i) {
        const auto id = ContainerStyleId(i);
        const BoxStyle style = container_style(id, palette);
        const QString selector = class_selector("*", style_name(id));
        sheet += rule(selector, container_declarations(style));
        // Labels inside a styled container take its text colour, because a QLabel's own colour
        // would otherwise not follow the container's.
        if (style.text)
            sheet += rule(selector + QStringLiteral(" QLabel"), QStringLiteral("color: %1;").arg(css(*style.text)));
    }
    for (std::uint8_t i = 0; i < kTextColourCount; ++i) {
        const auto id = TextColour(i);
        sheet += rule(class_selector("QLabel", style_name(id)),
                      QStringLiteral("color: %1;").arg(css(text_colour(id, palette))));
    }
    return sheet;
}

// The palette reaches what the sheet leaves to Fusion. Light, Midlight and Shadow are mixed from
// the background, the rest taken straight from the theme's shades.
QPalette build_palette(BoardTheme theme) {
    const ThemePalette palette = board_theme_palette(theme);
    const ExtendedPalette shades = extended_palette(theme);
    QPalette out;
    const auto set = [&out](QPalette::ColorRole role, Rgba colour) { out.setColor(role, to_qcolor(colour)); };
    set(QPalette::Window, palette.background);
    set(QPalette::WindowText, palette.text);
    set(QPalette::Base, palette.background);
    set(QPalette::AlternateBase, shades.background.weak.color);
    set(QPalette::Text, palette.text);
    set(QPalette::Button, shades.primary.base.color);
    set(QPalette::ButtonText, kButtonInk);
    set(QPalette::BrightText, kWhite);
    set(QPalette::Highlight, shades.success.base.color);
    set(QPalette::HighlightedText, shades.success.base.text);
    set(QPalette::PlaceholderText, shades.background.stronger.color);
    set(QPalette::ToolTipBase, shades.primary.base.color);
    set(QPalette::ToolTipText, kButtonInk);
    set(QPalette::Link, shades.success.strong.color);
    set(QPalette::LinkVisited, shades.success.strong.color);
    set(QPalette::Light, mix(palette.background, kWhite, 0.5f));
    set(QPalette::Midlight, mix(palette.background, kWhite, 0.25f));
    set(QPalette::Mid, shades.background.strong.color);
    set(QPalette::Dark, shades.background.stronger.color);
    set(QPalette::Shadow, mix(palette.background, kBlack, 0.7f));
    // Disabled window text, text and button text all share one colour mixed from the text and the
    // background.
    const QColor faded = to_qcolor(mix(palette.text, palette.background, 0.5f));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        out.setColor(QPalette::Disabled, role, faded);
    return out;
}

// A theme's palette and sheet are built together and read by reference from then on.
struct CachedTheme {
    QPalette palette;
    QString style_sheet;
};

const CachedTheme& cached(BoardTheme theme) {
    // Static storage keeps the returned references valid for the program's life. A slot is filled
    // on first request and never rebuilt.
    static std::array<std::optional<CachedTheme>, 16> cache;
    auto& slot = cache[std::size_t(theme) % cache.size()];
    if (!slot) slot = CachedTheme{build_palette(theme), build_style_sheet(theme)};
    return *slot;
}

// Unpolish then polish makes the style re-read the widget's properties, which is when the sheet's
// attribute selectors are matched again.
void repolish(QWidget* widget) {
    if (!widget->style()) return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void set_style_property(QWidget* widget, std::string_view name) {
    const QString value = QString::fromLatin1(name.data(), qsizetype(name.size()));
    // An unchanged name returns early and skips the repolish.
    if (widget->property(kStyleProperty).toString() == value) return;
    widget->setProperty(kStyleProperty, value);
    repolish(widget);
}

// The widget's own sheet holds its fixed colour and padding, nothing else.
void rebuild_own_sheet(QWidget* widget) {
    // Both properties are read back, so set_padding after set_text_colour keeps the colour:
    // "color: rgba(...); padding: 4px 10px; ".
    QString sheet;
    const QString colour = widget->property(kColourProperty).toString();
    const QString padding = widget->property(kPaddingProperty).toString();
    if (!colour.isEmpty()) sheet += QStringLiteral("color: %1; ").arg(colour);
    if (!padding.isEmpty()) sheet += QStringLiteral("padding: %1; ").arg(padding);
    // The sheet is set only when it differs, because setting a widget's sheet restyles it.
    if (widget->styleSheet() != sheet) widget->setStyleSheet(sheet);
}

}  // namespace

// Fusion draws everything from the palette, so the theme reaches the parts
// the style sheet leaves alone (check boxes, frames). Set once: setting a
// style restyles every widget there is. Once a sheet is applied, the
// application's style is the sheet's wrapper around Fusion, which does not
// carry Fusion's name, hence the pointer.
void use_fusion_style() {
    static QPointer<QStyle> fusion;  // the application owns it and deletes it with itself
    // The QPointer clears if the application deletes the style, so a later call picks one again.
    if (fusion) return;
    // A Fusion style already in place is adopted rather than replaced, which avoids restyling
    // every widget.
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0) {
        fusion = QApplication::style();
        return;
    }
    fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    // The application takes ownership of the new style.
    QApplication::setStyle(fusion);
}

QColor to_qcolor(Rgba colour) {
    return QColor(channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a));
}

const QPalette& theme_palette(BoardTheme theme) { return cached(theme).palette; }
const QString& theme_style_sheet(BoardTheme theme) { return cached(theme).style_sheet; }

bool ThemeApplier::apply(BoardTheme theme) {
    // The same theme twice returns false without touching the application.
    if (applied_ == theme) return false;
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Without a QApplication there is nothing to style, and applied_ stays as it was, so a later
    // call tries again.
    if (!application) return false;
    use_fusion_style();
    const CachedTheme& sheets = cached(theme);
    // Start-up applies the theme before the first widget exists; setting the
    // same sheet again would only repolish (and measure anew) every widget.
    if (application->styleSheet() != sheets.style_sheet || QApplication::palette() != sheets.palette) {
        // The palette is set before the sheet, and only when either differs from what the
        // application has.
        QApplication::setPalette(sheets.palette);
        application->setStyleSheet(sheets.style_sheet);
    }
    // Recorded only once the theme has been applied or found already in place.
    applied_ = theme;
    return true;
}

void set_style(QWidget* widget, ButtonStyleId style) { set_style_property(widget, style_name(style)); }
void set_style(QWidget* widget, ContainerStyleId style) {
    // Without this attribute a plain QWidget ignores the sheet's background-color, so the
    // container's background would not be painted.
    widget->setAttribute(Qt::WA_StyledBackground, true);
    set_style_property(widget, style_name(style));
}
void set_style(QWidget* widget, TextColour colour) { set_style_property(widget, style_name(colour)); }

// The colour is stored as CSS text and merged into the widget's own sheet with any padding.
void set_text_colour(QWidget* widget, Rgba colour) {
    widget->setProperty(kColourProperty, css(colour));
    rebuild_own_sheet(widget);
}

void set_padding(QWidget* widget, int vertical, int horizontal) {
    // Vertical comes first, as in CSS shorthand: (4, 10) gives "4px 10px".
    widget->setProperty(kPaddingProperty, QStringLiteral("%1px %2px").arg(vertical).arg(horizontal));
    rebuild_own_sheet(widget);
}

void set_text_size(QWidget* widget, int pixels) {
    QFont font = widget->font();
    // An equal pixel size returns early, without setting the font.
    if (font.pixelSize() == pixels) return;
    font.setPixelSize(pixels);
    widget->setFont(font);
}

void set_shadow(QWidget* widget, const std::optional<Shadow>& shadow) {
    if (!shadow) {
        // A null effect removes the widget's current effect.
        widget->setGraphicsEffect(nullptr);
        return;
    }
    // A new effect on each call: the widget parents it, and installing it deletes any effect the
    // widget already had.
    auto* effect = new QGraphicsDropShadowEffect(widget);
    effect->setColor(to_qcolor(shadow->color));
    effect->setOffset(shadow->offset_x, shadow->offset_y);
    effect->setBlurRadius(shadow->blur);
    widget->setGraphicsEffect(effect);
}

}  // namespace corvane::ui
