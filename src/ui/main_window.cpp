#include "ui/main_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QResizeEvent>

#include "ui/floating_toolbar.h"
#include "ui/main_layout_view.h"
#include "ui/runtime.h"
#include "ui/screen_views.h"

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

}  // namespace

MainWindow::MainWindow(Runtime& runtime)
    : runtime_(runtime),
      screens_(std::make_unique<ScreenViews>(this, runtime)),
      toolbar_(new FloatingToolbar(
          this, [&runtime](ToolbarMessage message) { runtime.enqueue(msg::FloatingToolbar{std::move(message)}); })) {
    setWindowTitle(QStringLiteral("Corvane v") + QString::fromLatin1(corvane_version));
    setFocusPolicy(Qt::StrongFocus);
    screens_->set_main_layout(std::make_unique<MainLayoutView>(runtime));
    toolbar_->raise();
}

MainWindow::~MainWindow() = default;

void MainWindow::render(const App& app) {
    screens_->render(app);
    toolbar_->render(app);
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
    runtime_.enqueue(msg::EventOccurred{event::Resized{float(event->size().width()), float(event->size().height())}});
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Reached only when no focused widget took the key.
    runtime_.enqueue(msg::EventOccurred{event::KeyPressed{named_key(event->key()), event->text().toStdString()}});
    QWidget::keyPressEvent(event);
}

}  // namespace corvane::ui
