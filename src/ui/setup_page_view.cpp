/*
 * Builds the board setup page and keeps it in step with the app's `SetupPage` state. User input
 * never edits the widgets directly: each action is wrapped as a `SetupMessage`, sent through the
 * sink, and shows up only when `render` redraws from the new state. The board widget paints
 * squares and pieces and reports clicks and drag releases in window coordinates. Palette cells
 * report picks and drag releases the same way. `zones_at` maps such a window point to the zone of
 * the board square under it. `render` compares each value before touching a widget, so a refresh
 * neither restyles needlessly nor looks like input.
 */
#include "ui/setup_page_view.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QVBoxLayout>

#include "openings/setup_catalogue.h"
#include "ui/flow_layout.h"
#include "ui/labels.h"
#include "ui/piece_pixmaps.h"
#include "ui/runtime.h"
#include "ui/side_panel_widgets.h"
#include "ui/styles.h"
#include "ui/vertical_scroll.h"

namespace corvane::ui {

namespace {

// Board geometry in pixels: 52 px squares, a 20 px rank-number column on the left and a 25 px
// file-letter row below. That makes the board widget 20 + 8 × 52 = 436 wide and 8 × 52 + 25 = 441
// tall.
constexpr int kSquare = 52;
constexpr int kRankCell = 20;
constexpr int kFileRow = 25;
// Pieces are 4 px smaller than a square, so each sits with a 2 px inset on every side.
constexpr int kPieceSize = 48;
// Palette images fit a 46 px cell with 4 px margins, which leave 38 px of room.
constexpr int kPaletteImage = 36;

const QColor kLightSquare = QColor::fromRgbF(0.93f, 0.93f, 0.82f);
const QColor kDarkSquare = QColor::fromRgbF(0.46f, 0.58f, 0.33f);

// Dark grey text on a transparent background, so the heading takes the colour of the box it sits
// in.
QLabel* setup_heading(const char* text, int size) {
    QLabel* label = plain_label(nullptr, QString::fromUtf8(text), size);
    label->setStyleSheet(QStringLiteral("color: rgb(51, 51, 51); background: transparent;"));
    return label;
}

// `style` is spliced ahead of the font size and padding inside one `QPushButton` rule, so it must
// be a run of declarations each ending in a semicolon, as `filled` returns.
QPushButton* setup_button(const char* text, int size, int padding, const QString& style) {
    auto* b = new QPushButton(QString::fromUtf8(text));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        QStringLiteral("QPushButton { %1 font-size: %2px; padding: %3px; }").arg(style).arg(size).arg(padding));
    return b;
}

// Returns bare declarations, not a full rule, for use as the `style` argument of `setup_button`.
QString filled(const char* background, const char* text, int radius) {
    return QStringLiteral("background: %1; color: %2; border: none; border-radius: %3px;")
        .arg(QLatin1String(background), QLatin1String(text))
        .arg(radius);
}

// A button's look set only when it differs from the one it has.
void restyle(QPushButton* b, std::string& current, const std::string& wanted) {
    // Compares against the cached string rather than the widget's style sheet, since each
    // `setStyleSheet` call repolishes the button. The cache starts empty, so the first call always
    // applies. A look set any other way would leave the cache stale.
    if (current == wanted) return;
    current = wanted;
    b->setStyleSheet(QString::fromStdString(wanted));
}

// A complete rule for the two side-to-move buttons, passed to `restyle` as is.
std::string choice_style(const char* background, const char* text) {
    return std::string("QPushButton { background: ") + background + "; color: " + text +
           "; border: none; border-radius: 6px; font-size: 16px; padding: 10px; }";
}

// Drags start once the pointer has moved this far from the press.
bool dragged(const QPoint& from, const QPoint& to) {
    // Uses the Manhattan distance |dx| + |dy|. With a start distance of 10, a move of (6, 5) gives
    // 11 and starts a drag, while (6, 3) gives 9 and does not.
    return (to - from).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance();
}

// The part at the top of a block as tall as the board, so the parts of one
// row line up at their tops.
QWidget* top_aligned(QWidget* part, int height) {
    // The stretch below the part pushes it up. The minimum height makes every block in the flow
    // row as tall as the board box.
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(part);
    column->addStretch(1);
    block->setMinimumHeight(height);
    return block;
}

// Releases are reported in top-level window coordinates, the frame `zones_at` maps back from, so
// board and palette drops share one coordinate space.
QPointF window_point(const QWidget* widget, const QPoint& local) {
    return QPointF(widget->mapTo(widget->window(), local));
}

}  // namespace

