#pragma once
// Widget-test fixtures for panes: a shown host window of a given size holding
// the pane, the messages its widgets send kept in `sent_`, and the state
// `app_` the test renders it from.

#include <gtest/gtest.h>

#include <QSize>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

#include "core/app.h"
#include "core/message.h"
#include "support/qt_application.h"
#include "ui/board_widget.h"

namespace corvane::testing {

// A shown host window of a given size for panes the test builds itself, with
// the messages their widgets send kept in `sent_`.
class PaneWindow : public ::testing::Test {
protected:
    explicit PaneWindow(QSize size, App app = App()) : app_(std::move(app)), size_(size) {}

    void SetUp() override {
        qt_application();
        host_ = std::make_unique<QWidget>();
        new QVBoxLayout(host_.get());
        host_->resize(size_);
    }
    void TearDown() override { host_.reset(); }

    // Puts the pane's widget in the host and shows the host.
    void show_in_host(QWidget* pane) {
        host_->layout()->addWidget(pane);
        host_->show();
    }

    // Where the pane sends its messages; by default they are only kept.
    virtual ui::MessageSink sink() {
        return [this](Message message) { sent_.push_back(std::move(message)); };
    }

    // The widget of that type and name below the host; a test failure when there is none.
    template <typename T>
    T* child(const QString& name) const {
        T* found = host_->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    App app_;
    std::unique_ptr<QWidget> host_;
    std::vector<Message> sent_;

private:
    QSize size_;
};

// The same host holding one pane of type `Pane`, built with the sink.
template <typename Pane>
class PaneHost : public PaneWindow {
protected:
    explicit PaneHost(QSize size, App app = App()) : PaneWindow(size, std::move(app)) {}

    void SetUp() override {
        PaneWindow::SetUp();
        pane_ = std::make_unique<Pane>(sink());
        show_in_host(pane_->widget());
    }
    void TearDown() override {
        PaneWindow::TearDown();
        pane_.reset();  // its widgets went with the host
    }

    std::unique_ptr<Pane> pane_;
};

}  // namespace corvane::testing
