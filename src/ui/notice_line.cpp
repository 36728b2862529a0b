#include "ui/notice_line.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <climits>
#include <vector>

namespace corvane::ui {

namespace {

struct Piece {
    QString text;
    bool path = false;
};

// Where a path ends: at the end of the line, a reason in brackets (" ("), the
// next notice (" · "), the next clause ("; ") or the bracket that closes a
// reason around it.
qsizetype path_end(const QString& line, qsizetype at) {
    qsizetype end = line.size();
    for (const QString& after : {QStringLiteral(" ("), QStringLiteral(" · "), QStringLiteral("; ")})
        if (const qsizetype found = line.indexOf(after, at); found >= 0) end = std::min(end, found);
    if (at > 0 && line[at - 1] == QLatin1Char('(')) {
        const qsizetype close = line.indexOf(QLatin1Char(')'), at);
        if (close >= 0) end = std::min(end, close);
    }
    return end;
}

// The line cut into its paths (from a `/` that starts a word or a bracket)
// and the words between them.
std::vector<Piece> pieces_of(const QString& line) {
    std::vector<Piece> pieces;
    qsizetype done = 0;
    for (qsizetype at = line.indexOf(QLatin1Char('/')); at >= 0; at = line.indexOf(QLatin1Char('/'), at + 1)) {
        if (at > 0 && line[at - 1] != QLatin1Char(' ') && line[at - 1] != QLatin1Char('(')) continue;
        const qsizetype end = path_end(line, at);
        if (at > done) pieces.push_back({line.mid(done, at - done), false});
        pieces.push_back({line.mid(at, end - at), true});
        done = end;
        at = end - 1;
    }
    if (done < line.size()) pieces.push_back({line.mid(done), false});
    return pieces;
}

// `path` within `width` pixels: the file name whole after a shortened folder
// while it fits, else the end of the file name.
QString shortened_path(const QFontMetrics& metrics, const QString& path, int width) {
    const QString ellipsis(QChar(0x2026));
    width = std::max(width, metrics.horizontalAdvance(ellipsis));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash);
    const int name_width = metrics.horizontalAdvance(name);
    if (slash > 0 && name_width + metrics.horizontalAdvance(ellipsis) <= width) {
        const QString folder = metrics.elidedText(path.left(slash), Qt::ElideMiddle, width - name_width);
        return (folder.isEmpty() ? ellipsis : folder) + name;
    }
    const QString end = metrics.elidedText(path, Qt::ElideLeft, width);
    return end.isEmpty() ? ellipsis : end;
}

QString joined(const std::vector<Piece>& pieces) {
    QString line;
    for (const Piece& piece : pieces) line += piece.text;
    return line;
}

constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

int wrapped_height(const QFontMetrics& metrics, const QString& text, int width) {
    return metrics.boundingRect(QRect(0, 0, width, INT_MAX / 2), kFlags, text).height();
}

// `line` with each path wider than `cap` shortened to it.
QString with_paths_capped(const QFontMetrics& metrics, const QString& line, int cap) {
    std::vector<Piece> pieces = pieces_of(line);
    for (Piece& piece : pieces)
        if (piece.path && metrics.horizontalAdvance(piece.text) > cap)
            piece.text = shortened_path(metrics, piece.text, cap);
    return joined(pieces);
}

// `line` on one line of `width`, its paths cut to the widest size at which
// the whole line fits, down to an ellipsis if need be; empty when its words
// alone are too wide.
QString fitted_line(const QFontMetrics& metrics, const QString& line, int width) {
    if (metrics.horizontalAdvance(line) <= width) return line;
    const auto fits = [&](int cap) { return metrics.horizontalAdvance(with_paths_capped(metrics, line, cap)) <= width; };
    if (!fits(0)) return {};
    int low = 0;  // the widest cap known to fit
    int high = width;
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        (fits(mid) ? low : high) = mid;
    }
    return with_paths_capped(metrics, line, low);
}

const QString kOpen = QStringLiteral(" ▾");
const QString kClose = QStringLiteral(" ▴");

QString one_line(const QString& notice) {
    QString line = notice;
    line.replace(QLatin1Char('\n'), QStringLiteral(" · "));
    return line;
}

}  // namespace

NoticeLine::NoticeLine(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);  // paths and system reasons are outside text
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    shown_height_ = fontMetrics().height();
}

void NoticeLine::set_notice(const QString& notice) {
    if (notice == text()) return;
    setText(notice);
    setToolTip(notice);
    opened_ = false;
    update_state();
}

void NoticeLine::set_opened(bool opened) {
    if (opened == opened_) return;
    opened_ = opened;
    update_state();
}

QString NoticeLine::shown_text() const {
    const QFontMetrics metrics = fontMetrics();
    const int width = std::max(1, contentsRect().width());
    const QString line = one_line(text());
    // Open, a path is shortened only where it is wider than a line.
    if (opened_) return with_paths_capped(metrics, line, std::max(1, width - metrics.horizontalAdvance(kClose))) + kClose;
    const QString fitted = fitted_line(metrics, line, width);
    if (!fitted.isEmpty() || line.isEmpty()) return fitted;
    // Too many words for the line: its start, which says what the notice is
    // about, and the sign that a click shows the rest.
    const int room = width - metrics.horizontalAdvance(kOpen);
    return metrics.elidedText(with_paths_capped(metrics, line, 0), Qt::ElideRight, room) + kOpen;
}

int NoticeLine::lines_height() const { return shown_height_; }

QSize NoticeLine::sizeHint() const {
    const QMargins margins = contentsMargins();
    return {QLabel::sizeHint().width(), shown_height_ + margins.top() + margins.bottom() + 2 * margin()};
}

QSize NoticeLine::minimumSizeHint() const { return {0, sizeHint().height()}; }

void NoticeLine::update_state() {
    const QFontMetrics metrics = fontMetrics();
    const int width = std::max(1, contentsRect().width());
    const QString line = one_line(text());
    cut_ = !line.isEmpty() && fitted_line(metrics, line, width).isEmpty();
    if (!cut_) opened_ = false;
    if (cut_)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    const int height = opened_ ? wrapped_height(metrics, shown_text(), width) : metrics.height();
    update();
    if (height == shown_height_) return;
    shown_height_ = height;
    updateGeometry();
    if (lines_changed_) lines_changed_();
}

void NoticeLine::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (cut_) set_opened(!opened_);
}

void NoticeLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    update_state();
}

void NoticeLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect room = contentsRect();
    // Open, the lines start at the top; one line sits in the middle.
    const int flags = opened_ ? (kFlags & ~Qt::AlignVCenter) | Qt::AlignTop : kFlags;
    style()->drawItemText(&painter, room, flags, palette(), isEnabled(), shown_text(), foregroundRole());
}

}  // namespace corvane::ui
