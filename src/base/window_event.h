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
struct CloseRequested {
    friend bool operator==(const CloseRequested&, const CloseRequested&) = default;
};
struct Resized {
    float width = 0;
    float height = 0;
    friend bool operator==(const Resized&, const Resized&) = default;
};
struct KeyPressed {
    NamedKey key = NamedKey::Other;
    std::string text;
    friend bool operator==(const KeyPressed&, const KeyPressed&) = default;
};
struct KeyReleased {
    NamedKey key = NamedKey::Other;
    friend bool operator==(const KeyReleased&, const KeyReleased&) = default;
};
struct CursorMoved {
    float x = 0;
    float y = 0;
    friend bool operator==(const CursorMoved&, const CursorMoved&) = default;
};
struct ButtonPressed {
    MouseButton button = MouseButton::Left;
    friend bool operator==(const ButtonPressed&, const ButtonPressed&) = default;
};
struct ButtonReleased {
    MouseButton button = MouseButton::Left;
    friend bool operator==(const ButtonReleased&, const ButtonReleased&) = default;
};
}  // namespace event

using WindowEvent = std::variant<event::CloseRequested, event::Resized, event::KeyPressed, event::KeyReleased,
                                 event::CursorMoved, event::ButtonPressed, event::ButtonReleased>;

// A capture of the main window: RGBA bytes, rows top to bottom, no padding.
// `board_*`: where the board (its squares and coordinates) lies in the
// capture, in its pixels; a zero size when no board was shown.
struct WindowScreenshot {
    std::string rgba;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    float scale_factor = 1.0f;
    std::uint32_t board_x = 0;
    std::uint32_t board_y = 0;
    std::uint32_t board_width = 0;
    std::uint32_t board_height = 0;
    friend bool operator==(const WindowScreenshot&, const WindowScreenshot&) = default;
};

}  // namespace corvane
