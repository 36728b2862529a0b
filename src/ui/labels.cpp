/*
 * Builds labels whose text is never read as markup. Each overload builds on the one before, adding
 * a pixel size and an optional colour, then word wrap.
 */
#include "ui/labels.h"

#include <QFont>
#include <QLabel>

#include "ui/styles.h"

namespace corvane::ui {

QLabel* plain_label(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* plain_label(QWidget* parent, const QString& text, int size, std::optional<Rgba> colour) {
    QLabel* label = plain_label(parent, text);
    set_text_size(label, size);
    if (colour) set_text_colour(label, *colour);
    return label;
}

QLabel* wrapped_label(QWidget* parent, const QString& text, int size, std::optional<Rgba> colour) {
    QLabel* label = plain_label(parent, text, size, colour);
    label->setWordWrap(true);
    return label;
}

// Changes a copy of the widget's current font and sets it back, so the font's other properties
// stay as they were.
void set_bold(QWidget* widget) {
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

}  // namespace corvane::ui
