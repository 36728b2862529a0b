/*
 * Applies the shared vertical-only scroll settings to an existing area and returns the same
 * pointer, so a call can wrap a constructor.
 */
#include "ui/vertical_scroll.h"

#include <QFrame>
#include <QScrollArea>

namespace corvane::ui {

QScrollArea* vertical_scroll(QScrollArea* scroll) {
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

}  // namespace corvane::ui
