#pragma once
// One application-wide rule for the mouse wheel: a slider, spin box or pick
// list changes with the wheel only once it has the focus. Over an unfocused
// one the wheel scrolls whatever holds it (the settings page, the search
// form), so scrolling a page never changes a setting on the way.

#include <QObject>

namespace corvane::ui {

class WheelGuard : public QObject {
public:
    using QObject::QObject;

    // Installs the guard on the running application once; later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace corvane::ui
