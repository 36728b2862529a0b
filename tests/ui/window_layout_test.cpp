// The main window as a new user first sees it, at the default size and at
// the smallest size the window allows: every control of the board column and
// the side panel is whole and reachable, and the toolbar covers none of them.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/app.h"
#include "core/task.h"
#include "support/board_app.h"
#include "support/puzzle_rows.h"
#include "support/qt_application.h"
#include "support/shell_command.h"
#include "support/shown_window.h"
#include "support/temp_home.h"
#include "ui/board_widget.h"
#include "ui/floating_toolbar.h"
#include "ui/main_area_view.h"
#include "ui/main_window.h"
#include "ui/notice_line.h"
#include "ui/player_bar_widget.h"
#include "ui/runtime.h"

namespace corvane {
namespace {

bool is_control(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) return !label->text().isEmpty();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSlider*>(w);
}

// Lets queued layout requests and refreshes run; the checks that follow look
// at geometry only.
void settle() {
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
}

std::string describe(const QWidget* w, const QRect& r) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
    return std::string(w->metaObject()->className()) + " '" + (text.isEmpty() ? w->objectName() : text).toStdString() +
           "' at " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// The widget around `w` that hides part of it, walking up to `window`: each
// parent shows only its own rectangle, except that a scroll area's content
// counts where the area can scroll to it (out-of-reach content is reported
// on its own). Null when `w` shows whole.
const QWidget* cut_by(QWidget* window, QWidget* w) {
    QRect r(QPoint(0, 0), w->size());
    for (QWidget* child = w; child != window && child->parentWidget(); child = child->parentWidget()) {
        QWidget* parent = child->parentWidget();
        r.translate(child->pos());
        const QRect shown(QPoint(0, 0), parent->size());
        auto* scroll = qobject_cast<QScrollArea*>(parent->parentWidget());
        if (scroll && scroll->viewport() == parent && scroll->widget() == child) {
            // Scrolled into view: from here up only the view itself counts.
            if (r.left() < 0 || r.right() > shown.right()) return parent;
            r = QRect(r.x(), 0, r.width(), std::min(r.height(), shown.height()));
            continue;
        }
        if (!shown.contains(r)) return parent;
    }
    return nullptr;
}

// Every visible control under `root` that is cut off: outside the window (or
// its scroll area's view, sideways), hidden in part by a widget around it,
// out of reach of a scroll area that cannot scroll, narrower or lower than it
// needs to show its text, or, wrapped, lower than its lines.
std::vector<std::string> clipped_controls(QWidget* window, QWidget* root) {
    std::vector<std::string> problems;
    const QRect window_rect(QPoint(0, 0), window->size());
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible() || !is_control(w)) continue;
        if (qobject_cast<QScrollBar*>(w) || w->inherits("QComboBoxPrivateContainer")) continue;
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        QScrollArea* scroll = nullptr;
        for (QWidget* p = w->parentWidget(); p && !scroll; p = p->parentWidget())
            scroll = qobject_cast<QScrollArea*>(p);
        const QRect view =
            scroll ? QRect(scroll->viewport()->mapTo(window, QPoint(0, 0)), scroll->viewport()->size()) : window_rect;
        if (r.left() < std::max(0, view.left()) || r.right() > std::min(window_rect.right(), view.right()))
            problems.push_back("sideways outside: " + describe(w, r));
        if (!scroll && !window_rect.contains(r)) problems.push_back("outside the window: " + describe(w, r));
        if (scroll) {
            const int hidden_below = scroll->widget()->height() - scroll->viewport()->height();
            if (hidden_below > 0 && scroll->verticalScrollBar()->maximum() < hidden_below)
                problems.push_back("out of reach: " + describe(w, r));
        }
        if (const QWidget* around = cut_by(window, w))
            problems.push_back("cut by " + std::string(around->metaObject()->className()) + " '" +
                               around->objectName().toStdString() + "': " + describe(w, r));
        const auto* label = qobject_cast<const QLabel*>(w);
        const bool wraps = label && label->wordWrap();
        if (!wraps && !qobject_cast<QLineEdit*>(w) && w->width() < w->minimumSizeHint().width())
            problems.push_back("squeezed: " + describe(w, r));
        if (!wraps && w->height() < w->minimumSizeHint().height()) problems.push_back("flattened: " + describe(w, r));
        if (wraps && w->height() < label->heightForWidth(w->width()))
            problems.push_back("lines cut: " + describe(w, r));
    }
    return problems;
}

