#pragma once
// The one way the views build a text label: its text shown as written, never
// read as markup (names, moves, file names and puzzle data come from outside),
// in a size of its own and, where given, a fixed colour.

#include <QString>

#include <optional>

#include "theme/theme_palette.h"

class QLabel;
class QWidget;

namespace corvane::ui {

// In the default text size.
[[nodiscard]] QLabel* plain_label(QWidget* parent, const QString& text = {});
// Its text `size` pixels high.
[[nodiscard]] QLabel* plain_label(QWidget* parent, const QString& text, int size,
                                  std::optional<Rgba> colour = std::nullopt);
// The same, its lines broken at the label's width.
[[nodiscard]] QLabel* wrapped_label(QWidget* parent, const QString& text, int size,
                                    std::optional<Rgba> colour = std::nullopt);

// Sets the widget's text in bold.
void set_bold(QWidget* widget);

}  // namespace corvane::ui
