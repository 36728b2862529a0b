/*
 * Folds, moves and resizes the floating toolbar. A drag start sets moving or resizing and clears
 * the anchor. Each cursor step applies the distance since the previous step, and the drag's end
 * clears both flags and saves the geometry.
 */
#include "update/toolbar_update.h"

#include <cmath>

namespace corvane {

namespace {

// Clamps at lower, and also when the sum is NaN: 100 + (-80) gives 20, and with lower 50 the
// result is 50.
float grow(float value, float delta, float lower) {
    const float grown = value + delta;
    return std::isnan(grown) || grown < lower ? lower : grown;
}

}  // namespace

Task handle(App& app, msg::ToggleToolbarCollapsed&) {
    app.toolbar.collapsed = !app.toolbar.collapsed;
    return Task::none();
}

Task handle(App& app, msg::ToolbarDragStarted& message) {
    app.toolbar.moving = message.drag == msg::ToolbarDrag::Move;
    app.toolbar.resizing = message.drag == msg::ToolbarDrag::Resize;
    // Clearing the anchor makes the first cursor step of this drag only record its position.
    app.toolbar.last_cursor.reset();
    return Task::none();
}

// The first step after a start only sets the anchor; each later one moves or
// resizes by the distance since the one before.
Task handle(App& app, msg::ToolbarCursorMoved& message) {
    if (!app.toolbar.moving && !app.toolbar.resizing) return Task::none();
    if (app.toolbar.last_cursor) {
        const float dx = message.x - app.toolbar.last_cursor->first;
        const float dy = message.y - app.toolbar.last_cursor->second;
        // Moving is checked first; the start handler never sets both flags, since they come from
        // one drag kind.
        if (app.toolbar.moving) {
            app.toolbar.x += dx;
            app.toolbar.y += dy;
        } else {
            app.toolbar.width = grow(app.toolbar.width, dx, toolbar_min_width);
            app.toolbar.height = grow(app.toolbar.height, dy, toolbar_min_height);
        }
    }
    app.toolbar.last_cursor = std::make_pair(message.x, message.y);
    return Task::none();
}

Task handle(App& app, msg::ToolbarDragEnded&) {
    app.toolbar.moving = false;
    app.toolbar.resizing = false;
    app.toolbar.last_cursor.reset();
    // The geometry is saved once, at the end, not on every step.
    return Task::of(effect::SaveToolbarGeometry{{app.toolbar.x, app.toolbar.y, app.toolbar.width, app.toolbar.height}});
}

}  // namespace corvane