TEST(WindowLayout, NothingIsCutOffOrCoveredAtTheDefaultAndTheSmallestSize) {
    const testing::BoardAppHome home;
    testing::qt_application();

    const QSize sizes[] = {{1010, 680}, ui::minimum_window_size(false)};
    const PanelTab tabs[] = {PanelTab::SearchPuzzles, PanelTab::Settings, PanelTab::CurrentPuzzle};
    for (const QSize size : sizes) {
        for (const PanelTab tab : tabs) {
            SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()) + ", tab " +
                         std::to_string(int(tab)));
            App app = testing::ready_board_app(home);
            app.view.panel_tab = tab;
            // The longest search form: an opening with its variations and sides.
            app.search_tab.opening.opening = OpeningFilter::ItalianGame;
            app.puzzle.puzzles = {testing::mate_in_two_row()};
            app.puzzle.puzzle_fen = app.puzzle.puzzles.front().fen;
            testing::ShownWindow shown(std::move(app), size);
            ui::MainWindow& window = shown.window();
            ASSERT_EQ(window.size(), size);

            auto* area = window.findChild<ui::MainAreaView*>();
            ASSERT_TRUE(area && area->isVisible());
            ASSERT_TRUE(area->pane_column()->isVisible());
            for (const std::string& problem : clipped_controls(&window, area)) ADD_FAILURE() << problem;

            // The toolbar as it starts covers neither the board nor the panel.
            auto* toolbar = window.findChild<ui::FloatingToolbar*>();
            ASSERT_TRUE(toolbar && toolbar->isVisible());
            const auto in_window = [&](const QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); };
            EXPECT_FALSE(in_window(toolbar).intersects(in_window(area->board())));
            EXPECT_FALSE(in_window(toolbar).intersects(in_window(area->pane_column())));
            EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(in_window(toolbar)));
            EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(in_window(area->board())));
            EXPECT_GE(area->board()->square_size(), 30);
        }
    }
}

// Every language at the default and the smallest size, on every tab: no
// control of the translated tabs and of the reference and explorer panes is
// cut (the search form's names take the width their language needs,
// "Popularidade mínima" included; the panes' widest buttons and texts stack
// or wrap in a narrow panel, with each language's font) and no text put on a
// button anywhere turns into a keyboard shortcut (a lone "&" would).
TEST(WindowLayout, EveryTabIsWholeInEveryLanguage) {
    const testing::BoardAppHome home;
    testing::qt_application();
    const QSize sizes[] = {{1010, 680}, ui::minimum_window_size(false)};
    for (const Language language : all_values<Language>()) {
        for (const QSize size : sizes) {
            SCOPED_TRACE(std::string(translation_folder(language)) + " at " + std::to_string(size.width()) + "x" +
                         std::to_string(size.height()));
            App app = testing::ready_board_app(home, language);
            app.search_tab.opening.opening = OpeningFilter::ItalianGame;
            app.puzzle.puzzles = {testing::mate_in_two_row()};
            app.puzzle.puzzle_fen = app.puzzle.puzzles.front().fen;
            testing::ShownWindow shown(std::move(app), size);
            ui::Runtime& runtime = shown.runtime();
            ui::MainWindow& window = shown.window();
            auto* area = window.findChild<ui::MainAreaView*>();
            ASSERT_TRUE(area);
            for (const PanelTab tab : all_values<PanelTab>()) {
                SCOPED_TRACE(std::string(label(tab)));
                runtime.enqueue(msg::SelectTab{tab});
                ASSERT_TRUE(testing::wait_until([&] { return runtime.app().view.panel_tab == tab; }));
                settle();
                ASSERT_TRUE(area->pane_column()->isVisible());
                const bool checked = tab == PanelTab::SearchPuzzles || tab == PanelTab::Settings ||
                                     tab == PanelTab::CurrentPuzzle || tab == PanelTab::ReferenceDb ||
                                     tab == PanelTab::Explorer;
                if (checked)
                    for (const std::string& problem : clipped_controls(&window, area->pane_column()))
                        ADD_FAILURE() << problem;
                for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
                    if (!button->shortcut().isEmpty())
                        ADD_FAILURE() << "a shortcut " << button->shortcut().toString().toStdString() << ": "
                                      << describe(button, button->geometry());
            }
        }
    }
}

