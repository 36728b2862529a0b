// A window left alone does no work: once the first refresh has settled, no
// widget of any screen or pane (the hidden library table included) keeps a
// timer, a layout pass or a repaint going.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <map>
#include <string>

#include "core/app.h"
#include "support/qt_application.h"
#include "support/shown_window.h"
#include "ui/main_window.h"
#include "ui/runtime.h"

namespace corvane {
namespace {

// Counts, by receiver class and event type, the events that mean work.
class WorkCounter : public QObject {
public:
    std::map<std::string, int> counts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Timer:
        case QEvent::LayoutRequest:
        case QEvent::Paint:
        case QEvent::UpdateRequest:
            if (watched->isWidgetType())
                ++counts[std::string(watched->metaObject()->className()) + " event " + std::to_string(event->type())];
            break;
        default: break;
        }
        return false;
    }
};

TEST(IdleWindow, NoWidgetWorksWhileNothingChanges) {
    const testing::BoardAppHome home;
    testing::qt_application();

    const struct {
        const char* name;
        PanelTab tab;
        QSize size;
    } cases[] = {
        {"search form at the default size", PanelTab::SearchPuzzles, {1010, 680}},
        {"library at the default size", PanelTab::Explorer, {1010, 680}},
        {"settings at the smallest size", PanelTab::Settings, {800, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app = testing::ready_board_app(home);
        app.view.panel_tab = c.tab;
        testing::ShownWindow shown(std::move(app), c.size);
        ui::Runtime& runtime = shown.runtime();
        // The first refresh and the layout passes it starts.
        ASSERT_TRUE(testing::wait_until([&] { return runtime.app().settings_tab.window_height == float(c.size.height()); }));
        for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();

        WorkCounter counter;
        QCoreApplication::instance()->installEventFilter(&counter);
        // Zero-delay timers and posted layout requests run on every pass;
        // a hundred passes show any loop among them.
        for (int i = 0; i < 100; ++i) QCoreApplication::processEvents();
        QCoreApplication::instance()->removeEventFilter(&counter);
        for (const auto& [what, count] : counter.counts) ADD_FAILURE() << what << ": " << count << " times";
    }
}

}  // namespace
}  // namespace corvane
