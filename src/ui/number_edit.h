#pragma once
// A text input for a whole number. Keystrokes that cannot lead to a number are
// refused by the input itself, so the cursor never moves under the user. While
// it has the focus the input keeps what is typed as long as it reads as the
// value in use (an empty field, a lone sign, "007"); when the focus leaves it
// shows the value in use, so what is seen is what counts.

#include <QLineEdit>
#include <QString>

namespace corvane::ui {

class NumberEdit : public QLineEdit {
public:
    enum class Sign { Signed, Unsigned };
    explicit NumberEdit(Sign sign, QWidget* parent = nullptr);

    // The value in use, as the model writes it.
    void show_value(const QString& value);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void show_now();

    QString value_;
};

}  // namespace corvane::ui
