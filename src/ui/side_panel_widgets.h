#pragma once
// Small helpers shared by the views: text conversion at the widget edge, and
// setters that touch a widget only when its value differs, with its signals
// blocked, so a refresh never looks like user input.

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QString>

#include <string>
#include <string_view>

#include "settings/translations.h"

namespace corvane::ui {

[[nodiscard]] inline QString qtext(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The translated text of `key`, for a widget.
[[nodiscard]] inline QString tr_text(const Translations& translations, Language language, std::string_view key) {
    return qtext(tr(translations, language, key));
}

[[nodiscard]] inline std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

inline void sync_text(QLabel* label, const QString& text) {
    if (label->text() != text) label->setText(text);
}

// Buttons, check boxes and radio buttons read a single "&" as a shortcut
// marker (it would vanish and underline the next letter); texts put on them
// here are shown as written.
[[nodiscard]] inline QString button_text(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

inline void sync_text(QAbstractButton* button, const QString& text) {
    const QString shown = button_text(text);
    if (button->text() != shown) button->setText(shown);
}

// Leaves a focused input alone: the user may be typing into it.
inline void sync_text(QLineEdit* edit, const QString& text) {
    if (edit->hasFocus() || edit->text() == text) return;
    const QSignalBlocker blocker(edit);
    edit->setText(text);
    edit->setCursorPosition(0);
}

// Read-only fields take the text even when focused (nothing is being typed).
inline void sync_read_only_text(QLineEdit* edit, const QString& text) {
    if (edit->text() == text) return;
    const QSignalBlocker blocker(edit);
    edit->setText(text);
    edit->setCursorPosition(0);
}

inline void sync_checked(QAbstractButton* button, bool checked) {
    if (button->isChecked() == checked) return;
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}

// Checks `checked` in an exclusive group, or no button when it is null. The
// group leaves its checked button checked when asked to uncheck it, so for
// "none" its exclusiveness is lifted for the moment.
inline void sync_checked(QButtonGroup* group, QAbstractButton* checked) {
    if (group->checkedButton() == checked) return;
    if (checked) {
        sync_checked(checked, true);
        return;
    }
    const bool exclusive = group->exclusive();
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) sync_checked(button, false);
    group->setExclusive(exclusive);
}

inline void sync_value(QAbstractSlider* slider, int value) {
    if (slider->value() == value || slider->isSliderDown()) return;
    const QSignalBlocker blocker(slider);
    slider->setValue(value);
}

inline void sync_value(QProgressBar* bar, int value) {
    if (bar->value() != value) bar->setValue(value);
}

inline void sync_index(QComboBox* box, int index) {
    if (box->currentIndex() == index) return;
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(index);
}

inline void sync_visible(QWidget* widget, bool visible) {
    if (widget->isHidden() == visible) widget->setVisible(visible);
}

inline void sync_enabled(QWidget* widget, bool enabled) {
    if (widget->isEnabled() != enabled) widget->setEnabled(enabled);
}

// The translated tab name goes to assistive tools; the tab picker shows the
// fixed tab labels.
inline void sync_accessible_name(QWidget* widget, std::string_view name) {
    const QString text = qtext(name);
    if (widget->accessibleName() != text) widget->setAccessibleName(text);
}

}  // namespace corvane::ui