// The reference and explorer panes with their lists filled, at the default
// and the smallest size: a long opening name, move rows with large counts and
// lopsided result bars, the most game lines a position lists, a library with
// a long file name; every row and text of both panes is whole (the file name
// shortened) or scrolls into view inside the panel.
TEST(WindowLayout, TheReferenceAndExplorerPanesAreWholeWithTheirLists) {
    const testing::BoardAppHome home;
    testing::qt_application();
    const QSize sizes[] = {{1010, 680}, ui::minimum_window_size(false)};
    for (const QSize size : sizes) {
        for (const PanelTab tab : {PanelTab::ReferenceDb, PanelTab::Explorer}) {
            SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()) + ", " +
                         std::string(label(tab)));
            App app = testing::ready_board_app(home);
            app.view.panel_tab = tab;
            app.explorer.explorer_shown = true;
            app.openings.opening_name_text = "Italian Game: Giuoco Piano, Center Attack, Greco Gambit";
            app.reference.reference_move_rows = {{"e4", 1234567, "W:50% D:0% L:50%"},
                                                 {"Nf3", 88, "W:34% D:33% L:33%"},
                                                 {"d4", 5, "W:100% D:0% L:0%"},
                                                 {"c4", 1, "W:0% D:0% L:100%"}};
            for (std::size_t i = 0; i < 30; ++i)
                app.reference.reference_game_lines.push_back(
                    {"Nepomniachtchi, Ian (2766) vs Firouzja, Alireza (2793) (1/2-1/2) [2022]", GameSource::Library,
                     i});
            for (int i = 0; i < 40; ++i) {
                LibraryGame game;
                game.white = "Nepomniachtchi, Ian (2766)";
                game.black = "Firouzja, Alireza (2793)";
                game.result = i % 2 ? "1-0" : "1/2-1/2";
                game.year = "2022";
                game.moves = {"e4", "c5"};
                app.library.game_list.push_back(game);
            }
            app.library.library_source =
                "/home/ana/chess/lichess_db_standard_rated_2013-01_annotated_by_move_strength.pgn";
            testing::ShownWindow shown(std::move(app), size);
            ui::MainWindow& window = shown.window();
            ASSERT_EQ(window.size(), size);
            auto* area = window.findChild<ui::MainAreaView*>();
            ASSERT_TRUE(area && area->pane_column()->isVisible());
            EXPECT_GE(area->board()->square_size(), size.width() < 1010 ? 40 : 50);
            for (const std::string& problem : clipped_controls(&window, area->pane_column())) ADD_FAILURE() << problem;
        }
    }
}

// Collapsing the side panel asks for a window narrower than the panel's
// minimum (the stored height less 95): the window takes that width and the
// board still fits; expanding brings the panel back.
TEST(WindowLayout, CollapsingThePanelNarrowsTheWindowToTheBoard) {
    const testing::BoardAppHome home;
    testing::qt_application();
    App app = testing::ready_board_app(home);
    testing::ShownWindow shown(std::move(app), QSize(800, 600));  // the offscreen screen's size
    ui::Runtime& runtime = shown.runtime();
    ui::MainWindow& window = shown.window();
    ASSERT_TRUE(testing::wait_until([&] { return runtime.app().settings_tab.window_height == 600.0f; }));

    runtime.enqueue(msg::TogglePanelCollapsed{});
    ASSERT_TRUE(testing::wait_until([&] { return window.width() == 600 - 95; })) << window.width();
    auto* area = window.findChild<ui::MainAreaView*>();
    settle();
    EXPECT_FALSE(area->pane_column()->isVisible());
    EXPECT_TRUE(QRect(QPoint(0, 0), window.size())
                    .contains(QRect(area->board()->mapTo(&window, QPoint(0, 0)), area->board()->size())));
    for (const std::string& problem : clipped_controls(&window, area)) ADD_FAILURE() << problem;

    runtime.enqueue(msg::TogglePanelCollapsed{});
    ASSERT_TRUE(testing::wait_until([&] { return window.width() == 800; })) << window.width();
    settle();
    EXPECT_TRUE(area->pane_column()->isVisible());
}