// The 8 × 8 board with its coordinates, painted in one widget: a press and
// release in place is a click on the square; a drag of a piece ends in a
// release the page resolves against its drop zones.
class SetupBoardWidget : public QWidget {
public:
    SetupBoardWidget(PiecePixmaps& pixmaps, std::function<void(SetupMessage)> send)
        : pixmaps_(pixmaps), send_(std::move(send)) {
        // Fixed at 436 × 441: the rank column and eight squares across, eight squares and the file
        // row down.
        setFixedSize(kRankCell + 8 * kSquare, 8 * kSquare + kFileRow);
        setObjectName(QStringLiteral("setup_board"));
    }

    // Takes the page's state, repainting only when the pieces, the orientation or the pixmap
    // generation changed. `generation_` starts at -1, so the first call repaints unless the
    // generation is also -1.
    void show_page(const SetupPage& page, int image_generation) {
        // The zone map is kept current even when nothing is repainted, because it affects only
        // `zones_at`, not painting.
        if (zone_of_square_ != page.zone_of_square) zone_of_square_ = page.zone_of_square;
        if (page.pieces == pieces_ && page.flipped == flipped_ && image_generation == generation_) return;
        pieces_ = page.pieces;
        flipped_ = page.flipped;
        generation_ = image_generation;
        update();
    }

    // The square under a point of this widget, if any.
    [[nodiscard]] std::optional<std::uint8_t> square_at(QPoint point) const {
        // Offsets past the rank column, then maps column and row to file and rank. Unflipped, the
        // point (238, 57) lies in column 4, row 1, which is file 4, rank 6 and square 6 × 8 + 4 =
        // 52. Flipped, the same point is file 3, rank 1 and square 11. Points over the coordinate
        // labels give no square.
        const int x = point.x() - kRankCell;
        const int y = point.y();
        if (x < 0 || y < 0 || x >= 8 * kSquare || y >= 8 * kSquare) return std::nullopt;
        const int column = x / kSquare, row = y / kSquare;
        const int file = flipped_ ? 7 - column : column;
        const int rank = flipped_ ? row : 7 - row;
        return static_cast<std::uint8_t>(rank * 8 + file);
    }

    // The zones under a window point: the square's, or none off the board.
    [[nodiscard]] std::vector<std::string> zones_at(float window_x, float window_y) const {
        // While the board is hidden it answers no zones, so a drop made while the page is not
        // shown finds nothing.
        if (!isVisible()) return {};
        const auto square = square_at(mapFrom(window(), QPointF(window_x, window_y).toPoint()));
        if (!square) return {};
        // A square with no entry in the zone map yields an empty list.
        const auto zone = zone_of_square_.find(*square);
        if (zone == zone_of_square_.end()) return {};
        return {zone->second};
    }

