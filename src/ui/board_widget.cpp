/*
 * Paints the chess board as one widget and turns mouse gestures into messages. render() rebuilds a
 * Frame from the App state: size, orientation, piece indices, highlights, palette and overlay
 * primitives. It compares that Frame with the last one, so an unchanged state costs no repaint.
 * Squares, pieces and coordinates are cached in one pixmap. squares_layer() redraws that pixmap
 * only when it is dirty, when the hidden drag square changes, or when the size or pixel ratio
 * changes. paintEvent draws the overlay and any dragged piece on top. The mouse handlers keep only
 * gesture state and report through send_.
 */
#include "ui/board_widget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "board/notation.h"
#include "ui/overlay_painter.h"
#include "ui/piece_pixmaps.h"
#include "ui/styles.h"
#include "views/board_geometry.h"

namespace corvane::ui {

namespace {

// The width of the rank column on the right and the height of the file row below; with coordinates
// on, 60-pixel squares give a side of 8 * 60 + 20 = 500 pixels.
constexpr int kCoordinateCell = 20;  // the rank column and the file row
// The font piece set ignores the theme palette and uses these fixed colours, except on highlighted
// squares.
constexpr Rgba kFontSquare = rgb8(0xF5F5F5);
constexpr Rgba kFontGlyph = rgb8(0x2D2D2D);

}  // namespace

BoardWidget::BoardWidget(PiecePixmaps& pixmaps, MessageSink send, QWidget* parent)
    : QWidget(parent), pixmaps_(pixmaps), send_(std::move(send)) {
    // -1 marks an empty square, the same encoding render() writes.
    frame_.squares.pieces.fill(-1);
    // Every pixel is painted from the squares layer: nothing behind needs drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    coordinate_font_ = font();
    coordinate_font_.setPixelSize(14);
    glyph_font_ = QFont(QStringLiteral("Chess Alpha"));
}

void BoardWidget::render(const App& app, float square_size) {
    Frame frame;
    Squares& squares = frame.squares;
    // Clamped to at least one pixel, so a size of 0.6 truncates to 0 and becomes 1; square_at and
    // the layer size stay non-degenerate.
    squares.s = std::max(1, int(square_size));
    squares.white_at_bottom = board_white_at_bottom(app);
    squares.coordinates = app.settings_tab.show_coordinates;
    squares.font_pieces = app.settings_tab.applied.piece_theme == PieceTheme::FontAlpha;
    const chess::Position& position = shown_position(app);
    for (int square = 0; square < 64; ++square) {
        const auto piece = position.piece_at(Square(square));
        squares.pieces[square] = piece ? std::int8_t(piece_image(piece->kind, piece->color)) : std::int8_t(-1);
    }
    // One bit per square: bit n set means square n is highlighted.
    squares.highlighted = highlighted_squares(app);
    squares.palette = board_theme_palette(app.settings_tab.board_theme);
    squares.background = squares.palette.background;
    // The widget's side in pixels, which is also the extent given to the overlay drawing.
    const int board = 8 * squares.s + (squares.coordinates ? kCoordinateCell : 0);
    frame.overlay = draw_board_overlay(build_board_overlay(app, float(squares.s)), float(board), float(board));

    pixmaps_.set_images(app.piece_images);
    // New piece images change the cache generation without changing any piece index in the frame,
    // so this alone forces the squares layer to be redrawn.
    if (pixmaps_.generation() != images_generation_) {
        images_generation_ = pixmaps_.generation();
        squares_dirty_ = true;
    }
    // Same frame and a clean layer mean nothing on screen would change: no update() is asked for
    // and repaint_requests_ stays the same.
    if (frame == frame_ && !squares_dirty_) return;

    if (squares.s != frame_.squares.s) glyph_font_.setPixelSize(squares.s);
    // Only a change in the squares dirties the cached layer; an overlay-only change, such as
    // moving engine arrows, repaints over the existing pixmap.
    if (!(squares == frame_.squares)) squares_dirty_ = true;
    frame_ = std::move(frame);
    // The widget takes exactly the board's size; setFixedSize runs only when the size differs, to
    // avoid needless relayouts.
    if (size() != QSize(board, board)) setFixedSize(board, board);
    ++repaint_requests_;
    update();
}

std::optional<Square> BoardWidget::square_at_point(QPointF point) const {
    return square_at(float(point.x()), float(point.y()), frame_.squares.white_at_bottom, float(frame_.squares.s));
}

QRect BoardWidget::board_area() const {
    const int side = 8 * frame_.squares.s + (frame_.squares.coordinates ? kCoordinateCell : 0);
    return {0, 0, side, side};
}

QRect BoardWidget::square_rect(Square square) const {
    const int s = frame_.squares.s;
    const BoardPoint origin = square_origin(square, frame_.squares.white_at_bottom, float(s));
    return {int(origin.x), int(origin.y), s, s};
}

void BoardWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Order matters: the layer covers every pixel, the overlay goes over the squares, and the
    // dragged piece is drawn last so it stays above the arrows.
    painter.drawPixmap(0, 0, squares_layer());
    paint_overlay(painter, frame_.overlay);
    if (dragging_) paint_drag(painter);
}

