#include "ui/main_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/message.h"
#include "games/report_message.h"
#include "openings/setup_message.h"
#include "settings/translations.h"
#include "ui/floating_toolbar.h"
#include "ui/main_layout_view.h"
#include "ui/notice_line.h"
#include "ui/runtime.h"
#include "ui/screen_views.h"
#include "ui/wheel_guard.h"
#include "views/screen.h"

namespace corvane::ui {

namespace {

NamedKey named_key(int key) {
    switch (key) {
    case Qt::Key_Left: return NamedKey::ArrowLeft;
    case Qt::Key_Right: return NamedKey::ArrowRight;
    case Qt::Key_Up: return NamedKey::ArrowUp;
    case Qt::Key_Down: return NamedKey::ArrowDown;
    case Qt::Key_Escape: return NamedKey::Escape;
    case Qt::Key_Return:
    case Qt::Key_Enter: return NamedKey::Enter;
    default: return NamedKey::Other;
    }
}

// Yellow for a failure, green for a finished save, the window's own
// background while the line is empty.
QString notice_style(int style) {
    switch (style) {
    case 1: return QStringLiteral("QWidget#notice_bar { background: #fff3cd; } QLabel#notice { color: #5c4400; }");
    case 2: return QStringLiteral("QWidget#notice_bar { background: #d1e7dd; } QLabel#notice { color: #0f5132; }");
    default: return {};
    }
}

// The board only leaves the side panel out of the main layout; every other
// screen needs the full minimum.
bool board_only(const App& app, Screen screen) {
    return screen == Screen::MainLayout && (app.view.panel_collapsed || !app.view.panel_shown);
}

}  // namespace

QSize minimum_window_size(bool board_only) {
    // With the panel: room for 40-pixel squares beside a 400-pixel panel;
    // under a docked toolbar of three rows and above the notice line, the
    // two lines of mode choices and two status lines leave the board
    // 36-pixel squares. Without it:
    // narrow enough for the collapsed panel's window (its height less 95) at
    // the minimum height.
    return board_only ? QSize(480, 600) : QSize(800, 600);
}

QSize fitted_window_size(float width, float height, QSize available, QSize minimum, QSize fallback) {
    const auto fit = [](float wanted, int fallback_value, int low, int high) {
        const double value = std::isfinite(wanted) ? std::floor(double(wanted)) : double(fallback_value);
        const int top = std::max(1, high);
        // A screen smaller than the minimum (a large scale factor) wins: the
        // window never reaches past it.
        return int(std::clamp(value, double(std::min(low, top)), double(top)));
    };
    return {fit(width, fallback.width(), minimum.width(), available.width()),
            fit(height, fallback.height(), minimum.height(), available.height())};
}

MainWindow::MainWindow(Runtime& runtime)
    : runtime_(runtime),
      column_(new QVBoxLayout(this)),
      notice_bar_(new QWidget(this)),
      notice_(new NoticeLine(notice_bar_)),
      notice_close_(new QToolButton(notice_bar_)),
      screens_host_(new QWidget(this)),
      screens_(std::make_unique<ScreenViews>(screens_host_, runtime)),
      toolbar_(new FloatingToolbar(this, [&runtime](Message message) { runtime.enqueue(std::move(message)); })) {
    WheelGuard::install();
    setWindowTitle(QStringLiteral("Corvane v") + QString::fromLatin1(corvane_version));
    setFocusPolicy(Qt::StrongFocus);
    set_minimum(false);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    notice_bar_->setObjectName(QStringLiteral("notice_bar"));
    notice_bar_->setAttribute(Qt::WA_StyledBackground);
    notice_->setObjectName(QStringLiteral("notice"));
    notice_close_->setObjectName(QStringLiteral("notice_close"));
    notice_close_->setText(QString::fromUtf8("✕"));
    notice_close_->setAutoRaise(true);
    notice_close_->setCursor(Qt::PointingHandCursor);
    // The button keeps its room while hidden: the text fits the same width
    // with or without a notice.
    QSizePolicy keep_room = notice_close_->sizePolicy();
    keep_room.setRetainSizeWhenHidden(true);
    notice_close_->setSizePolicy(keep_room);
    notice_close_->hide();
    auto* notice_row = new QHBoxLayout(notice_bar_);
    notice_row->setContentsMargins(8, 1, 4, 1);
    notice_row->addWidget(notice_, 1);
    notice_row->addWidget(notice_close_, 0, Qt::AlignVCenter);
    // The notice's line or the button, whichever is taller, in any font and
    // at any scale; more lines when the user opens a long notice.
    const auto fit_notice_bar = [this] {
        notice_bar_->setFixedHeight(std::max(notice_->lines_height() + 6, notice_close_->sizeHint().height()) + 2);
    };
    fit_notice_bar();
    notice_->on_lines_changed(fit_notice_bar);
    QObject::connect(notice_close_, &QToolButton::clicked, this, [&runtime] { runtime.enqueue(msg::DismissNotice{}); });
    column_->addWidget(toolbar_);
    column_->addWidget(screens_host_, 1);
    column_->addWidget(notice_bar_);
    screens_->set_main_layout_factory([&runtime] { return std::make_unique<MainLayoutView>(runtime); });
    toolbar_->raise();
}

MainWindow::~MainWindow() = default;

void MainWindow::render(const App& app) {
    // Docked, the strip takes its room from the column; floating, it lies
    // above the screens, placed by itself. The toolbar comes first, so the
    // screens are drawn for the room it leaves them.
    const bool docked = app.toolbar.collapsed;
    const bool in_column = column_->indexOf(toolbar_) >= 0;
    if (docked && !in_column) column_->insertWidget(0, toolbar_);
    if (!docked && in_column) column_->removeWidget(toolbar_);
    toolbar_->render(app);
    const QString notice = QString::fromStdString(app.notice.text);
    notice_->set_notice(notice);
    const int style = notice.isEmpty() ? 0 : app.notice.failure ? 1 : 2;
    if (notice_style_ != style) {
        notice_style_ = style;
        notice_bar_->setStyleSheet(notice_style(style));
    }
    const QString dismiss =
        QString::fromStdString(corvane::tr(app.locale.translations, app.locale.language, "dismiss_notice"));
    if (notice_close_->toolTip() != dismiss) {
        notice_close_->setToolTip(dismiss);
        notice_close_->setAccessibleName(dismiss);
    }
    if (notice_close_->isHidden() != notice.isEmpty()) notice_close_->setVisible(!notice.isEmpty());
    column_->activate();
    screens_->render(app);
    set_minimum(board_only(app, screens_->shown()));
}

void MainWindow::apply_minimum_size(const App& app) { set_minimum(board_only(app, choose_screen(app))); }

QSize MainWindow::available_size() const {
    const QScreen* shown_on = screen();
    return shown_on ? shown_on->availableGeometry().size() : minimum_window_size(false);
}

void MainWindow::set_minimum(bool board_only) {
    const QSize minimum = minimum_window_size(board_only).boundedTo(available_size());
    if (minimumSize() != minimum) setMinimumSize(minimum);
}

void MainWindow::resize_fitted(float width, float height) {
    const QSize available = available_size();
    const QSize fitted = fitted_window_size(width, height, available, minimumSize());
    // Cut down by the screen: that size is the screen's, not the user's, and
    // is not reported (so not saved) unless the user resizes.
    const bool cut = (std::isfinite(width) && width > float(available.width())) ||
                     (std::isfinite(height) && height > float(available.height()));
    screen_forced_size_ = cut ? fitted : QSize();
    resize(fitted);
}

void MainWindow::close_for_real() {
    closing_ = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    event->ignore();
    runtime_.enqueue(msg::EventOccurred{event::CloseRequested{}});
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->size() == screen_forced_size_) return;
    screen_forced_size_ = QSize();
    runtime_.enqueue(msg::EventOccurred{event::Resized{float(event->size().width()), float(event->size().height())}});
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Reached only when no focused widget took the key. Escape closes the
    // page on show, as its Cancel or Close button does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (screens_->shown() == Screen::SetupPage) {
            runtime_.enqueue(msg::SetupPage{setup::Cancel{}});
            return;
        }
        if (screens_->shown() == Screen::PlayerReport) {
            runtime_.enqueue(msg::Report{report::Close{}});
            return;
        }
    }
    runtime_.enqueue(msg::EventOccurred{event::KeyPressed{named_key(event->key()), event->text().toStdString()}});
    QWidget::keyPressEvent(event);
}

}  // namespace corvane::ui