    // The inverse of `square_at`. Unflipped, square 0 is column 0, row 7, which is the box (20,
    // 364, 52, 52).
    [[nodiscard]] QRect square_rect(std::uint8_t square) const {
        const int file = square % 8, rank = square / 8;
        const int column = flipped_ ? 7 - file : file;
        const int row = flipped_ ? rank : 7 - rank;
        return {kRankCell + column * kSquare, row * kSquare, kSquare, kSquare};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QFont font = painter.font();
        font.setPixelSize(14);
        painter.setFont(font);
        painter.setPen(QColor(51, 51, 51));
        // One loop draws both coordinate strips, using the index as the row for the rank number
        // and as the column for the file letter.
        for (int row = 0; row < 8; ++row) {
            const int rank = flipped_ ? row : 7 - row;
            painter.drawText(QRect(0, row * kSquare, kRankCell, kSquare), Qt::AlignCenter, QString::number(rank + 1));
            // Flipped, the files run h to a from left to right, matching `square_at`.
            const int file = flipped_ ? 7 - row : row;
            painter.drawText(QRect(kRankCell + row * kSquare, 8 * kSquare, kSquare, kFileRow), Qt::AlignCenter,
                             QString(QChar('a' + file)));
        }
        // The device pixel ratio is passed with each pixmap request so images are made for the
        // screen's density.
        const qreal ratio = devicePixelRatioF();
        for (std::uint8_t square = 0; square < 64; ++square) {
            const QRect box = square_rect(square);
            // A square is light when file + rank is odd. Square 0 (file 0, rank 0) is therefore
            // dark, and square 1 is light.
            painter.fillRect(box, (square % 8 + square / 8) % 2 == 1 ? kLightSquare : kDarkSquare);
            const auto piece = pieces_.find(square);
            // The piece being dragged is left off its square and drawn under the pointer after
            // every square, so it lies on top.
            if (piece == pieces_.end() || (dragging_ && press_square_ == square)) continue;
            const QPixmap& image = pixmaps_.pixmap(
                std::size_t(piece_image_index(piece->second.kind, piece->second.color)), kPieceSize, ratio);
            const int inset = (kSquare - kPieceSize) / 2;
            if (!image.isNull()) painter.drawPixmap(box.topLeft() + QPoint(inset, inset), image);
        }
        if (dragging_ && press_square_) {
            const auto piece = pieces_.find(*press_square_);
            if (piece != pieces_.end()) {
                const QPixmap& image = pixmaps_.pixmap(
                    std::size_t(piece_image_index(piece->second.kind, piece->second.color)), kPieceSize, ratio);
                // Drawn centred on the pointer, shifted back by half of the 48 px piece size.
                if (!image.isNull()) painter.drawPixmap(drag_point_ - QPoint(kPieceSize / 2, kPieceSize / 2), image);
            }
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        press_point_ = event->position().toPoint();
        // A press over the coordinate strips leaves `press_square_` empty, which disables both the
        // drag and the click.
        press_square_ = square_at(press_point_);
        dragging_ = false;
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        // Moves are ignored unless the press landed on an occupied square. Qt sends moves only
        // while a button is held, since mouse tracking is not turned on.
        if (!press_square_ || !pieces_.contains(*press_square_)) return;
        drag_point_ = event->position().toPoint();
        // Once the threshold is crossed the drag stays latched, even if the pointer comes back to
        // the press point.
        if (!dragging_ && dragged(press_point_, drag_point_)) dragging_ = true;
        if (dragging_) update();
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        // A release whose press fell off the board sends nothing.
        if (event->button() != Qt::LeftButton || !press_square_) return;
        const std::uint8_t source = *press_square_;
        const bool was_drag = dragging_;
        // The press state is cleared before anything is sent, so the next paint draws the piece
        // back on its square whatever the page answers.
        press_square_.reset();
        dragging_ = false;
        if (was_drag) {
            update();
            const QPointF at = window_point(this, event->position().toPoint());
            const QRect frame = rect();
            // Carries the source square, the release point in window coordinates and this widget's
            // own size as a rect at the origin.
            send_(setup::BoardPieceReleased{source, float(at.x()), float(at.y()),
                                            SetupRect{0, 0, float(frame.width()), float(frame.height())}});
        } else if (square_at(event->position().toPoint()) == source) {
            send_(setup::ClickSquare{source});
        }
    }

private:
    PiecePixmaps& pixmaps_;
    std::function<void(SetupMessage)> send_;
    std::map<std::uint8_t, SetupPiece> pieces_;
    // Square index to drop-zone identifier, copied from the page. Squares missing from it are not
    // drop targets.
    std::map<std::uint8_t, std::string> zone_of_square_;
    bool flipped_ = false;
    int generation_ = -1;
    // Set only between a left press on a square and its release.
    std::optional<std::uint8_t> press_square_;
    QPoint press_point_, drag_point_;
    bool dragging_ = false;
};

// One palette piece: a press and release in place picks it; a drag ends in
// a release the page resolves against the board's drop zones.
class SetupPaletteCell : public QFrame {
public:
    SetupPaletteCell(std::uint8_t kind, std::uint8_t color, std::function<void(SetupMessage)> send)
        : kind_(kind), color_(color), send_(std::move(send)), image_(new QLabel(this)) {
        // The object name carries kind and colour, so each cell's style rule can target that frame
        // alone.
        setFixedSize(46, 46);
        setObjectName(QStringLiteral("setup_palette_%1_%2").arg(kind).arg(color));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(image_, 0, Qt::AlignCenter);
        // The image label lets mouse events through, so presses and moves reach the cell itself.
        image_->setAttribute(Qt::WA_TransparentForMouseEvents);
        setCursor(Qt::OpenHandCursor);
        // Because `styled_` is still false here, this first call applies the unselected look.
        show_state(false);
    }

