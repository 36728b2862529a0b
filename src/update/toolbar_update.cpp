#include "update/toolbar_update.h"

#include <cmath>

namespace corvane {

namespace {

float grow(float value, float delta, float lower) {
    const float grown = value + delta;
    return std::isnan(grown) || grown < lower ? lower : grown;
}

void drag_step(App& app, float x, float y) {
    if (!app.toolbar.moving && !app.toolbar.resizing) return;
    if (app.toolbar.last_cursor) {
        const float dx = x - app.toolbar.last_cursor->first;
        const float dy = y - app.toolbar.last_cursor->second;
        if (app.toolbar.moving) {
            app.toolbar.x += dx;
            app.toolbar.y += dy;
        } else {
            app.toolbar.width = grow(app.toolbar.width, dx, toolbar_min_width);
            app.toolbar.height = grow(app.toolbar.height, dy, toolbar_min_height);
        }
    }
    app.toolbar.last_cursor = std::make_pair(x, y);
}

// The application message a toolbar control stands for, if any.
std::optional<Message> redispatched(ToolbarMessage& message) {
    using namespace toolbar;
    return std::visit(
        [](auto& value) -> std::optional<Message> {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, FlipToggled>)
                return msg::Settings{settings_msg::FlipBoardToggled{value.on}};
            else if constexpr (std::is_same_v<T, CoordinatesToggled>)
                return msg::Settings{settings_msg::ShowCoordinatesToggled{value.on}};
            else if constexpr (std::is_same_v<T, EvalBarToggled>)
                return msg::SetShowEvalBar{value.on};
            else if constexpr (std::is_same_v<T, HintsToggled>)
                return msg::SetShowHints{value.on};
            else if constexpr (std::is_same_v<T, TrainingToggled>)
                return msg::SetTrainingArrows{value.on};
            else if constexpr (std::is_same_v<T, CourseToggled>)
                return msg::SetCourseMode{value.on};
            else if constexpr (std::is_same_v<T, PanelToggled>)
                return msg::TogglePanel{};
            else if constexpr (std::is_same_v<T, SoundToggled>)
                return msg::Settings{settings_msg::PlaySoundToggled{value.on}};
            else if constexpr (std::is_same_v<T, AutoLoadToggled>)
                return msg::Settings{settings_msg::AutoLoadNextToggled{value.on}};
            else if constexpr (std::is_same_v<T, OpenReport>)
                return msg::OpenPlayerReport{};
            else if constexpr (std::is_same_v<T, toolbar::SetBoardMode>)
                return msg::SetBoardMode{value.mode};
            else if constexpr (std::is_same_v<T, toolbar::SetPlayerSide>)
                return msg::SetPlayerSide{value.side};
            else if constexpr (std::is_same_v<T, toolbar::NewGame>)
                return msg::NewEngineGame{};
            else if constexpr (std::is_same_v<T, StartEngine>)
                return msg::EngineRestartRequested{};
            else if constexpr (std::is_same_v<T, StopEngine>)
                return msg::EngineStopped{false};
            else if constexpr (std::is_same_v<T, toolbar::TakeBack>)
                return msg::TakeBack{};
            else if constexpr (std::is_same_v<T, toolbar::PreviousPuzzle>)
                return msg::PreviousPuzzle{};
            else if constexpr (std::is_same_v<T, toolbar::NextPuzzle>)
                return msg::NextPuzzle{};
            else if constexpr (std::is_same_v<T, toolbar::RedoPuzzle>)
                return msg::RedoPuzzle{};
            else if constexpr (std::is_same_v<T, toolbar::ToggleFavorite>)
                return msg::ToggleFavorite{};
            else if constexpr (std::is_same_v<T, toolbar::ShowHint>)
                return msg::ShowHint{};
            else if constexpr (std::is_same_v<T, OpenSetup>)
                return msg::OpenSetupPage{};
            else if constexpr (std::is_same_v<T, toolbar::StartReview>)
                return msg::StartReview{};
            else if constexpr (std::is_same_v<T, RestoreMainLine>)
                return msg::RestoreMainGame{};
            else if constexpr (std::is_same_v<T, toolbar::GoToPuzzle>)
                return msg::GoToPuzzle{};
            else if constexpr (std::is_same_v<T, toolbar::PuzzleIndexChanged>)
                return msg::PuzzleIndexChanged{std::move(value.text)};
            else
                return std::nullopt;
        },
        message);
}

}  // namespace

Task handle(App& app, msg::FloatingToolbar& message) {
    using namespace toolbar;
    if (auto target = redispatched(message.message)) return app.update(std::move(*target));
    Task task;
    std::visit(
        [&app, &task](auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, ToggleCollapsed>) {
                app.toolbar.collapsed = !app.toolbar.collapsed;
            } else if constexpr (std::is_same_v<T, StartMove>) {
                app.toolbar.moving = true;
                app.toolbar.last_cursor.reset();
            } else if constexpr (std::is_same_v<T, StartResize>) {
                app.toolbar.resizing = true;
                app.toolbar.last_cursor.reset();
            } else if constexpr (std::is_same_v<T, DragEnded>) {
                app.toolbar.moving = false;
                app.toolbar.resizing = false;
                app.toolbar.last_cursor.reset();
                task = Task::of(
                    effect::SaveToolbarGeometry{{app.toolbar.x, app.toolbar.y, app.toolbar.width, app.toolbar.height}});
            } else if constexpr (std::is_same_v<T, SetText>) {
                app.toolbar.text = std::move(value.text);
            } else if constexpr (std::is_same_v<T, toolbar::CursorMoved>) {
                drag_step(app, value.x, value.y);
            }
        },
        message.message);
    return task;
}

}  // namespace corvane
