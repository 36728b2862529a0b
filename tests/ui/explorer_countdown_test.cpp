#include <gtest/gtest.h>
#include "support/board_app.h"

#include <QLabel>
#include <QRadioButton>

#include <chrono>
#include <memory>

#include "chess/fen.h"
#include "core/app.h"
#include "support/fake_environment.h"
#include "support/qt_application.h"
#include "support/shown_window.h"
#include "ui/board_widget.h"

namespace corvane {
namespace {

// What the window shows of the status line and what lies around it.
struct StatusPlace {
    int text_width = 0;
    QSize label_size;
    QRect board;
    QRect first_mode;
    friend bool operator==(const StatusPlace&, const StatusPlace&) = default;
};

// After "too many requests" the status counts the seconds down in the
// window: the text keeps its width (the number padded with figure spaces, as
// wide as a digit in the status font), and neither the status line nor
// anything around it changes size or moves.
TEST(ExplorerCountdown, TheStatusLineKeepsItsSizeWhileItCountsDown) {
    using namespace std::chrono_literals;
    const testing::BoardAppHome home;
    testing::qt_application();
    App app = testing::ready_board_app(home);
    const auto clock = std::make_shared<testing::FakeEnvironment>();
    const auto start = std::chrono::sys_days{std::chrono::year{2026} / 12 / 16} + 9h;
    clock->clock = start;
    app.environment = clock;
    app.board_mode = BoardMode::Analysis;
    const std::string fen = chess::to_fen(app.game.board);
    app.explorer.explorer_awaited = fen;  // the user's request, on its way
    testing::ShownWindow shown(std::move(app), QSize(1010, 680));
    ui::Runtime& runtime = shown.runtime();
    auto* status = shown.window().findChild<QLabel*>(QStringLiteral("status_line"));
    auto* board = shown.window().findChild<ui::BoardWidget*>();
    const auto modes = shown.window().findChildren<QRadioButton*>();
    ASSERT_TRUE(status && board && !modes.isEmpty());
    // The status's text without the marks that isolate a filled-in value.
    const auto shown_text = [&] {
        QString text = status->text();
        return text.remove(QChar(0x2068)).remove(QChar(0x2069));
    };
    const auto place = [&] {
        return StatusPlace{status->fontMetrics().horizontalAdvance(status->text()), status->size(),
                           QRect(board->mapTo(&shown.window(), QPoint(0, 0)), board->size()),
                           QRect(modes.front()->mapTo(&shown.window(), QPoint(0, 0)), modes.front()->size())};
    };

    runtime.enqueue(msg::ExplorerLoaded{fen, std::nullopt, {ExplorerProblem::RateLimited, 120s}});
    ASSERT_TRUE(testing::wait_until([&] { return shown_text().endsWith(QStringLiteral(" 120 s.")); }))
        << shown_text().toStdString();
    const StatusPlace first = place();
    const struct {
        std::chrono::seconds after;
        QString ends;
    } ticks[] = {{21s, QStringLiteral(" \u200799 s.")},
                 {111s, QStringLiteral(" \u2007\u20079 s.")},
                 {119s, QStringLiteral(" \u2007\u20071 s.")}};
    for (const auto& tick : ticks) {
        clock->clock = start + tick.after;
        runtime.enqueue(msg::ExplorerPauseOver{});
        ASSERT_TRUE(testing::wait_until([&] { return shown_text().endsWith(tick.ends); })) << shown_text().toStdString();
        EXPECT_EQ(place(), first) << status->text().toStdString();
    }
}

}  // namespace
}  // namespace corvane
