#include "ui/notice_line.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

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

QString NoticeLine::shown_text() const {
    QString line = text();
    line.replace(QLatin1Char('\n'), QStringLiteral(" · "));
    return fontMetrics().elidedText(line, Qt::ElideMiddle, std::max(0, contentsRect().width()));
}

void NoticeLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shown_text(),
                          foregroundRole());
}

}  // namespace corvane::ui
