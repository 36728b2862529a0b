// The opening-trainer pane offscreen: what it shows for a state and the
// messages its widgets send.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "core/app.h"
#include "support/qt_application.h"
#include "ui/trainer_pane.h"

namespace corvane {
namespace {

class TrainerPaneWidget : public ::testing::Test {
protected:
    void SetUp() override {
        testing::qt_application();
        host_ = std::make_unique<QWidget>();
        new QVBoxLayout(host_.get());
        host_->resize(400, 600);
        pane_ = std::make_unique<ui::TrainerPane>([this](Message message) { sent_.push_back(std::move(message)); });
        host_->layout()->addWidget(pane_->widget());
        host_->show();
        app_.board_mode = BoardMode::OpeningTrainer;
    }
    void TearDown() override { host_.reset(); }

    template <typename T>
    T* child(const QString& name) const {
        T* found = host_->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    App app_;
    std::unique_ptr<QWidget> host_;
    std::unique_ptr<ui::TrainerPane> pane_;
    std::vector<Message> sent_;
};

TEST_F(TrainerPaneWidget, RowsPlayTheirMoveAndFollowTheCandidates) {
    app_.book_candidates = {{"e2e4", 30}, {"d2d4", 10}};
    pane_->render(app_);
    auto* second = child<QPushButton>("trainer_candidate_2");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(child<QLabel>("trainer_end_of_theory")->isVisible());
    EXPECT_EQ(child<QLabel>("trainer_total")->text(), QStringLiteral("Total variations loaded: 2"));
    second->click();
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_.back(), Message(msg::PlayTrainerMove{"d2d4"}));

    // One candidate left: the second row goes, the first sends the new move.
    app_.book_candidates = {{"g1f3", 1}};
    pane_->render(app_);
    EXPECT_FALSE(second->isVisible());
    child<QPushButton>("trainer_candidate_1")->click();
    EXPECT_EQ(sent_.back(), Message(msg::PlayTrainerMove{"g1f3"}));

    app_.book_candidates.clear();
    app_.display_moves = {"e4", "c5"};
    pane_->render(app_);
    EXPECT_TRUE(child<QLabel>("trainer_end_of_theory")->isVisible());
    EXPECT_EQ(child<QLabel>("trainer_moves")->text(), QStringLiteral("1. e4 c5 "));
}

TEST_F(TrainerPaneWidget, TheBookListShowsTheChoiceAndSendsIt) {
    app_.book_files = {"gm2600 (1.50 MB)", "komodo (3.00 MB)"};
    app_.selected_book = "komodo (3.00 MB)";
    pane_->render(app_);
    auto* books = child<QComboBox>("trainer_books");
    ASSERT_NE(books, nullptr);
    EXPECT_EQ(books->count(), 2);
    EXPECT_EQ(books->currentIndex(), 1);
    EXPECT_TRUE(sent_.empty()) << "rendering sends nothing";

    books->setCurrentIndex(0);  // as the user's pick does, before it reports
    emit books->activated(0);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_.back(), Message(msg::SelectBook{"gm2600 (1.50 MB)"}));
    // Until the state says otherwise the list shows the state's choice.
    pane_->render(app_);
    EXPECT_EQ(books->currentIndex(), 1);

    child<QPushButton>("trainer_load_book")->click();
    EXPECT_EQ(sent_.back(), Message(msg::LoadBookDialog{}));
}

}  // namespace
}  // namespace corvane
