// The reference-database pane offscreen: what it shows for a state and the
// messages its rows and toggle send.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <memory>
#include <vector>

#include "core/app.h"
#include "core/message.h"
#include "support/fake_environment.h"
#include "support/pane_host.h"
#include "support/qt_application.h"
#include "ui/reference_db_pane.h"

namespace corvane {
namespace {

class ReferenceDbPaneWidget : public testing::PaneHost<ui::ReferenceDbPane> {
protected:
    ReferenceDbPaneWidget() : PaneHost(QSize(500, 560)) {}
    // A fake environment whose clock reads noon local time on 15 June 2026 (tm_mon counts from 0)
    // is installed before PaneHost::SetUp runs; the explorer toggle's expected text carries that
    // year.
    void SetUp() override {
        auto environment = std::make_shared<testing::FakeEnvironment>();
        std::tm local{};
        local.tm_year = 2026 - 1900;
        local.tm_mon = 5;
        local.tm_mday = 15;
        local.tm_hour = 12;
        // -1 lets mktime decide whether daylight saving time applies on that date.
        local.tm_isdst = -1;
        environment->clock = std::chrono::system_clock::from_time_t(std::mktime(&local));
        app_.environment = environment;
        PaneHost::SetUp();
    }
    // Collects the texts of every label under the widget, in the order findChildren returns them.
    std::vector<QString> texts_of(QWidget* widget) const {
        std::vector<QString> texts;
        for (QLabel* label : widget->findChildren<QLabel*>()) texts.push_back(label->text());
        return texts;
    }
};

TEST_F(ReferenceDbPaneWidget, MoveRowsPlayTheirMove) {
    // Each row is a move, a game count, and a W/D/L string that the pane shows as three separate
    // labels.
    app_.reference.reference_move_rows = {{"e4", 12, "W:50% D:25% L:25%"}, {"d4", 7, "W:33% D:0% L:67%"}};
    host_->resize(520, 560);
    pane_->render(app_);
    EXPECT_TRUE(child<QLabel>("no_move_rows")->isHidden());

    QPushButton* second = child<QPushButton>("reference_move_1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(texts_of(second), (std::vector<QString>{"d4", "7", "W:33%", "D:0%", "L:67%"}));
    // Wait until the layout settles: the loss bar of 67% of 240 px rounds 160.8 up to 161.
    ASSERT_TRUE(testing::wait_until([&] { return second->findChildren<QLabel*>()[4]->width() == 161; }));
    const auto labels = second->findChildren<QLabel*>();
    EXPECT_EQ(labels[2]->width(), 79);  // 240 x 33 %
    // The empty draw share keeps room for its text.
    EXPECT_GE(labels[3]->width(), 22);
    EXPECT_GE(labels[3]->width(), labels[3]->fontMetrics().horizontalAdvance(labels[3]->text()));
    const auto first = child<QPushButton>("reference_move_0")->findChildren<QLabel*>();
    // The first row's 50/25/25 split gives 120, 60 and 60 pixels of the 240.
    EXPECT_EQ(first[2]->width(), 120);
    EXPECT_EQ(first[3]->width(), 60);
    EXPECT_EQ(first[4]->width(), 60);
    second->click();
    ASSERT_EQ(sent_.size(), 1u);
    // The click sends PlayUciMove carrying the row's move text, "d4".
    EXPECT_EQ(sent_.back(), Message(msg::PlayUciMove{"d4"}));

    // A new position brings its own rows; none brings the empty text back.
    app_.reference.reference_move_rows = {{"c5", 3, "W:0% D:0% L:100%"}};
    pane_->render(app_);
    // The old second row must go once the single new row is rendered.
    ASSERT_TRUE(testing::wait_until([&] { return host_->findChildren<QPushButton*>("reference_move_1").empty(); }));
    EXPECT_EQ(texts_of(child<QPushButton>("reference_move_0")).front(), QStringLiteral("c5"));
    app_.reference.reference_move_rows.clear();
    pane_->render(app_);
    EXPECT_FALSE(child<QLabel>("no_move_rows")->isHidden());
}

TEST_F(ReferenceDbPaneWidget, GameLinesOpenLibraryOrTopGames) {
    pane_->render(app_);
    // With no game lines, the empty text is shown.
    EXPECT_FALSE(child<QLabel>("no_game_lines")->isHidden());

    // Each line carries its text, where the game comes from, and its index there.
    app_.reference.reference_game_lines = {{"Anna vs Ben (1-0) [2023]", GameSource::Library, 4},
                                           {"Carlsen vs Anand (1/2-1/2) [2014]", GameSource::ExplorerTopGame, 2}};
    pane_->render(app_);
    EXPECT_TRUE(child<QLabel>("no_game_lines")->isHidden());
    const auto first = texts_of(child<QPushButton>("reference_game_0"));
    // The library line is shown with a trophy label before its text.
    EXPECT_EQ(first, (std::vector<QString>{QString::fromUtf8("🏆"), "Anna vs Ben (1-0) [2023]"}));
    child<QPushButton>("reference_game_0")->click();
    child<QPushButton>("reference_game_1")->click();
    // Each click sends SelectGame with that line's source and index.
    EXPECT_EQ(sent_, (std::vector<Message>{msg::SelectGame{GameSource::Library, 4},
                                           msg::SelectGame{GameSource::ExplorerTopGame, 2}}));
}

TEST_F(ReferenceDbPaneWidget, HeaderShowsOpeningAndExplorerToggle) {
    app_.openings.opening_name_text = "Starting Position";
    app_.explorer.explorer_shown = true;
    pane_->render(app_);
    // "Starting Position" hides the opening label.
    EXPECT_TRUE(child<QLabel>("reference_opening")->isHidden());
    QPushButton* toggle = child<QPushButton>("explorer_toggle");
    // While the explorer is shown, the toggle's text has a globe prefix.
    EXPECT_EQ(toggle->text(), QString::fromUtf8("🌐 Mega Database 2026"));
    toggle->click();

    app_.openings.opening_name_text = "Sicilian Defense";
    app_.explorer.explorer_shown = false;
    pane_->render(app_);
    EXPECT_FALSE(child<QLabel>("reference_opening")->isHidden());
    // A named opening is shown with a book prefix.
    EXPECT_EQ(child<QLabel>("reference_opening")->text(), QString::fromUtf8("📖 Sicilian Defense"));
    EXPECT_EQ(toggle->text(), QStringLiteral("Mega Database 2026"));
    toggle->click();
    // The toggle sends ToggleExplorer whether the explorer is shown or hidden.
    EXPECT_EQ(sent_, (std::vector<Message>{msg::ToggleExplorer{}, msg::ToggleExplorer{}}));
}

}  // namespace
}  // namespace corvane