    void show_image(const QPixmap& pixmap) {
        // Compares cache keys so an unchanged pixmap is not reset on every render.
        if (pixmap.cacheKey() != image_->pixmap().cacheKey()) image_->setPixmap(pixmap);
    }

    void show_state(bool selected) {
        if (styled_ && selected == selected_) return;
        styled_ = true;
        selected_ = selected;
        const QString look = selected ? QStringLiteral(
                                            "background: rgb(102, 204, 102); "
                                            "border: 2px solid rgb(51, 153, 51); border-radius: 8px;")
                                      : QStringLiteral(
                                            "background: rgb(242, 242, 242); "
                                            "border: 1px solid rgb(204, 204, 204); border-radius: 8px;");
        // The rule is scoped to this frame's object name because `QLabel` is itself a `QFrame`. An
        // unscoped `QFrame` rule would also paint the image label.
        setStyleSheet(QStringLiteral("QFrame#%1 { %2 }").arg(objectName(), look));
    }

    [[nodiscard]] bool selected() const { return selected_; }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        pressed_ = true;
        dragging_ = false;
        press_point_ = event->position().toPoint();
        // The pick is sent on press, so a palette drag has already selected its piece before the
        // release.
        send_(setup::PickPiece{kind_, color_});
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (!pressed_ || dragging_ || !dragged(press_point_, event->position().toPoint())) return;
        dragging_ = true;
        // While dragging, the cursor becomes the piece image, if there is one. The release
        // restores the open hand.
        if (!image_->pixmap().isNull()) setCursor(QCursor(image_->pixmap()));
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !pressed_) return;
        pressed_ = false;
        // A release without a drag sends nothing more; the press already sent the pick.
        if (!dragging_) return;
        dragging_ = false;
        setCursor(Qt::OpenHandCursor);
        const QPointF at = window_point(this, event->position().toPoint());
        send_(setup::PalettePieceReleased{kind_, color_, float(at.x()), float(at.y()),
                                          SetupRect{0, 0, float(width()), float(height())}});
    }

private:
    std::uint8_t kind_, color_;
    std::function<void(SetupMessage)> send_;
    QLabel* image_;
    bool selected_ = false, styled_ = false, pressed_ = false, dragging_ = false;
    QPoint press_point_;
};

SetupPageView::SetupPageView(Runtime& runtime)
    : SetupPageView([&runtime](Message message) { runtime.enqueue(std::move(message)); }) {
    // The finder holds a guarded pointer, so after the board is destroyed it answers an empty list
    // instead of touching freed memory. `board_` is already set here because the delegated
    // constructor ran `build`.
    QPointer<SetupBoardWidget> board(board_);
    runtime.set_setup_drop_zone_finder(
        [board](float x, float y) { return board ? board->zones_at(x, y) : std::vector<std::string>{}; });
}

// `pixmaps_` is created before `build` runs, because the board keeps a reference to it.
SetupPageView::SetupPageView(Sink sink) : sink_(std::move(sink)), pixmaps_(std::make_unique<PiecePixmaps>()) {
    build();
}

SetupPageView::~SetupPageView() {
    // Once placed in a window, the root belongs to its parent. Only a root that never got a parent
    // is deleted here, and the guarded pointer is null if it is already gone.
    if (root_ && !root_->parent()) delete root_.data();
}

QWidget* SetupPageView::widget() { return root_; }

SetupPaletteCell* SetupPageView::palette_cell(std::uint8_t kind, std::uint8_t color) const {
    // Rows run king, queen, rook, bishop, knight, pawn.
    static constexpr int kColumnOfKind[] = {5, 4, 3, 2, 1, 0};
    // Maps kind and colour to the same index `build` used: kind 1, colour 1 is 6 + 4 = 10. A kind
    // of 6 or more, or a colour of 2 or more, gives null.
    return kind < 6 && color < 2 ? palette_[std::size_t(color * 6 + kColumnOfKind[kind])] : nullptr;
}

void SetupPageView::send(SetupMessage message) { sink_(msg::SetupPage{std::move(message)}); }

