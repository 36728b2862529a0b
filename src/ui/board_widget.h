#pragma once
// The 8 x 8 board: one custom-painted widget with its own hit-testing.
// Left click -> SquareClicked (exactly one per click); left drag of a piece ->
// BoardPieceDropped on release over a square, with both squares (nothing when
// released off the board); right button -> ArrowStart, ArrowMove (on entering
// another square), ArrowEnd.

#include <QFont>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/message.h"
#include "theme/theme_palette.h"
#include "views/board_overlay.h"

namespace corvane::ui {

class PiecePixmaps;

// Where widgets send the messages of user actions.
using MessageSink = std::function<void(Message)>;

class BoardWidget : public QWidget {
    Q_OBJECT
public:
    BoardWidget(PiecePixmaps& pixmaps, MessageSink send, QWidget* parent = nullptr);

    // Brings the board in line with the state for squares of side `square_size`;
    // repaints only when what it shows differs.
    void render(const App& app, float square_size);

    // The square under a widget-local point; the square's box in the widget.
    [[nodiscard]] std::optional<Square> square_at_point(QPointF point) const;
    [[nodiscard]] QRect square_rect(Square square) const;
    [[nodiscard]] int square_size() const { return frame_.squares.s; }
    // What the board paints, squares and coordinates, in widget coordinates.
    [[nodiscard]] QRect board_area() const;
    // How many times the board asked to be repainted (for tests and benchmarks).
    [[nodiscard]] int repaint_requests() const { return repaint_requests_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Everything a paint needs, rebuilt from the state at each render. The
    // squares, pieces and coordinates change seldom and are kept as one
    // pixmap; the overlay (engine arrows, while the engine runs) is drawn
    // over it at each paint.
    struct Squares {
        int s = 0;
        bool white_at_bottom = true;
        bool coordinates = false;
        bool font_pieces = false;
        std::array<std::int8_t, 64> pieces{};  // piece image index, -1 for an empty square
        std::uint64_t highlighted = 0;
        ThemePalette palette;
        Rgba background;  // behind the coordinates
        friend bool operator==(const Squares&, const Squares&) = default;
    };
    struct Frame {
        Squares squares;
        std::vector<OverlayPrimitive> overlay;
        friend bool operator==(const Frame&, const Frame&) = default;
    };

    void paint_squares(QPainter& painter, std::optional<Square> hidden);
    void paint_coordinates(QPainter& painter);
    void paint_drag(QPainter& painter);
    // The squares layer for the current frame; the dragged piece is left out.
    const QPixmap& squares_layer();

    PiecePixmaps& pixmaps_;
    MessageSink send_;
    Frame frame_;
    QPixmap squares_layer_;
    bool squares_dirty_ = true;
    int images_generation_ = -1;
    std::optional<Square> layer_hidden_;  // the square whose piece the layer leaves out
    QFont glyph_font_;  // "Chess Alpha" at the square size
    QFont coordinate_font_;
    int repaint_requests_ = 0;

    // Gesture state: what the mouse is doing now, not application state.
    std::optional<Square> press_square_;
    QPointF press_point_;
    bool dragging_ = false;
    QPointF drag_point_;
    std::optional<Square> arrow_square_;
};

}  // namespace corvane::ui