const QPixmap& BoardWidget::squares_layer() {
    // While dragging, the pressed square's piece is left out of the layer because paint_drag draws
    // it at the cursor; the layer is keyed on this square, so starting or ending a drag rebuilds
    // it.
    const std::optional<Square> hidden = dragging_ ? press_square_ : std::nullopt;
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels; moving to a screen with another pixel ratio fails the size or ratio
    // test and rebuilds the layer.
    const QSize pixels = size() * ratio;
    if (!squares_dirty_ && hidden == layer_hidden_ && squares_layer_.size() == pixels &&
        squares_layer_.devicePixelRatio() == ratio)
        return squares_layer_;
    squares_layer_ = QPixmap(pixels);
    squares_layer_.setDevicePixelRatio(ratio);
    // The fill shows only in the coordinate strips, since every square is painted over it.
    squares_layer_.fill(to_qcolor(frame_.squares.background));
    QPainter painter(&squares_layer_);
    paint_squares(painter, hidden);
    if (frame_.squares.coordinates) paint_coordinates(painter);
    squares_dirty_ = false;
    layer_hidden_ = hidden;
    return squares_layer_;
}

void BoardWidget::paint_squares(QPainter& painter, std::optional<Square> hidden) {
    const Squares& f = frame_.squares;
    const int s = f.s;
    const qreal ratio = devicePixelRatioF();
    if (f.font_pieces) {
        painter.setFont(glyph_font_);
        painter.setPen(to_qcolor(kFontGlyph));
    }
    for (int square = 0; square < 64; ++square) {
        const QRect box = square_rect(Square(square));
        const bool light = is_light_square(Square(square));
        const bool highlighted = (f.highlighted >> square) & 1;
        const int piece = f.pieces[square];
        if (f.font_pieces) {
            // In font mode a highlighted square takes the palette's light colour, and every other
            // square takes the fixed font background.
            painter.fillRect(box, to_qcolor(highlighted ? f.palette.light_square : kFontSquare));
            std::optional<chess::Piece> shown;
            if (piece >= 0) {
                // Image index back to the piece: white 0..5, black 6..11 (P R N B Q K).
                static constexpr chess::PieceKind kinds[] = {chess::PieceKind::Pawn,   chess::PieceKind::Rook,
                                                             chess::PieceKind::Knight, chess::PieceKind::Bishop,
                                                             chess::PieceKind::Queen,  chess::PieceKind::King};
                // For example, index 8 is black (8 >= 6) and kinds[8 % 6] is the knight.
                shown = chess::Piece{piece < 6 ? chess::Color::White : chess::Color::Black, kinds[piece % 6]};
            }
            // The glyph also depends on the square's colour, so an empty square (shown empty)
            // still draws a glyph.
            painter.drawText(box, Qt::AlignCenter, QString(QChar(alpha_font_glyph(shown, light))));
            continue;
        }
        const Rgba color = highlighted ? (light ? kHighlightLightSquare : kHighlightDarkSquare)
                                       : (light ? f.palette.light_square : f.palette.dark_square);
        painter.fillRect(box, to_qcolor(color));
        // The dragged piece travels with the cursor instead.
        if (piece < 0 || hidden == Square(square)) continue;
        // A null pixmap, such as an image not loaded, leaves the bare square.
        const QPixmap& image = pixmaps_.pixmap(std::size_t(piece), s, ratio);
        if (!image.isNull()) painter.drawPixmap(box.topLeft(), image);
    }
}