// At the smallest size the board is as large whether the window opened there
// or shrank to it (a shrunk window kept 25-pixel squares), its squares are
// at least 40 pixels, and the bars and choices under it stay whole, also
// with a status line that wraps.
TEST(WindowLayout, TheBoardTakesTheSameRoomWhetherOpenedAtOrShrunkToTheSmallestSize) {
    const testing::BoardAppHome home;
    testing::qt_application();
    const struct {
        const char* name;
        std::vector<QSize> sizes;  // the last one is checked
        const char* status;
    } cases[] = {
        {"opened at 800 x 600", {{800, 600}}, nullptr},
        {"shrunk from the default size", {{1010, 680}, {800, 600}}, nullptr},
        {"shrunk, grown and shrunk again", {{800, 600}, {1010, 680}, {800, 600}}, nullptr},
        {"a status line that wraps", {{800, 600}},
         "Incorrect move! That was not the best continuation, try again from the position shown."},
    };
    int opened_square = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app = testing::ready_board_app(home);
        app.puzzle.puzzles = {testing::mate_in_two_row()};
        app.puzzle.puzzle_fen = app.puzzle.puzzles.front().fen;
        if (c.status) app.status.status_text = c.status;
        testing::ShownWindow shown(std::move(app), c.sizes.front());
        ui::Runtime& runtime = shown.runtime();
        ui::MainWindow& window = shown.window();
        for (const QSize size : c.sizes) {
            window.resize(size);
            ASSERT_TRUE(testing::wait_until(
                [&] { return runtime.app().settings_tab.window_width == float(size.width()); }));
            settle();
        }
        auto* area = window.findChild<ui::MainAreaView*>();
        ASSERT_TRUE(area && area->isVisible());
        const int square = int(area->board()->square_size());
        if (opened_square == 0) opened_square = square;
        EXPECT_GE(square, 40) << "the board gets the room first";
        if (!c.status) {
            EXPECT_EQ(square, opened_square);
        }
        for (const std::string& problem : clipped_controls(&window, area)) ADD_FAILURE() << problem;
        const QRect area_rect(area->mapTo(&window, QPoint(0, 0)), area->size());
        const QWidget* you = area->bottom_bar();
        EXPECT_TRUE(area_rect.contains(QRect(you->mapTo(&window, QPoint(0, 0)), you->size())))
            << "the You bar is whole";
    }
}

// Where the board, the side panel, its tab list and the toolbar lie in the
// window, and how large the squares are.
struct Placement {
    QRect board, panes, tab_list, toolbar;
    int square = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};

std::ostream& operator<<(std::ostream& out, const Placement& p) {
    const auto rect = [&](const char* name, const QRect& r) {
        out << name << " " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << "; ";
    };
    rect("board", p.board);
    rect("panes", p.panes);
    rect("tab list", p.tab_list);
    rect("toolbar", p.toolbar);
    return out << "square " << p.square;
}

Placement placement(ui::MainWindow& window) {
    const auto in_window = [&](const QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); };
    auto* area = window.findChild<ui::MainAreaView*>();
    auto* toolbar = window.findChild<ui::FloatingToolbar*>();
    QComboBox* tab_list = nullptr;  // the pick list atop the panel, not a pane's
    if (area)
        for (auto* box : area->pane_column()->findChildren<QComboBox*>())
            if (!tab_list && box->parentWidget()->parentWidget() == area->pane_column()) tab_list = box;
    if (!area || !toolbar || !tab_list) return {};
    return {in_window(area->board()), in_window(area->pane_column()), in_window(tab_list), in_window(toolbar),
            area->board()->square_size()};
}

