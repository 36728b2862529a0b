// The main window as a new user first sees it, at the default size and at
// the smallest size the window allows: every control of the board column and
// the side panel is whole and reachable, and the toolbar covers none of them.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QFontMetrics>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/app.h"
#include "io/settings/data_folder.h"
#include "io/settings/settings_file.h"
#include "settings/tessaroll_config.h"
#include "settings/translations.h"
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
#include "ui/status_label.h"
#include "update/board/status_line.h"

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
            EXPECT_GE(area->board()->square_size(), size.width() < 1010 ? 36 : 50);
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
// at least 36 pixels (what the three-row toolbar, the two lines of mode
// choices and two status lines leave), and the bars and choices under it stay
// whole, also with a status line that wraps, which changes nothing of the
// board.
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
        EXPECT_GE(square, 36) << "the board gets the room first";
        EXPECT_EQ(square, opened_square);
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

// The explorer cache's notice at the default width: its counts stay whole
// and readable; the path is what is shortened, keeping its file name.
TEST(WindowLayout, TheCacheNoticeKeepsItsCountsAndShortensThePath) {
    const testing::BoardAppHome home;
    testing::qt_application();
    App app = testing::ready_board_app(home);
    app.explorer.explorer_shown = false;  // nothing asked of the service once the cache is read
    app.locale.language = Language::Spanish;  // longer words than English
    app.notice.fail("engine", "The engine could not be started");  // stands first: the cache notice waits
    testing::ShownWindow shown(std::move(app), QSize(1010, 680));
    ui::Runtime& runtime = shown.runtime();
    auto* notice = dynamic_cast<ui::NoticeLine*>(shown.window().findChild<QLabel*>(QStringLiteral("notice")));
    ASSERT_TRUE(notice);
    const std::string folder = "/home/ana-maria.fernandes-oliveira.da.silva.santos/.local/share/Corvane";
    msg::ExplorerCacheLoaded skipped;
    skipped.skipped = 1234;
    skipped.path = folder + "/megadatabase.json";
    skipped.kept_as = folder + "/megadatabase.json.orig";
    msg::ExplorerCacheLoaded cut = skipped;
    cut.skipped = 0;
    cut.cut = true;
    for (std::size_t n = 0; n < 13867; ++n) cut.cache["fen " + std::to_string(n)] = LichessBookResponse{};
    const struct {
        const char* name;
        msg::ExplorerCacheLoaded loaded;
        const char* count;
    } cases[] = {{"left out", skipped, " 1234. "}, {"cut", cut, " 13867. "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.enqueue(c.loaded);
        runtime.enqueue(msg::ExplorerCacheCopied{c.loaded.kept_as, ""});  // the first write made the copy
        runtime.enqueue(msg::DismissNotice{});
        ASSERT_TRUE(testing::wait_until([&] { return runtime.app().notice.subject == "megadatabase.json"; }));
        settle();
        const QString shown_text = notice->shown_text();
        EXPECT_LE(notice->fontMetrics().horizontalAdvance(shown_text), notice->contentsRect().width());
        EXPECT_TRUE(shown_text.startsWith(QStringLiteral("Entradas ilegibles")) ||
                    shown_text.startsWith(QString::fromUtf8("Caché del explorador")))
            << shown_text.toStdString();
        EXPECT_TRUE(shown_text.contains(QString::fromLatin1(c.count))) << shown_text.toStdString();
        const qsizetype path_at = shown_text.indexOf(QStringLiteral(" /home/"));
        EXPECT_TRUE(path_at > 0 && shown_text.indexOf(QChar(0x2026)) > path_at)
            << "the path is shortened, nothing before it: " << shown_text.toStdString();
        EXPECT_TRUE(shown_text.endsWith(QStringLiteral("megadatabase.json.orig"))) << shown_text.toStdString();
        runtime.enqueue(msg::DismissNotice{});
        ASSERT_TRUE(testing::wait_until([&] { return runtime.app().notice.empty(); }));
        runtime.enqueue(msg::FileWriteFailed{"/tmp/x.pgn", "Permission denied"});  // stands before the next
        ASSERT_TRUE(testing::wait_until([&] { return !runtime.app().notice.empty(); }));
    }
}

// Run by the next test in a process of its own at QT_SCALE_FACTOR=2, on a
// screen whose logical size the parent chooses.
TEST(WindowLayout, DISABLED_NoticeAtScaleTwoChild) {
    const testing::BoardAppHome home;
    testing::qt_application();
    testing::ShownWindow shown(testing::ready_board_app(home), testing::ShownWindow::Fitted{1010, 680});
    ui::Runtime& runtime = shown.runtime();
    ui::MainWindow& window = shown.window();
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

// The status texts the program writes, each as the pieces it is made of,
// with values as long as they come: a data-folder path, a book's file name,
// large move and puzzle numbers.
std::vector<std::vector<StatusPiece>> program_statuses() {
    const std::string path = "/home/ana/.local/share/Corvane/lichess_db_puzzle.csv";
    const std::string book = "Perfect2023.bin";
    const StatusVariables review = {{"position", "118"}, {"total", "241"}, {"seconds", "24"}};
    std::vector<std::vector<StatusPiece>> all = {
        {status_key("use_search")},
        {status_key("wrong_move_black_play")},
        {status_key("correct_move")},
        {status_key("no_puzzle_found")},
        {status_key("puzzle_number_out_of_range", {{"count", "2000"}})},
        {status_key("puzzle_unplayable_start"), status_literal("00sHx"), status_key("puzzle_unplayable_end"),
         status_literal("move 3 (e8d7) is not legal.")},
        {status_key("no_playable_puzzle_found"), status_literal("1999.")},
        {status_key("puzzle_file_cannot_open", {{"path", path}})},
        {status_key("puzzle_file_not_puzzles", {{"path", path}})},
        {status_key("puzzle_file_read_error", {{"path", path}, {"rows", "3764201"}})},
        {status_literal("Stopped before 118... exf8=Q+: not a legal move there; the moves before it are loaded.")},
        {status_literal("Review Complete! White: 100.0% | Black: 100.0%")},
        // The explorer's failure is said on the line after the status about the user's game.
        {status_literal("Stopped before 118... exf8=Q+: not a legal move there; the moves before it are loaded."),
         status_literal("\n"), status_key("explorer_refused", {{"status", "401"}})},
        {status_key("explorer_rate_limited", {{"seconds", "3600"}})},
        {status_literal("Analyzing full game... Please wait.")},
    };
    for (const char* key : {"master_game_timed_out", "master_game_not_found", "master_game_server_error",
                            "master_game_no_game", "master_game_no_connection", "review_engine_not_ready",
                            "review_position_timed_out", "review_engine_ended", "review_engine_stopped_answering"})
        all.push_back({status_key(key, review)});
    for (const char* key : {"book_unreadable", "book_empty", "book_partial_entry", "book_unsorted"})
        all.push_back({status_key(key, {{"file", book}})});
    return all;
}

// The longest of them in `language`, as the status line shows it.
std::string longest_status(const Translations& translations, Language language) {
    std::string longest;
    for (const auto& pieces : program_statuses()) {
        std::string text = status_line_text(translations, language, pieces);
        if (QString::fromStdString(text).size() > QString::fromStdString(longest).size()) longest = std::move(text);
    }
    return longest;
}

std::vector<QRect> window_rects(ui::MainWindow& window, const QList<QRadioButton*>& buttons) {
    std::vector<QRect> rects;
    for (const QRadioButton* button : buttons) rects.emplace_back(button->mapTo(&window, QPoint(0, 0)), button->size());
    return rects;
}

// The board-mode choices under any status: each one lies whole in the
// window (no scrolling needed), nothing covers it, and a status coming and
// going moves neither them nor the board, the panel and the toolbar. The
// status itself is whole or scrolls into view. Then each choice takes a
// click at its centre.
void expect_mode_choices_whole(testing::ShownWindow& shown, const std::string& longest) {
    ui::Runtime& runtime = shown.runtime();
    ui::MainWindow& window = shown.window();
    settle();
    auto* area = window.findChild<ui::MainAreaView*>();
    ASSERT_TRUE(area && area->isVisible());
    const QList<QRadioButton*> buttons = area->board_column()->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 5);
    const Placement before = placement(window);
    ASSERT_NE(before.square, 0);
    const std::vector<QRect> modes_before = window_rects(window, buttons);
    const QRect window_rect(QPoint(0, 0), window.size());
    for (const std::string& status : {std::string("Not in Book!"), longest, std::string()}) {
        SCOPED_TRACE("status '" + status + "'");
        runtime.enqueue(msg::SearchTab{search_tab_msg::SearchNotice{status}});
        ASSERT_TRUE(testing::wait_until([&] { return runtime.app().status.status_text == status; }));
        settle();
        EXPECT_EQ(placement(window), before);
        EXPECT_EQ(window_rects(window, buttons), modes_before);
        for (QRadioButton* button : buttons) {
            const QRect r(button->mapTo(&window, QPoint(0, 0)), button->size());
            ASSERT_TRUE(button->isVisible()) << describe(button, r);
            EXPECT_TRUE(window_rect.contains(r)) << "outside the window: " << describe(button, r);
            // Every parent shows all of it; a scroll area's view counts as it
            // stands, unscrolled.
            QRect in_parent(QPoint(0, 0), button->size());
            for (QWidget* child = button; child != &window; child = child->parentWidget()) {
                in_parent.translate(child->pos());
                if (!QRect(QPoint(0, 0), child->parentWidget()->size()).contains(in_parent)) {
                    ADD_FAILURE() << "cut by " << child->parentWidget()->metaObject()->className() << " '"
                                  << child->parentWidget()->objectName().toStdString() << "': " << describe(button, r);
                    break;
                }
            }
            // What the pointer finds there is the choice itself.
            const QPoint inset = QPoint(2, 2);
            for (const QPoint at : {r.center(), r.topLeft() + inset, r.bottomRight() - inset,
                                    QPoint(r.right() - 2, r.top() + 2), QPoint(r.left() + 2, r.bottom() - 2)}) {
                const QWidget* hit = window.childAt(at);
                if (hit != button)
                    ADD_FAILURE() << "covered at " << at.x() << "," << at.y() << " by "
                                  << (hit ? describe(hit, QRect(hit->mapTo(&window, QPoint(0, 0)), hit->size()))
                                          : std::string("nothing"))
                                  << ": " << describe(button, r);
            }
        }
        for (const std::string& problem : clipped_controls(&window, area->board_column())) ADD_FAILURE() << problem;
    }

    const BoardMode modes[] = {BoardMode::Puzzle, BoardMode::Analysis, BoardMode::VsEngine, BoardMode::VsPgn,
                               BoardMode::OpeningTrainer};
    for (const std::size_t i : {1u, 2u, 3u, 4u, 0u}) {
        QRadioButton* button = buttons[qsizetype(i)];
        SCOPED_TRACE(button->text().toStdString());
        const QPoint at = button->mapTo(&window, button->rect().center());
        QWidget* target = window.childAt(at);
        ASSERT_TRUE(target);
        const QPointF local(target->mapFrom(&window, at));
        QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(window.mapToGlobal(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(window.mapToGlobal(at)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
        EXPECT_TRUE(testing::wait_until([&] { return runtime.app().board_mode == modes[i]; }));
        settle();
    }
}

// In every language at the default and the smallest size, with the longest
// status that language's texts make.
TEST(WindowLayout, EveryModeChoiceIsWholeAndTakesAClickWhateverTheStatusSays) {
    const testing::BoardAppHome home;
    testing::qt_application();
    for (const Language language : all_values<Language>()) {
        for (const QSize size : {QSize(1010, 680), ui::minimum_window_size(false)}) {
            SCOPED_TRACE(std::string(translation_folder(language)) + " at " + std::to_string(size.width()) + "x" +
                         std::to_string(size.height()));
            App app = testing::ready_board_app(home, language);
            const std::string longest = longest_status(app.locale.translations, language);
            testing::ShownWindow shown(std::move(app), size);
            ASSERT_EQ(shown.window().size(), size);
            expect_mode_choices_whole(shown, longest);
        }
    }
}

// Run by the next test at QT_SCALE_FACTOR=2: the window at the default size,
// or as large as the screen allows.
TEST(WindowLayout, DISABLED_ModeChoicesAtScaleTwoChild) {
    const testing::BoardAppHome home;
    testing::qt_application();
    App app = testing::ready_board_app(home);
    const std::string longest = longest_status(app.locale.translations, Language::English);
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    testing::ShownWindow shown(std::move(app), screen.boundedTo(QSize(1010, 680)));
    ASSERT_EQ(shown.window().devicePixelRatio(), 2.0);
    expect_mode_choices_whole(shown, longest);
}

TEST(WindowLayout, EveryModeChoiceIsWholeAtScaleTwo) {
    // The default and the smallest size in logical pixels.
    for (const auto& [width, height] : {std::pair{2020, 1360}, std::pair{1600, 1200}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " pixels");
        EXPECT_EQ(run_scaled_child("WindowLayout.DISABLED_ModeChoicesAtScaleTwoChild", width, height), "");
    }
}

// A puzzle file whose name alone is wider than the status line.
const std::string kLongPuzzleFile =
    "/home/ana/.local/share/Corvane/lichess_db_puzzle_2024-06-01_rated_blitz_and_classical_1.csv";

// The statuses that need the most room in `language`: the longest the
// program writes, and the two that name a puzzle file with a 60-character
// name.
std::vector<std::string> roomy_statuses(const Translations& translations, Language language) {
    return {
        longest_status(translations, language),
        status_line_text(translations, language, {status_key("puzzle_file_not_puzzles", {{"path", kLongPuzzleFile}})}),
        status_line_text(translations, language,
                         {status_key("puzzle_file_read_error", {{"path", kLongPuzzleFile}, {"rows", "3764201"}})}),
    };
}

QStringList words_of(const QString& text) {
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The status line says all of `status`: every word as it is, but for a word
// wider than the line (a path), which is shortened in its middle and keeps
// both ends; each shown word fits the line's width; the text lies within the
// view's width and its lines are whole. The view is a whole number of lines,
// at least two, so a status of two lines is whole in view, and a longer one
// scrolls there a line at a time to its last line.
void expect_status_readable(ui::MainWindow& window, const std::string& status) {
    auto* area = window.findChild<ui::MainAreaView*>();
    ASSERT_TRUE(area);
    auto* label = area->findChild<QLabel*>(QStringLiteral("status_line"));
    auto* scroll = area->findChild<QScrollArea*>(QStringLiteral("status_area"));
    ASSERT_TRUE(label && scroll && scroll->widget());
    const QString text = QString::fromStdString(status);
    ASSERT_EQ(label->text(), text);
    ASSERT_TRUE(label->isVisible());
    const int width = label->contentsRect().width();
    const QFontMetrics metrics = label->fontMetrics();
    const auto* status_label = dynamic_cast<const ui::StatusLabel*>(label);
    const QString shown = status_label ? status_label->shown_text() : label->text();
    const QStringList words = words_of(text);
    const QStringList shown_words = words_of(shown);
    ASSERT_EQ(shown_words.size(), words.size()) << shown.toStdString();
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        const QString& seen = shown_words[i];
        EXPECT_LE(metrics.horizontalAdvance(seen), width) << "wider than the line: " << seen.toStdString();
        if (seen == word) continue;
        EXPECT_GT(metrics.horizontalAdvance(word), width) << "shortened though it fits: " << word.toStdString();
        EXPECT_TRUE(seen.contains(QChar(0x2026)) && seen.startsWith(word.left(3)) && seen.endsWith(word.right(3)))
            << seen.toStdString() << " for " << word.toStdString();
    }
    const QRect in_view(label->mapTo(scroll->viewport(), QPoint(0, 0)), label->size());
    EXPECT_GE(in_view.left(), 0);
    EXPECT_LE(in_view.right(), scroll->viewport()->width() - 1) << "cut on the right";
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "lines cut";

    const int line = metrics.lineSpacing();
    const int top = label->y();  // the gap above the text
    const int view = scroll->viewport()->height() - top;
    EXPECT_EQ(view % line, 0) << "a line shown in part: " << view << " pixels for lines of " << line;
    EXPECT_GE(view / line, 2) << "room for two lines";
    QScrollBar* bar = scroll->verticalScrollBar();
    const int below = scroll->widget()->height() - scroll->viewport()->height();
    EXPECT_GE(label->y() + label->height(), top + label->heightForWidth(label->width()));
    EXPECT_EQ(bar->maximum(), std::max(0, below)) << "the last line is out of reach";
    if (below > 0) {
        EXPECT_TRUE(bar->isVisible()) << "more to read, and a scroll bar says so";
        EXPECT_EQ(bar->singleStep(), line);
    }
}

// Every status that needs room, in `language`: readable, and moving neither
// the board, the panel, the toolbar nor the mode choices.
void expect_statuses_readable(testing::ShownWindow& shown, const std::vector<std::string>& statuses,
                              const std::string& screenshot) {
    ui::Runtime& runtime = shown.runtime();
    ui::MainWindow& window = shown.window();
    settle();
    auto* area = window.findChild<ui::MainAreaView*>();
    ASSERT_TRUE(area && area->isVisible());
    const QList<QRadioButton*> buttons = area->board_column()->findChildren<QRadioButton*>();
    const Placement before = placement(window);
    ASSERT_NE(before.square, 0);
    const std::vector<QRect> modes_before = window_rects(window, buttons);
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        SCOPED_TRACE("status '" + statuses[i] + "'");
        runtime.enqueue(msg::SearchTab{search_tab_msg::SearchNotice{statuses[i]}});
        ASSERT_TRUE(testing::wait_until([&] { return runtime.app().status.status_text == statuses[i]; }));
        settle();
        expect_status_readable(window, statuses[i]);
        EXPECT_EQ(placement(window), before);
        EXPECT_EQ(window_rects(window, buttons), modes_before);
        for (const std::string& problem : clipped_controls(&window, area->board_column())) ADD_FAILURE() << problem;
        // For a look by eye: CORVANE_SCREENSHOTS names a folder.
        if (const char* folder = std::getenv("CORVANE_SCREENSHOTS"); folder && !screenshot.empty())
            window.grab().save(QString::fromStdString(std::string(folder) + "/" + screenshot + "_status" +
                                                      std::to_string(i) + ".png"));
    }
}

std::string size_name(QSize size) { return std::to_string(size.width()) + "x" + std::to_string(size.height()); }

// In every language at the default and the smallest size.
TEST(WindowLayout, EveryStatusIsReadableInEveryLanguage) {
    const testing::BoardAppHome home;
    testing::qt_application();
    for (const Language language : all_values<Language>()) {
        for (const QSize size : {QSize(1010, 680), ui::minimum_window_size(false)}) {
            const std::string name = std::string(translation_folder(language)) + "_" + size_name(size);
            SCOPED_TRACE(name);
            App app = testing::ready_board_app(home, language);
            const std::vector<std::string> statuses = roomy_statuses(app.locale.translations, language);
            testing::ShownWindow shown(std::move(app), size);
            ASSERT_EQ(shown.window().size(), size);
            expect_statuses_readable(shown, statuses, name);
        }
    }
}

// Run by the next test at QT_SCALE_FACTOR=2 on a 1400 x 1000 screen: the
// window at the default size cut down to the screen.
TEST(WindowLayout, DISABLED_StatusAtScaleTwoChild) {
    const testing::BoardAppHome home;
    testing::qt_application();
    for (const Language language : all_values<Language>()) {
        const std::string name = std::string(translation_folder(language)) + "_scale2";
        SCOPED_TRACE(name);
        App app = testing::ready_board_app(home, language);
        const std::vector<std::string> statuses = roomy_statuses(app.locale.translations, language);
        testing::ShownWindow shown(std::move(app), testing::ShownWindow::Fitted{1010, 680});
        ASSERT_EQ(shown.window().devicePixelRatio(), 2.0);
        ASSERT_EQ(shown.window().size(), QSize(700, 500));
        expect_statuses_readable(shown, statuses, name);
    }
}

TEST(WindowLayout, EveryStatusIsReadableAtScaleTwo) {
    EXPECT_EQ(run_scaled_child("WindowLayout.DISABLED_StatusAtScaleTwoChild", 1400, 1000), "");
}

// The settings file's notice as start-up words it, for a file rejected with
// the longest reason there is (a number out of range), read by the real
// loader in the test's home.
std::string settings_rejected_notice(const Translations& translations, Language language) {
    std::string text = config_to_json(TessarollConfig::defaults(data_folder_path().value_or(std::filesystem::path())));
    const std::string key = "\"search_results_limit\"";
    const std::size_t at = text.find(key);
    const std::size_t value = text.find_first_of("0123456789", at);
    EXPECT_TRUE(at != std::string::npos && value != std::string::npos) << text;
    text.insert(value, "-");
    (void)create_data_folder();
    std::ofstream(settings_file_path()) << text;
    const SettingsLoad load = load_settings_file();
    EXPECT_EQ(load.problem, SettingsProblem::Rejected) << load.reason;
    const std::string path = settings_file_path().string();
    std::string notice = tr(translations, language, "settings_file_rejected") + " " + path + " (" + load.reason + ")";
    const std::string folder = settings_file_path().parent_path().string();
    EXPECT_EQ(notice.find(folder), notice.rfind(folder)) << "the file is named once: " << notice;
    return notice;
}

void click(QWidget* widget) {
    const QPointF at(widget->rect().center());
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
    settle();
}

void expect_words_whole(const QString& text, const QString& shown) {
    for (const QString& word : words_of(text)) {
        if (word.contains(QLatin1Char('/'))) continue;  // a path may be shortened
        EXPECT_TRUE(shown.contains(word)) << "'" << word.toStdString() << "' is not whole in " << shown.toStdString();
    }
}

// The notice shows every word of its notice whole (only paths shortened) on
// its line, or, when `one_line` is false and the words are too many for
// it, once opened by a click: then over lines that the notice bar makes room
// for, inside the window; a second click closes it. Screenshots when
// CORVANE_SCREENSHOTS names a folder.
void expect_notice_words_whole(ui::MainWindow& window, const std::string& screenshot, bool one_line) {
    auto* notice = dynamic_cast<ui::NoticeLine*>(window.findChild<QLabel*>(QStringLiteral("notice")));
    ASSERT_TRUE(notice && notice->isVisible());
    const char* folder = std::getenv("CORVANE_SCREENSHOTS");
    if (folder) window.grab().save(QString::fromStdString(std::string(folder) + "/" + screenshot + ".png"));
    const QFontMetrics metrics = notice->fontMetrics();
    const QString shown = notice->shown_text();
    EXPECT_LE(metrics.horizontalAdvance(shown), notice->contentsRect().width());
    if (one_line || !notice->cut()) {
        EXPECT_FALSE(notice->cut()) << shown.toStdString();
        expect_words_whole(notice->text(), shown);
        return;
    }
    EXPECT_TRUE(shown.endsWith(QStringLiteral("▾"))) << "a sign that there is more: " << shown.toStdString();
    click(notice);
    ASSERT_TRUE(notice->opened());
    const QString all = notice->shown_text();
    expect_words_whole(notice->text(), all);
    const QRect room = notice->contentsRect();
    EXPECT_LE(metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::AlignLeft | Qt::TextWordWrap, all).height(),
              room.height())
        << "lines cut: " << all.toStdString();
    EXPECT_TRUE(QRect(QPoint(0, 0), window.size()).contains(QRect(notice->mapTo(&window, QPoint(0, 0)), notice->size())));
    if (folder) window.grab().save(QString::fromStdString(std::string(folder) + "/" + screenshot + "_opened.png"));
    click(notice);
    EXPECT_FALSE(notice->opened());
}

// The longest notices in `language` in a window opened at `size` (fitted to
// the screen): the rejected settings file, then the explorer cache cut short
// with entries left out, in a data folder with a long path. Each keeps its
// reason and its counts whole, and neither moves anything.
void expect_long_notices_whole(const testing::BoardAppHome& home, Language language, QSize size,
                               const std::string& name) {
    App app = testing::ready_board_app(home, language);
    app.explorer.explorer_shown = false;  // nothing asked of the service once the cache is read
    app.notice.fail(settings_file_path().string(), settings_rejected_notice(app.locale.translations, language));
    testing::ShownWindow shown(std::move(app),
                               testing::ShownWindow::Fitted{float(size.width()), float(size.height())});
    ui::Runtime& runtime = shown.runtime();
    ui::MainWindow& window = shown.window();
    settle();
    const Placement before = placement(window);
    ASSERT_NE(before.square, 0);
    {
        SCOPED_TRACE("settings");
        expect_notice_words_whole(window, name + "_settings", false);
        EXPECT_EQ(placement(window), before);
    }

    const std::string folder = "/home/ana-maria.fernandes-oliveira.da.silva.santos/.local/share/Corvane";
    msg::ExplorerCacheLoaded cut;
    cut.cut = true;
    cut.path = folder + "/megadatabase.json";
    cut.kept_as = folder + "/megadatabase.json.orig";
    for (std::size_t n = 0; n < 13867; ++n) cut.cache["fen " + std::to_string(n)] = LichessBookResponse{};
    msg::ExplorerCacheLoaded both = cut;
    both.skipped = 1234;
    const struct {
        const char* name;
        const msg::ExplorerCacheLoaded& loaded;
        bool one_line;
    } cases[] = {{"cache_cut", cut, true}, {"cache_cut_and_skipped", both, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.enqueue(c.loaded);
        runtime.enqueue(msg::DismissNotice{});
        ASSERT_TRUE(testing::wait_until([&] { return runtime.app().notice.subject == "megadatabase.json"; }));
        settle();
        expect_notice_words_whole(window, name + "_" + c.name, c.one_line);
        EXPECT_EQ(placement(window), before);
        runtime.enqueue(msg::DismissNotice{});
        ASSERT_TRUE(testing::wait_until([&] { return runtime.app().notice.empty(); }));
        settle();
        EXPECT_EQ(placement(window), before);
        runtime.enqueue(msg::FileWriteFailed{"/tmp/x.pgn", "Permission denied"});  // stands before the next
        ASSERT_TRUE(testing::wait_until([&] { return !runtime.app().notice.empty(); }));
    }
}

TEST(WindowLayout, EveryNoticeKeepsItsWordsInEveryLanguage) {
    const testing::BoardAppHome home;
    testing::qt_application();
    for (const Language language : all_values<Language>()) {
        for (const QSize size : {QSize(1010, 680), ui::minimum_window_size(false)}) {
            const std::string name = std::string(translation_folder(language)) + "_" + size_name(size);
            SCOPED_TRACE(name);
            expect_long_notices_whole(home, language, size, name);
        }
    }
}

// Run by the next test at QT_SCALE_FACTOR=2 on a 1400 x 1000 screen.
TEST(WindowLayout, DISABLED_LongNoticesAtScaleTwoChild) {
    const testing::BoardAppHome home;
    testing::qt_application();
    for (const Language language : all_values<Language>()) {
        const std::string name = std::string(translation_folder(language)) + "_scale2";
        SCOPED_TRACE(name);
        expect_long_notices_whole(home, language, QSize(1010, 680), name);
    }
}

TEST(WindowLayout, EveryNoticeKeepsItsWordsAtScaleTwo) {
    EXPECT_EQ(run_scaled_child("WindowLayout.DISABLED_LongNoticesAtScaleTwoChild", 1400, 1000), "");
}

// Run in a process of its own by the next test, with QT_SCALE_FACTOR=2 on a
// 1400 x 1000 offscreen screen (700 x 500 logical, below the window's
// minimum): the window stays on the screen, every control of the side panel
// (Search, Reference DB and Explorer included) is reachable, and the size
// the screen forced is not taken for the user's. (The board column is
// checked with every status by EveryStatusIsReadableAtScaleTwo.)
TEST(WindowLayout, DISABLED_ScaledScreenChild) {
    const testing::BoardAppHome home;
    testing::qt_application();
    App app = testing::ready_board_app(home);
    app.settings_tab.window_width = 1010;  // as saved by an earlier run
    app.settings_tab.window_height = 680;
    testing::ShownWindow shown(std::move(app), testing::ShownWindow::Fitted{1010, 680});
    ui::Runtime& runtime = shown.runtime();
    ui::MainWindow& window = shown.window();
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