void SetupPageView::build() {
    // Shared by the board and every palette cell, so all their messages go through `send`.
    const auto sender = [this](SetupMessage message) { send(std::move(message)); };

    root_ = vertical_scroll(new QScrollArea);
    root_->setObjectName(QStringLiteral("setup_page"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("setup_page_background"));
    page->setStyleSheet(QStringLiteral("QWidget#setup_page_background { background: white; }"));
    root_->setWidget(page);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(0);
    auto* title = plain_label(nullptr, QStringLiteral("Classroom Board Setup Editor"), 32);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: black;"));
    column->addWidget(title);
    column->addSpacing(15);

    // The three parts sit side by side where the window is wide enough and
    // wrap below one another where it is not, so nothing is cut off.
    auto* row_widget = new QWidget;
    auto* row = new FlowLayout(row_widget, 30);
    row->setContentsMargins(0, 0, 0, 0);
    column->addWidget(row_widget);
    column->addStretch(1);

    // Explorer box.
    auto* explorer = new QFrame;
    explorer->setObjectName(QStringLiteral("setup_explorer_box"));
    explorer->setStyleSheet(
        QStringLiteral("QFrame#setup_explorer_box { background: rgb(242, 245, 250); "
                       "border: 1px solid rgb(204, 204, 204); border-radius: 8px; }"
                       "QLabel { color: black; }"));
    explorer->setFixedWidth(280);
    auto* explorer_column = new QVBoxLayout(explorer);
    explorer_column->setContentsMargins(10, 10, 10, 10);
    explorer_column->setSpacing(8);
    explorer_column->addWidget(setup_heading("📖 Opening Explorer", 22));
    explorer_column->addWidget(plain_label(nullptr, QStringLiteral("Select Defense/System:"), 14));
    defense_ = new QComboBox;
    defense_->setObjectName(QStringLiteral("setup_defense"));
    defense_->setStyleSheet(QStringLiteral("QComboBox { padding: 8px; }"));
    // Entries are added in `setup_families` order, so a combo index is a family index, which
    // `SelectDefense` sends.
    for (const SetupFamily& family : setup_families()) defense_->addItem(qtext(family.name));
    explorer_column->addWidget(defense_);
    explorer_column->addWidget(plain_label(nullptr, QStringLiteral("Select Variation:"), 14));
    variation_ = new QComboBox;
    variation_->setObjectName(QStringLiteral("setup_variation"));
    variation_->setStyleSheet(QStringLiteral("QComboBox { padding: 8px; }"));
    explorer_column->addWidget(variation_);
    auto* load = setup_button("🚀 Load Setup", 16, 12, filled("rgb(51, 102, 178)", "white", 6));
    load->setObjectName(QStringLiteral("setup_load"));
    explorer_column->addWidget(load);
    notation_title_ = plain_label(nullptr, QStringLiteral("📜 Loaded Notation:"), 14);
    notation_title_->setStyleSheet(QStringLiteral("color: rgb(25, 102, 178);"));
    explorer_column->addWidget(notation_title_);
    notation_box_ = new QFrame;
    notation_box_->setObjectName(QStringLiteral("setup_notation_box"));
    notation_box_->setStyleSheet(
        QStringLiteral("QFrame#setup_notation_box { background: rgb(235, 240, 245); "
                       "border: 1px solid rgb(178, 204, 229); border-radius: 6px; }"));
    auto* notation_layout = new QVBoxLayout(notation_box_);
    notation_layout->setContentsMargins(10, 10, 10, 10);
    notation_ = plain_label(nullptr, {}, 14);
    notation_->setObjectName(QStringLiteral("setup_notation"));
    notation_->setWordWrap(true);
    notation_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notation_layout->addWidget(notation_);
    explorer_column->addWidget(notation_box_);
    auto* answers = new QHBoxLayout;
    answers->setSpacing(15);
    auto* cancel = setup_button("Cancel", 16, 14, filled("rgb(204, 76, 76)", "white", 6));
    cancel->setObjectName(QStringLiteral("setup_cancel"));
    auto* apply = setup_button("✅ Apply", 16, 14, filled("rgb(25, 153, 25)", "white", 6));
    apply->setObjectName(QStringLiteral("setup_apply"));
    answers->addWidget(cancel);
    answers->addWidget(apply);
    explorer_column->addLayout(answers);
    problem_ = plain_label(nullptr, {}, 14);
    problem_->setObjectName(QStringLiteral("setup_problem"));
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: rgb(204, 51, 51);"));
    // Hidden until `render` finds a problem text.
    problem_->setVisible(false);
    explorer_column->addWidget(problem_);
    explorer_column->addStretch(1);
    QWidget* explorer_block = explorer;  // placed once the board's height is known

    // Board block.
    auto* board_box = new QFrame;
    board_box->setObjectName(QStringLiteral("setup_board_box"));
    board_box->setStyleSheet(
        QStringLiteral("QFrame#setup_board_box { background: rgb(235, 235, 235); "
                       "border: 2px solid rgb(178, 178, 178); border-radius: 8px; }"));
    auto* board_layout = new QVBoxLayout(board_box);
    board_layout->setContentsMargins(8, 8, 8, 8);
    board_ = new SetupBoardWidget(*pixmaps_, sender);
    board_layout->addWidget(board_);
    // The box is fixed at its size hint, so its height can size the explorer and tools blocks that
    // flank it.
    board_box->setFixedSize(board_box->sizeHint());
    row->addWidget(top_aligned(explorer_block, board_box->height()));
    row->addWidget(board_box);

    // Tools column.
    auto* tools = new QWidget;
    tools->setObjectName(QStringLiteral("setup_tools"));
    tools->setFixedWidth(340);
    tools->setStyleSheet(QStringLiteral("QLabel { color: black; }"));
    auto* tools_column = new QVBoxLayout(tools);
    tools_column->setContentsMargins(0, 0, 0, 0);
    tools_column->setSpacing(10);
    tools_column->addWidget(setup_heading("🎨 Pieces Palette", 24));
    // Must stay in step with `kColumnOfKind` in `palette_cell` and with the table in `render`.
    static constexpr std::uint8_t kPaletteKinds[] = {5, 4, 3, 2, 1, 0};
    for (std::uint8_t color = 0; color < 2; ++color) {
        auto* pieces = new QHBoxLayout;
        pieces->setSpacing(8);
        for (std::size_t i = 0; i < 6; ++i) {
            auto* cell = new SetupPaletteCell(kPaletteKinds[i], color, sender);
            palette_[color * 6 + i] = cell;
            pieces->addWidget(cell);
        }
        pieces->addStretch(1);
        tools_column->addLayout(pieces);
    }
    eraser_ = new QPushButton(QStringLiteral("🗑 Eraser (Delete Piece)"));
    eraser_->setObjectName(QStringLiteral("setup_eraser"));
    eraser_->setCursor(Qt::PointingHandCursor);
    tools_column->addWidget(eraser_);
    tools_column->addWidget(setup_heading("🎯 Turn to Move", 20));
    auto* sides = new QHBoxLayout;
    sides->setSpacing(10);
    white_ = new QPushButton(QStringLiteral("⚪ White"));
    white_->setObjectName(QStringLiteral("setup_white"));
    black_ = new QPushButton(QStringLiteral("⚫ Black"));
    black_->setObjectName(QStringLiteral("setup_black"));
    sides->addWidget(white_);
    sides->addWidget(black_);
    sides->addStretch(1);
    tools_column->addLayout(sides);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    const QString plain = QStringLiteral(
        "border: 1px solid rgb(204, 204, 204); border-radius: 6px; "
        "background: rgb(242, 242, 242); color: black;");
    auto* flip = setup_button("🔄 Flip", 15, 10, plain);
    flip->setObjectName(QStringLiteral("setup_flip"));
    auto* reset = setup_button("🔄 Reset", 15, 10, plain);
    reset->setObjectName(QStringLiteral("setup_reset"));
    auto* clear = setup_button("❌ Clear", 15, 10, plain);
    clear->setObjectName(QStringLiteral("setup_clear"));
    actions->addWidget(flip);
    actions->addWidget(reset);
    actions->addWidget(clear);
    actions->addStretch(1);
    tools_column->addLayout(actions);
    tools_column->addStretch(1);
    row->addWidget(top_aligned(tools, board_box->height()));

    // `activated` fires only on user choice, and `render` sets indexes with signals blocked, so
    // refreshes never send messages.
    QObject::connect(defense_, &QComboBox::activated,
                     [this](int index) { send(setup::SelectDefense{static_cast<std::uint8_t>(index)}); });
    QObject::connect(variation_, &QComboBox::activated,
                     [this](int index) { send(setup::SelectVariation{variation_->itemText(index).toStdString()}); });
    QObject::connect(load, &QPushButton::clicked, [this] { send(setup::LoadSetup{}); });
    QObject::connect(cancel, &QPushButton::clicked, [this] { send(setup::Cancel{}); });
    QObject::connect(apply, &QPushButton::clicked, [this] { send(setup::Apply{}); });
    // The eraser is a pick whose colour is `kSetupEraser`; `render` treats that colour as erasing.
    QObject::connect(eraser_, &QPushButton::clicked, [this] { send(setup::PickPiece{0, kSetupEraser}); });
    QObject::connect(white_, &QPushButton::clicked, [this] { send(setup::SetSideToMove{0}); });
    QObject::connect(black_, &QPushButton::clicked, [this] { send(setup::SetSideToMove{1}); });
    QObject::connect(flip, &QPushButton::clicked, [this] { send(setup::ToggleFlip{}); });
    QObject::connect(reset, &QPushButton::clicked, [this] { send(setup::Reset{}); });
    QObject::connect(clear, &QPushButton::clicked, [this] { send(setup::Clear{}); });
}

void SetupPageView::render(const App& app) {
    const SetupPage& page = app.setup_page;
    // Images are set before the board compares generations, so new images repaint it in the same
    // render.
    pixmaps_->set_images(app.piece_images);
    board_->show_page(page, pixmaps_->generation());

    const auto families = setup_families();
    // An out-of-range family leaves the defense selection as it was.
    if (page.defense < families.size()) sync_index(defense_, int(page.defense));
    // The variation list is rebuilt only when the family changes, with signals blocked during the
    // rebuild. An out-of-range family leaves only "Any".
    if (variation_family_ != page.defense) {
        const QSignalBlocker block(variation_);
        variation_->clear();
        variation_->addItem(QStringLiteral("Any"));
        if (page.defense < families.size()) {
            for (const std::string_view name : families[page.defense].variations) variation_->addItem(qtext(name));
        }
        variation_family_ = page.defense;
    }
    // `findText` gives -1 for a variation not in the list, which leaves the combo with no
    // selection.
    sync_index(variation_, variation_->findText(QString::fromStdString(page.variation)));

    // The notation title and box are shown only while notation is loaded.
    const bool has_notation = !page.loaded_notation.empty();
    sync_visible(notation_title_, has_notation);
    sync_visible(notation_box_, has_notation);
    sync_text(notation_, QString::fromStdString(page.loaded_notation));

    const QString problem = QString::fromStdString(page.problem);
    sync_text(problem_, problem);
    sync_visible(problem_, !problem.isEmpty());

    const bool erasing = page.selected_color == kSetupEraser;
    // Every cell is reset and then at most one is selected. `show_state` skips cells whose state
    // is unchanged, so only the ones that changed are restyled.
    for (SetupPaletteCell* cell : palette_) cell->show_state(false);
    if (!erasing) {
        if (auto* cell = palette_cell(page.selected_kind, page.selected_color)) cell->show_state(true);
    }
    const qreal ratio = root_->devicePixelRatioF();
    static constexpr std::uint8_t kPaletteKinds[] = {5, 4, 3, 2, 1, 0};
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        const auto color = static_cast<std::uint8_t>(i / 6);
        palette_[i]->show_image(
            pixmaps_->pixmap(std::size_t(piece_image_index(kPaletteKinds[i % 6], color)), kPaletteImage, ratio));
    }

    restyle(eraser_, eraser_style_,
            std::string("QPushButton { background: ") +
                (erasing ? "rgb(229, 76, 76); color: white;" : "rgb(229, 229, 229); color: black;") +
                " border: none; border-radius: 8px; font-size: 15px; padding: 10px; }");
    // Any side value other than 1 counts as white to move.
    const bool white_to_move = page.side_to_move != 1;
    restyle(white_, white_style_,
            white_to_move ? choice_style("rgb(51, 153, 51)", "white") : choice_style("rgb(217, 217, 217)", "black"));
    restyle(black_, black_style_,
            white_to_move ? choice_style("rgb(217, 217, 217)", "black") : choice_style("rgb(51, 51, 51)", "white"));
}

// `board_` is set in `build`, so this is valid for the view's whole life.
std::vector<std::string> SetupPageView::zones_at(float window_x, float window_y) const {
    return board_->zones_at(window_x, window_y);
}

}  // namespace corvane::ui