// A notice coming and going moves and resizes nothing: the board, the side
// panel, its tab list and the toolbar stay where they were, a long notice
// (two lines, a long path) included. The notice lies whole in the window,
// says all of its text (shortened on the line, whole in its tool tip) and
// its close button dismisses it.
void expect_notices_move_nothing(testing::ShownWindow& shown) {
    ui::Runtime& runtime = shown.runtime();
    ui::MainWindow& window = shown.window();
    settle();
    const Placement before = placement(window);
    ASSERT_NE(before.square, 0) << "the main layout is shown";
    auto* notice = dynamic_cast<ui::NoticeLine*>(window.findChild<QLabel*>(QStringLiteral("notice")));
    auto* close = window.findChild<QAbstractButton*>(QStringLiteral("notice_close"));
    ASSERT_TRUE(notice && close);
    const QRect window_rect(QPoint(0, 0), window.size());
    const std::string folder = "/home/ana/Documents/chess/exports/" + std::string(90, 'x');
    const struct {
        const char* name;
        msg::FileWriteFailed failure;
    } notices[] = {
        {"short", {"/tmp/puzzles.pgn", "Permission denied"}},
        {"long", {folder + "/puzzles.pgn", "No space left on device"}},
        {"closing", {folder + "/settings.json", "Read-only file system", true}},
    };
    for (const auto& n : notices) {
        SCOPED_TRACE(n.name);
        runtime.enqueue(n.failure);
        ASSERT_TRUE(testing::wait_until([&] { return !runtime.app().notice.empty(); }));
        settle();
        EXPECT_EQ(placement(window), before);
        const QString text = QString::fromStdString(runtime.app().notice.text);
        ASSERT_TRUE(notice->isVisible() && close->isVisible());
        EXPECT_TRUE(window_rect.contains(QRect(notice->mapTo(&window, QPoint(0, 0)), notice->size())));
        EXPECT_TRUE(window_rect.contains(QRect(close->mapTo(&window, QPoint(0, 0)), close->size())));
        EXPECT_GE(notice->contentsRect().height(), notice->fontMetrics().height()) << "a whole line of text";
        EXPECT_EQ(notice->toolTip(), text);
        // The line shows the notice whole, or its start and end around an
        // ellipsis, within its width.
        const QString shown = notice->shown_text();
        EXPECT_LE(notice->fontMetrics().horizontalAdvance(shown), notice->contentsRect().width());
        if (std::string_view(n.name) == "short") {
            EXPECT_EQ(shown, text);
        } else {
            EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
            EXPECT_TRUE(shown.startsWith(text.left(12))) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(text.right(8))) << shown.toStdString();
        }

        close->click();
        ASSERT_TRUE(testing::wait_until([&] { return runtime.app().notice.empty(); }));
        settle();
        EXPECT_TRUE(notice->text().isEmpty());
        EXPECT_FALSE(close->isVisible());
        EXPECT_EQ(placement(window), before);
    }
}

TEST(WindowLayout, ANoticeMovesNothingUnderThePointer) {
    const testing::BoardAppHome home;
    testing::qt_application();
    for (const QSize size : {QSize(1010, 680), ui::minimum_window_size(false)}) {
        for (const bool docked : {true, false}) {
            SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                         (docked ? ", docked toolbar" : ", floating toolbar"));
            App app = testing::ready_board_app(home);
            app.toolbar.collapsed = docked;
            testing::ShownWindow shown(std::move(app), size);
            ASSERT_EQ(shown.window().size(), size);
            expect_notices_move_nothing(shown);
        }
    }
}

// Run by the next test in a process of its own at QT_SCALE_FACTOR=2, on a
// screen whose logical size the parent chooses.
TEST(WindowLayout, DISABLED_NoticeAtScaleTwoChild) {
    const testing::BoardAppHome home;
    testing::qt_application();
    App app = testing::ready_board_app(home);
    ui::Runtime runtime(std::move(app));
    ui::MainWindow window(runtime);
    runtime.attach_window(&window);
    window.resize_fitted(1010, 680);
    window.show();
    runtime.start(Task::none());
    settle();
    ASSERT_EQ(window.devicePixelRatio(), 2.0);
    const QSize screen = window.screen()->availableGeometry().size();
    ASSERT_EQ(window.size(), QSize(1010, 680).boundedTo(screen));
    auto* notice = dynamic_cast<ui::NoticeLine*>(window.findChild<QLabel*>(QStringLiteral("notice")));
    ASSERT_TRUE(notice);
    settle();
    const Placement before = placement(window);
    runtime.enqueue(msg::FileWriteFailed{"/tmp/puzzles.pgn", "Permission denied"});
    ASSERT_TRUE(testing::wait_until([&] { return !runtime.app().notice.empty(); }));
    settle();
    EXPECT_EQ(placement(window), before);
    EXPECT_TRUE(QRect(QPoint(0, 0), window.size()).contains(QRect(notice->mapTo(&window, QPoint(0, 0)), notice->size())));
    EXPECT_EQ(notice->shown_text(), QString::fromStdString(runtime.app().notice.text)) << "a short notice is whole";
}

