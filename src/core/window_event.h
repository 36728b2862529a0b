#pragma once
// Window, keyboard and mouse events that no widget captured, as plain data.

#include <cstdint>
#include <string>
#include <variant>

namespace corvane {

using WindowId = std::uint64_t;

enum class NamedKey : std::uint8_t { Other, ArrowLeft, ArrowRight, ArrowUp, ArrowDown, Escape, Enter };
enum class MouseButton : std::uint8_t { Left, Right, Middle, Other };

namespace event {
struct CloseRequested {};
struct Resized {
    float width = 0;
    float height = 0;
};
struct KeyPressed {
    NamedKey key = NamedKey::Other;
    std::string text;
};
struct KeyReleased {
    NamedKey key = NamedKey::Other;
};
struct CursorMoved {
    float x = 0;
    float y = 0;
};
struct ButtonPressed {
    MouseButton button = MouseButton::Left;
};
struct ButtonReleased {
    MouseButton button = MouseButton::Left;
};
}  // namespace event

using WindowEvent = std::variant<event::CloseRequested, event::Resized, event::KeyPressed, event::KeyReleased,
                                 event::CursorMoved, event::ButtonPressed, event::ButtonReleased>;

// A capture of the main window: RGBA bytes, rows top to bottom, no padding.
struct WindowScreenshot {
    std::string rgba;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    float scale_factor = 1.0f;
};

// One drop zone under the cursor, as the widget tree reports it.
struct DropZone {
    std::string id;
    float x = 0, y = 0, width = 0, height = 0;
};

}  // namespace corvane
