// The mouse wheel over the window's pages: over an unfocused slider or pick
// list it scrolls the page and changes nothing; once the control has the
// focus the wheel changes it.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QWheelEvent>

#include <string>
#include <tuple>

#include "core/app.h"
#include "support/qt_application.h"
#include "support/shown_window.h"
#include "ui/main_window.h"
#include "ui/runtime.h"

namespace corvane {
namespace {

// Sends one synthetic wheel event to the centre of `over`, delivered synchronously; the angle
// delta is -120 per notch on the vertical axis, so positive `notches` scroll down, and the zero
// pixel delta leaves only the angle delta to act on.
void turn_wheel(QWidget* over, int notches) {
    const QPointF at(over->width() / 2.0, over->height() / 2.0);
    QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(over, &wheel);
}

// Returns the nearest enclosing QScrollArea above `w`, or null when it has none.
QScrollArea* scroll_area_of(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p)) return area;
    return nullptr;
}

TEST(WheelGuard, AnUnfocusedControlLetsThePageScrollAndKeepsItsValue) {
    const testing::BoardAppHome home;
    testing::qt_application();

    const struct {
        const char* name;
        PanelTab tab;
        const char* control;
    } cases[] = {
        {"piece set on the settings page", PanelTab::Settings, "piece_theme_box"},
        {"language on the settings page", PanelTab::Settings, "language_box"},
        {"max rating slider on the search form", PanelTab::SearchPuzzles, "max_rating_slider"},
        {"theme pick list on the search form", PanelTab::SearchPuzzles, "theme_box"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh app for each case, so a value or scroll position changed by one case cannot
        // carry into the next.
        App app = testing::ready_board_app(home);
        app.view.panel_tab = c.tab;
        testing::ShownWindow shown(std::move(app), QSize(800, 600));
        ui::Runtime& runtime = shown.runtime();
        ui::MainWindow& window = shown.window();

        QWidget* control = window.findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_TRUE(control && control->isVisible());
        QScrollArea* page = scroll_area_of(control);
        ASSERT_TRUE(page);
        // Starting from the top means a scroll bar value above 0 afterwards can only have come
        // from the wheel.
        page->verticalScrollBar()->setValue(0);
        ASSERT_GT(page->verticalScrollBar()->maximum(), 0) << "the page must be able to scroll";
        // Any control that is not a combo box is read as a slider.
        const auto value = [control] {
            if (auto* box = qobject_cast<QComboBox*>(control)) return box->currentIndex();
            return qobject_cast<QSlider*>(control)->value();
        };
        const int before = value();
        // The model fields the four controls feed, so a change that reaches the app without
        // showing on the widget still fails the check.
        const auto state = [&runtime] {
            const App& a = runtime.app();
            return std::tuple(a.search_tab.min_rating, a.search_tab.max_rating, a.search_tab.theme.theme,
                              a.settings_tab.piece_theme, a.settings_tab.language);
        };
        const auto state_before = state();

        turn_wheel(control, 2);
        // Several rounds let queued messages from the wheel reach the runtime before the state is
        // compared.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(value(), before);
        EXPECT_GT(page->verticalScrollBar()->value(), 0) << "the page scrolled";
        // The wheel alone must not give the control focus, or the next wheel would change it.
        EXPECT_FALSE(control->hasFocus());
        EXPECT_EQ(state(), state_before);

        // Focused, the control takes the wheel.
        control->setFocus();
        // No event processing follows, because the widget's own value is read directly.
        turn_wheel(control, 1);
        EXPECT_NE(value(), before);
    }
}

}  // namespace
}  // namespace corvane
