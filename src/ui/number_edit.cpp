#include "ui/number_edit.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <optional>

namespace corvane::ui {
namespace {

// The whole number a text stands for; an empty text or a lone sign stands for
// none yet.
std::optional<qlonglong> reading(const QString& text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(value) : std::nullopt;
}

}  // namespace

NumberEdit::NumberEdit(Sign sign, QWidget* parent) : QLineEdit(parent) {
    // Ten digits cover every 32-bit value; the model refuses what is out of range.
    const QString pattern = sign == Sign::Signed ? QStringLiteral("[+-]?[0-9]{0,10}") : QStringLiteral("\\+?[0-9]{0,20}");
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

void NumberEdit::show_value(const QString& value) {
    value_ = value;
    if (text() == value) return;
    if (hasFocus()) {
        const std::optional<qlonglong> typed = reading(text());
        // Typing in progress, or the same number written another way: leave it.
        if (!typed || typed == reading(value)) return;
    }
    show_now();
}

void NumberEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (text() != value_) show_now();
}

void NumberEdit::show_now() {
    const QSignalBlocker blocker(this);
    setText(value_);
    setCursorPosition(hasFocus() ? int(value_.size()) : 0);
}

}  // namespace corvane::ui