void BoardWidget::paint_coordinates(QPainter& painter) {
    const Squares& f = frame_.squares;
    const int s = f.s;
    painter.setFont(coordinate_font_);
    painter.setPen(to_qcolor(f.palette.text));
    for (int row = 0; row < 8; ++row) {
        // Row 0 is the top row: rank 8 when White is at the bottom, rank 1 when the board is
        // flipped.
        const int rank = f.white_at_bottom ? 8 - row : row + 1;
        painter.drawText(QRect(8 * s, row * s, kCoordinateCell, s), Qt::AlignCenter, QString::number(rank));
    }
    for (int column = 0; column < 8; ++column) {
        const char file = f.white_at_bottom ? char('a' + column) : char('h' - column);
        painter.drawText(QRect(column * s, 8 * s, s, kCoordinateCell), Qt::AlignCenter, QString(QChar(file)));
    }
}

void BoardWidget::paint_drag(QPainter& painter) {
    if (!press_square_) return;
    const int piece = frame_.squares.pieces[*press_square_];
    const int s = frame_.squares.s;
    if (piece < 0) return;
    const QPixmap& image = pixmaps_.pixmap(std::size_t(piece), s, devicePixelRatioF());
    if (image.isNull()) return;
    // Offsetting by half a square centres the piece on the cursor; with s = 60 the image's corner
    // sits 30 pixels up and left of it.
    painter.drawPixmap(QPointF(drag_point_.x() - s / 2.0, drag_point_.y() - s / 2.0), image);
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
    const auto square = square_at_point(event->position());
    if (event->button() == Qt::LeftButton) {
        // A left press only records the square and point; whether it becomes a click or a drag is
        // decided by the moves and release that follow.
        press_square_ = square;
        press_point_ = event->position();
        dragging_ = false;
    } else if (event->button() == Qt::RightButton && square) {
        arrow_square_ = square;
        send_(msg::ArrowStart{*square});
    }
    event->accept();
}

void BoardWidget::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) && press_square_) {
        // Only pieces are dragged, and not in the font set, which moves by clicks.
        if (!dragging_ && !frame_.squares.font_pieces && frame_.squares.pieces[*press_square_] >= 0 &&
            (event->position() - press_point_).manhattanLength() >= QApplication::startDragDistance())
            dragging_ = true;
        if (dragging_) {
            drag_point_ = event->position();
            update();
        }
    }
    if ((event->buttons() & Qt::RightButton) && arrow_square_) {
        const auto square = square_at_point(event->position());
        // ArrowMove is sent only on entering a new square, not on every mouse move within one
        // square.
        if (square && square != arrow_square_) {
            arrow_square_ = square;
            send_(msg::ArrowMove{*square});
        }
    }
    event->accept();
}

void BoardWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && press_square_) {
        const Square square = *press_square_;
        const bool dropped = dragging_;
        // The gesture is cleared before sending, so the board is idle again whatever the message
        // handler does.
        press_square_.reset();
        dragging_ = false;
        if (dropped) {
            // Repaints so the piece shows in its square again; a drop off the board sends nothing,
            // and the piece simply reappears where it was.
            update();
            if (const auto target = square_at_point(event->position())) send_(msg::BoardPieceDropped{square, *target});
        } else {
            // A click reports the pressed square, even if the release happens over another square.
            send_(msg::SquareClicked{square});
        }
    } else if (event->button() == Qt::RightButton && arrow_square_) {
        // Released off the board: the arrow ends where it was last drawn.
        const Square square = square_at_point(event->position()).value_or(*arrow_square_);
        arrow_square_.reset();
        send_(msg::ArrowEnd{square});
    }
    event->accept();
}

}  // namespace corvane::ui
