#include "ui/notice_line.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace corvane::ui {

NoticeLine::NoticeLine(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);  // paths and system reasons are outside text
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void NoticeLine::set_notice(const QString& notice) {
    if (notice == text()) return;
    setText(notice);
    setToolTip(notice);
}

namespace {

// The longest path in the line: from a `/` that starts a word to the end of
// the line, a reason in brackets (" (") or the next notice (" · ").
std::pair<qsizetype, qsizetype> longest_path(const QString& line) {
    std::pair<qsizetype, qsizetype> longest{-1, 0};
    for (qsizetype at = line.indexOf(QLatin1Char('/')); at >= 0; at = line.indexOf(QLatin1Char('/'), at + 1)) {
        if (at > 0 && line[at - 1] != QLatin1Char(' ')) continue;
        qsizetype end = line.size();
        for (const QString& after : {QStringLiteral(" ("), QStringLiteral(" · ")})
            if (const qsizetype found = line.indexOf(after, at); found >= 0) end = std::min(end, found);
        if (end - at > longest.second) longest = {at, end - at};
        at = end - 1;
    }
    return longest;
}

}  // namespace

QString NoticeLine::shown_text() const {
    QString line = text();
    line.replace(QLatin1Char('\n'), QStringLiteral(" · "));
    const QFontMetrics metrics = fontMetrics();
    const int width = std::max(0, contentsRect().width());
    if (metrics.horizontalAdvance(line) <= width) return line;
    // A path is shortened first: the words around it (a count, a reason) stay whole.
    if (const auto [at, length] = longest_path(line); at >= 0) {
        const QString before = line.left(at);
        const QString after = line.mid(at + length);
        const int room = width - metrics.horizontalAdvance(before) - metrics.horizontalAdvance(after);
        // Enough of the path to tell where it leads, else the whole line is shortened.
        if (room >= metrics.horizontalAdvance(QStringLiteral("/…/megadatabase")))
            return before + metrics.elidedText(line.mid(at, length), Qt::ElideMiddle, room) + after;
    }
    return metrics.elidedText(line, Qt::ElideMiddle, width);
}

void NoticeLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shown_text(),
                          foregroundRole());
}

}  // namespace corvane::ui
