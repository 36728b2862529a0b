/*
 * Draws one player's bar as a single row: an indent, an icon label, a name label, a
 * CapturedPiecesWidget and a trailing stretch. PlayerBarWidget::render sets the indent to follow
 * the evaluation bar, always passes the captured pieces on, and only then returns early when the
 * bar equals the one last shown. CapturedPiecesWidget keeps its own copy of colour, pieces and
 * advantage text, and compares the new values and the pixmap generation against it before
 * repainting. Its fixed size comes from the piece count and the text width, and paintEvent steps
 * by the same sizes so the text lands in the room sizeHint left.
 */
#include "ui/player_bar_widget.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "board/notation.h"
#include "ui/labels.h"
#include "ui/piece_pixmaps.h"

namespace corvane::ui {

namespace {

// Side of each captured-piece image in pixels; sizeHint and paintEvent both step by this plus
// kCapturedSpacing, so the two must stay in step.
constexpr int kCapturedSize = 16;
constexpr int kCapturedSpacing = 2;

}  // namespace

CapturedPiecesWidget::CapturedPiecesWidget(PiecePixmaps& pixmaps, QWidget* parent)
    : QWidget(parent), pixmaps_(pixmaps) {
    // Copies the widget's own font so the advantage text differs only in pixel size, and sizeHint
    // measures with the same font paintEvent draws with.
    advantage_font_ = font();
    advantage_font_.setPixelSize(13);
    // With a fixed policy the layout uses sizeHint exactly, which is why render calls
    // updateGeometry whenever the hinted width can change.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CapturedPiecesWidget::render(chess::Color color, const std::vector<chess::PieceKind>& pieces, int lead) {
    const QString advantage = QString::fromStdString(advantage_text(lead));
    // A pixmap generation different from the last render forces a repaint even when colour, pieces
    // and text are unchanged.
    const bool new_images = pixmaps_.generation() != images_generation_;
    images_generation_ = pixmaps_.generation();
    if (!new_images && color == color_ && pieces == pieces_ && advantage == advantage_) return;
    // The width depends only on the piece count and the advantage text, so a new colour or
    // different pieces of the same count only repaint.
    const bool resized = pieces.size() != pieces_.size() || advantage != advantage_;
    color_ = color;
    pieces_ = pieces;
    advantage_ = advantage;
    if (resized) updateGeometry();
    update();
}

QSize CapturedPiecesWidget::sizeHint() const {
    const int count = int(pieces_.size());
    // Example: 3 pieces give 3*16 + 2*2 = 52 px; with no pieces std::max keeps the spacing term at
    // 0 instead of -2.
    int width = count * kCapturedSize + std::max(0, count - 1) * kCapturedSpacing;
    if (!advantage_.isEmpty())
        width += (count > 0 ? kCapturedSpacing : 0) + QFontMetrics(advantage_font_).horizontalAdvance(advantage_);
    return {width, kCapturedSize};
}

void CapturedPiecesWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    int x = 0;
    // Centres the images vertically when the row makes the widget taller than one image.
    const int top = (height() - kCapturedSize) / 2;
    for (const chess::PieceKind kind : pieces_) {
        const QPixmap& image = pixmaps_.pixmap(piece_image(kind, color_), kCapturedSize, devicePixelRatioF());
        // A null pixmap is skipped, but x still advances, so every piece keeps its slot.
        if (!image.isNull()) painter.drawPixmap(x, top, image);
        x += kCapturedSize + kCapturedSpacing;
    }
    // Here x is past the last image plus one spacing, the same gap sizeHint adds before the text.
    if (advantage_.isEmpty()) return;
    painter.setFont(advantage_font_);
    painter.setPen(QColor::fromRgbF(0.4f, 0.4f, 0.4f));
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, advantage_);
}

PlayerBarWidget::PlayerBarWidget(PiecePixmaps& pixmaps, QWidget* parent)
    : QWidget(parent), row_(new QHBoxLayout(this)) {
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(8);
    indent_ = new QWidget(this);
    indent_->setFixedSize(0, 1);
    icon_ = plain_label(this, {}, 18);
    name_ = plain_label(this, {}, 15);
    captured_ = new CapturedPiecesWidget(pixmaps, this);
    row_->addWidget(indent_);
    row_->addWidget(icon_);
    row_->addWidget(name_);
    row_->addWidget(captured_);
    row_->addStretch(1);
}

void PlayerBarWidget::render(const PlayerBar& bar, bool eval_bar_shown) {
    if (first_ || eval_bar_shown != indented_) {
        // The bar lines up with the board, which moves right by the evaluation bar.
        indented_ = eval_bar_shown;
        // The indent's own spacing to the icon adds the rest: with spacing 8 the indent is 12 px
        // wide, and 12 + 8 gives the 20 px shift. While hidden, the layout skips both the indent
        // and its spacing.
        indent_->setFixedWidth(eval_bar_shown ? 20 - row_->spacing() : 0);
        indent_->setVisible(eval_bar_shown);
    }
    // Runs before the equality check, so a new pixmap generation reaches the captured pieces even
    // when the bar itself is unchanged.
    captured_->render(bar.captured_color, bar.captured, bar.lead);
    // The first call always falls through, so the labels are set even when the bar equals the
    // default shown_.
    if (!first_ && bar == shown_) return;
    first_ = false;
    // The text is also written whenever the label is empty, so an icon equal to shown_'s still
    // reaches a label that has no text yet; the name below follows the same rule.
    if (bar.icon != shown_.icon || icon_->text().isEmpty()) icon_->setText(QString::fromStdString(bar.icon));
    if (bar.name != shown_.name || name_->text().isEmpty()) name_->setText(QString::fromStdString(bar.name));
    shown_ = bar;
}

QString PlayerBarWidget::name_text() const { return name_->text(); }
QString PlayerBarWidget::icon_text() const { return icon_->text(); }

}  // namespace corvane::ui