// Runs the child test `filter` with QT_SCALE_FACTOR=2 on an offscreen screen of the
// given pixel size; its output when it fails.
std::string run_scaled_child(const std::string& filter, int width, int height) {
    const testing::TempHome scratch;
    const std::string config = (scratch.work() / "screen.json").string();
    std::ofstream(config) << R"({"screens": [{"name": "big", "x": 0, "y": 0, "width": )" << width
                          << R"(, "height": )" << height << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "QT_SCALE_FACTOR=2 QT_QPA_PLATFORM='offscreen:configfile=" + config + "' '" + self +
                                "' --gtest_also_run_disabled_tests --gtest_filter=" + filter + " 2>&1";
    const testing::ShellRun child = testing::run_shell(command);
    const bool passed = child.exited_zero && child.output.find("[  PASSED  ] 1 test") != std::string::npos;
    return passed ? std::string() : "the child failed:\n" + child.output;
}

TEST(WindowLayout, ANoticeMovesNothingAtScaleTwo) {
    // The default size in logical pixels, and a screen smaller than the minimum.
    for (const auto& [width, height] : {std::pair{2020, 1360}, std::pair{1400, 1000}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " pixels");
        EXPECT_EQ(run_scaled_child("WindowLayout.DISABLED_NoticeAtScaleTwoChild", width, height), "");
    }
}

// Run in a process of its own by the next test, with QT_SCALE_FACTOR=2 on a
// 1400 x 1000 offscreen screen (700 x 500 logical, below the window's
// minimum): the window stays on the screen, every control of the side panel
// (Search, Reference DB and Explorer included) is reachable, and the size
// the screen forced is not taken for the user's. (The board column keeps its 25-pixel floor, so on a
// screen this small its mode choices may be cut.)
TEST(WindowLayout, DISABLED_ScaledScreenChild) {
    const testing::BoardAppHome home;
    testing::qt_application();
    App app = testing::ready_board_app(home);
    app.settings_tab.window_width = 1010;  // as saved by an earlier run
    app.settings_tab.window_height = 680;
    ui::Runtime runtime(std::move(app));
    ui::MainWindow window(runtime);
    runtime.attach_window(&window);
    window.resize_fitted(1010, 680);
    window.show();
    runtime.start(Task::none());
    settle();

    const QRect screen = window.screen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(700, 500)) << "scale 2 on a 1400 x 1000 screen";
    EXPECT_EQ(window.size(), QSize(700, 500));
    auto* area = window.findChild<ui::MainAreaView*>();
    ASSERT_TRUE(area && area->isVisible());
    ASSERT_TRUE(area->pane_column()->isVisible());
    for (const std::string& problem : clipped_controls(&window, area->pane_column())) ADD_FAILURE() << problem;
    for (const PanelTab tab : {PanelTab::ReferenceDb, PanelTab::Explorer}) {
        SCOPED_TRACE(std::string(label(tab)));
        runtime.enqueue(msg::SelectTab{tab});
        ASSERT_TRUE(testing::wait_until([&] { return runtime.app().view.panel_tab == tab; }));
        settle();
        for (const std::string& problem : clipped_controls(&window, area->pane_column())) ADD_FAILURE() << problem;
    }
    EXPECT_EQ(runtime.app().settings_tab.window_width, 1010.0f) << "the forced size is not the user's";
    EXPECT_EQ(runtime.app().settings_tab.window_height, 680.0f);
}

TEST(WindowLayout, AtScaleTwoOnAScreenSmallerThanTheMinimum) {
    EXPECT_EQ(run_scaled_child("WindowLayout.DISABLED_ScaledScreenChild", 1400, 1000), "");
}

}  // namespace
}  // namespace corvane
