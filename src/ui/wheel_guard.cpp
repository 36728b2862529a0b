#include "ui/wheel_guard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

namespace corvane::ui {
namespace {

// Scroll bars are sliders too, and scrolling is what the wheel is for.
bool wheel_sensitive(const QObject* object) {
    if (qobject_cast<const QScrollBar*>(object)) return false;
    return qobject_cast<const QAbstractSlider*>(object) || qobject_cast<const QAbstractSpinBox*>(object) ||
           qobject_cast<const QComboBox*>(object);
}

}  // namespace

void WheelGuard::install() {
    static const QString name = QStringLiteral("corvane_wheel_guard");
    auto* application = QCoreApplication::instance();
    if (!application || application->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* guard = new WheelGuard(application);
    guard->setObjectName(name);
    application->installEventFilter(guard);
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType() || !wheel_sensitive(watched)) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Polish) {
        // Qt hands the focus to such widgets on a wheel turn before anything
        // sees it; a click or Tab gives it instead.
        if (widget->focusPolicy() == Qt::WheelFocus) widget->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (event->type() != QEvent::Wheel || widget->hasFocus()) return false;
    // The turn goes to the parents instead, up to the first that takes it
    // (the page's scroll area). Passed on by hand: Qt passes a wheel event on
    // only when it came from the window system.
    const auto* wheel = static_cast<const QWheelEvent*>(event);
    for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        QWheelEvent copy(parent->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(), wheel->pixelDelta(),
                         wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                         wheel->source(), wheel->pointingDevice());
        copy.accept();
        QCoreApplication::sendEvent(parent, &copy);
        if (copy.isAccepted() || parent->isWindow()) break;
    }
    event->accept();
    return true;
}

}  // namespace corvane::ui
