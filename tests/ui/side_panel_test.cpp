// The side panel's search, settings and current-puzzle panes offscreen: what
// they show for a state and the messages their widgets send.

#include <gtest/gtest.h>
#include "support/board_app.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/app.h"
#include "core/message.h"
#include "settings/translations.h"
#include "support/pane_host.h"
#include "support/puzzle_rows.h"
#include "support/qt_application.h"
#include "support/temp_home.h"
#include "ui/current_puzzle_pane.h"
#include "ui/search_pane.h"
#include "views/side_panel_texts.h"

namespace corvane {
namespace {

// A pane in a shown window, with translations from the source tree and a
// record of every message it sends.
class SidePanel : public testing::PaneWindow {
protected:
    // The host window is 500 x 900.
    SidePanel() : PaneWindow(QSize(500, 900)) {}

    void SetUp() override {
        // The copy is recursive, so the whole translations tree lands in the temporary work
        // folder; it is done before the base SetUp runs.
        std::filesystem::copy(CORVANE_SOURCE_DIR "/resources/translations", home_.work() / "translations",
                              std::filesystem::copy_options::recursive);
        PaneWindow::SetUp();
    }

    template <typename Pane>
    Pane& install(std::unique_ptr<Pane> pane) {
        // The pane's widget is shown before ownership moves to pane_. The returned reference keeps
        // the concrete pane type and stays valid until another install replaces pane_.
        show_in_host(pane->widget());
        Pane& result = *pane;
        pane_ = std::move(pane);
        return result;
    }

    // The inner message of the last message sent, when it is of type M.
    template <typename M>
    const M* last_search_message() const {
        // Only the last message is inspected, so a check has to follow its action directly.
        // Nothing was sent, a message of another tab or another inner type all give nullptr.
        if (sent_.empty()) return nullptr;
        const auto* outer = std::get_if<msg::SearchTab>(&sent_.back().variant());
        return outer ? std::get_if<M>(&outer->message) : nullptr;
    }
    template <typename M>
    const M* last_puzzle_message() const {
        if (sent_.empty()) return nullptr;
        const auto* outer = std::get_if<msg::PuzzleTab>(&sent_.back().variant());
        return outer ? std::get_if<M>(&outer->message) : nullptr;
    }

    // Feeds every message sent so far back into the tab, as the update step would.
    void apply_sent(App& app) {
        // Each call replays every sent message from the first, not only the new ones, and skips
        // all but search-tab messages.
        for (const Message& message : sent_)
            if (const auto* outer = std::get_if<msg::SearchTab>(&message.variant()))
                apply_search_tab_message(app.search_tab, outer->message);
    }

    // The temporary home that receives the copied translations.
    testing::TempHome home_;
    std::unique_ptr<ui::PaneView> pane_;
};

void type_into(QLineEdit* edit, const QString& text) {
    // Unlike the settings test, no focus is set here; the caller must give the input focus first.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
}

TEST_F(SidePanel, TypedMinimumRatingIsSentAndTheFieldShowsTheValueInUse) {
    App app;
    app.locale.translations = testing::source_translations();
    // 4500 is past the slider's 3000 end and -150 is below its -100 end, so the sliders stop at
    // their ends while the inputs show the stored values.
    app.search_tab.min_rating = 800;
    app.search_tab.max_rating = 4500;  // beyond the slider's end
    app.search_tab.min_popularity = -150;
    auto& pane = install(std::make_unique<ui::SearchPane>(sink()));
    pane.render(app);

    auto* min_edit = child<QLineEdit>("min_rating_edit");
    ASSERT_NE(min_edit, nullptr);
    EXPECT_EQ(min_edit->text(), "800");
    EXPECT_EQ(child<QSlider>("max_rating_slider")->value(), 3000);
    EXPECT_EQ(child<QLineEdit>("max_rating_edit")->text(), "4500");
    EXPECT_EQ(child<QSlider>("min_popularity_slider")->value(), -100);
    EXPECT_EQ(child<QLineEdit>("min_popularity_edit")->text(), "-150");
    EXPECT_TRUE(sent_.empty()) << "a refresh is not user input";

    QApplication::setActiveWindow(host_.get());
    min_edit->setFocus();
    // Focus arrives through the event loop, so poll until it is there before typing.
    ASSERT_TRUE(testing::wait_until([min_edit] { return min_edit->hasFocus(); }));
    // Selecting all makes "1500" replace "800".
    min_edit->selectAll();
    type_into(min_edit, "1500");
    const auto* typed = last_search_message<search_tab_msg::MinRatingChanged>();
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->value, 1500);
    apply_sent(app);
    EXPECT_EQ(app.search_tab.min_rating, 1500);

    // A letter is refused ("abc" was shown while 0 was used); an emptied
    // field shows the value in use again once left; Enter searches.
    const std::size_t before = sent_.size();
    // Every letter is refused, so the text stays "1500" and no message is sent.
    type_into(min_edit, "x");
    type_into(min_edit, "abc");
    EXPECT_EQ(sent_.size(), before);
    pane.render(app);
    EXPECT_EQ(min_edit->text(), "1500");
    min_edit->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(min_edit, &erase);
    // While the emptied input has focus, a render leaves it empty instead of writing back 1500.
    pane.render(app);
    EXPECT_EQ(min_edit->text(), "") << "left alone while typed into";
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(min_edit, &enter);
    EXPECT_NE(last_search_message<search_tab_msg::Search>(), nullptr);
    // Leaving the input brings back the value in use.
    child<QLineEdit>("max_rating_edit")->setFocus();
    EXPECT_EQ(min_edit->text(), "1500");

    // A step past the end moves nothing and keeps 4500; a step back sends the
    // new position, and the refresh then follows the state.
    auto* max_slider = child<QSlider>("max_rating_slider");
    const std::size_t sent_before_steps = sent_.size();
    // The slider is already at 3000, so a step up changes no value and sends nothing.
    max_slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(sent_.size(), sent_before_steps);
    // A single step down gives 2999, which is sent.
    max_slider->triggerAction(QAbstractSlider::SliderSingleStepSub);
    const auto* moved = last_search_message<search_tab_msg::MaxRatingChanged>();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->value, 2999);
    apply_sent(app);
    min_edit->clearFocus();
    pane.render(app);
    // The state now holds 2999 instead of 4500, so the input follows the state.
    EXPECT_EQ(child<QLineEdit>("max_rating_edit")->text(), "2999");
}

TEST_F(SidePanel, PickListsAndButtonsOfTheForm) {
    App app;
    app.locale.translations = testing::source_translations();
    auto& pane = install(std::make_unique<ui::SearchPane>(sink()));
    pane.render(app);

    auto* themes = child<QComboBox>("theme_box");
    ASSERT_EQ(themes->count(), 70);
    EXPECT_EQ(themes->itemText(0), "All themes");
    auto* details = child<QWidget>("opening_details");
    EXPECT_TRUE(details->isHidden()) << "no variation or side without an opening";

    auto* openings = child<QComboBox>("opening_box");
    ASSERT_EQ(openings->count(), 57);
    // The opening is looked up by its item data, so the list order does not matter.
    const int italian = openings->findData(int(OpeningFilter::ItalianGame));
    emit openings->activated(italian);
    const auto* chosen = last_search_message<search_tab_msg::OpeningSelected>();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->opening.opening, OpeningFilter::ItalianGame);
    // The state changes only through apply_sent; then render shows the variations for the chosen
    // opening.
    apply_sent(app);
    pane.render(app);
    EXPECT_FALSE(details->isHidden());
    auto* variations = child<QComboBox>("variation_box");
    ASSERT_EQ(std::size_t(variations->count()), variation_list(OpeningFilter::ItalianGame).size());
    EXPECT_EQ(variations->currentIndex(), 0) << "Any_Variation";
    EXPECT_TRUE(child<QRadioButton>("side_any")->isChecked());

    // No apply follows these clicks, so each check is only of the message just sent.
    child<QRadioButton>("side_black")->click();
    const auto* side = last_search_message<search_tab_msg::SideSelected>();
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->side, OpeningSide::Black);

    child<QPushButton>("promotion_1")->click();
    const auto* promotion = last_search_message<search_tab_msg::PromotionSelected>();
    ASSERT_NE(promotion, nullptr);
    EXPECT_EQ(promotion->piece, 1);

    child<QRadioButton>("source_favorites")->click();
    const auto* source = last_search_message<search_tab_msg::SourceSelected>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->source, SearchSource::Favorites);

    auto* search = child<QPushButton>("search_button");
    EXPECT_EQ(search->text(), QStringLiteral("🔍 Search puzzles"));
    search->click();
    EXPECT_NE(last_search_message<search_tab_msg::Search>(), nullptr);

    // Choosing Any again hides the variation list and the side radios.
    app.search_tab.opening.opening = OpeningFilter::Any;
    pane.render(app);
    EXPECT_TRUE(details->isHidden());
}

// With no side chosen no side radio is selected, "any" included; a click on a
// radio that the state does not follow is undone by the next refresh, for
// the sides and the sources alike.
TEST_F(SidePanel, RadiosShowTheStateAfterEveryRefreshAndNoSideWhenNoneIsChosen) {
    App app;
    app.locale.translations = testing::source_translations();
    app.search_tab.opening.opening = OpeningFilter::ItalianGame;
    app.search_tab.side = std::nullopt;
    auto& pane = install(std::make_unique<ui::SearchPane>(sink()));
    pane.render(app);
    const char* sides[] = {"side_any", "side_white", "side_black"};
    // Concatenates the names of the checked radios: "" means none, and a single name means exactly
    // that one.
    const auto checked_sides = [&] {
        std::string checked;
        for (const char* name : sides)
            if (child<QRadioButton>(name)->isChecked()) checked += name;
        return checked;
    };
    EXPECT_EQ(checked_sides(), "");

    child<QRadioButton>("side_black")->click();
    EXPECT_EQ(checked_sides(), "side_black") << "the click ticked it";
    // Nothing applies the sent message here, so the render puts back the state's empty side.
    pane.render(app);
    EXPECT_EQ(checked_sides(), "") << "the state still has no side";

    app.search_tab.side = OpeningSide::White;
    pane.render(app);
    EXPECT_EQ(checked_sides(), "side_white");
    child<QRadioButton>("side_any")->click();
    pane.render(app);
    EXPECT_EQ(checked_sides(), "side_white");

    child<QRadioButton>("source_favorites")->click();
    pane.render(app);
    EXPECT_TRUE(child<QRadioButton>("source_puzzles_db")->isChecked());
    EXPECT_FALSE(child<QRadioButton>("source_favorites")->isChecked());
    // Three messages: the side_black, side_any and source_favorites clicks.
    EXPECT_EQ(sent_.size(), 3u) << "one message per click, none from a refresh";
}

TEST_F(SidePanel, ProgressReplacesTheFormWhileSearching) {
    App app;
    app.locale.translations = testing::source_translations();
    app.search_tab.searching = true;
    app.search_tab.scanned = 250;
    app.search_tab.total = 1000;
    app.search_tab.matched = 7;
    auto& pane = install(std::make_unique<ui::SearchPane>(sink()));
    pane.render(app);

    auto* root = qobject_cast<QStackedWidget*>(pane.widget());
    ASSERT_NE(root, nullptr);
    auto* bar = child<QProgressBar>("search_progress");
    EXPECT_EQ(root->currentWidget(), bar->parentWidget());
    // 250 of 1000 scanned shows 25 percent.
    EXPECT_EQ(bar->value(), 25);
    EXPECT_EQ(child<QLabel>("search_scanned")->text(), "Scanned: 250 / 1000");
    EXPECT_EQ(child<QLabel>("search_matched")->text(), "Matched: 7 Puzzles");

    // With every count at zero, the bar shows 0 rather than dividing by zero.
    app.search_tab.scanned = app.search_tab.total = app.search_tab.matched = 0;
    pane.render(app);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(child<QLabel>("search_scanned")->text(), "Scanned: 0 / 0");
    EXPECT_EQ(child<QLabel>("search_matched")->text(), "Matched: 0 Puzzles");

    app.search_tab.searching = false;
    pane.render(app);
    // When searching ends, the stack shows another page instead of the bar's.
    EXPECT_NE(root->currentWidget(), bar->parentWidget());
}

TEST(SearchProgressPercent, WholePercentWithinRange) {
    struct Case {
        const char* rule;
        std::uint64_t scanned, total;
        int percent;
    };
    const Case cases[] = {
        {"nothing to scan", 0, 0, 0},
        {"rounds down", 999, 1000, 99},
        {"estimate passed", 1200, 1000, 100},
        {"no overflow on huge counts", UINT64_MAX / 2, UINT64_MAX, 49},
    };
    for (const Case& c : cases) EXPECT_EQ(search_progress_percent(c.scanned, c.total), c.percent) << c.rule;
}

TEST_F(SidePanel, CurrentPuzzleFactsAndButtons) {
    App app;
    app.locale.translations = testing::source_translations();
    auto& pane = install(std::make_unique<ui::CurrentPuzzlePane>(sink()));
    pane.render(app);
    auto* no_puzzle = child<QLabel>("no_puzzle");
    EXPECT_EQ(no_puzzle->text(), "No puzzle loaded. Use the search to find puzzles.");
    EXPECT_TRUE(no_puzzle->isVisible());

    Puzzle tricky = testing::mate_in_two_row();
    tricky.themes = "<b>fork</b> pin";  // outside text is shown as it stands
    app.puzzle.puzzles = {testing::mate_in_two_row(), tricky};
    // Index 1 is the second puzzle, shown as "2 / 2" in the heading.
    app.puzzle.current_puzzle = 1;
    app.puzzle.puzzle_fen = "q3k1nr/1pp1nQpp/3p4/1P2p3/4P3/B1PP1b2/B5PP/5K2 w k - 1 18";
    pane.render(app);

    EXPECT_FALSE(no_puzzle->isVisible());
    EXPECT_EQ(child<QLineEdit>("puzzle_link")->text(), "https://lichess.org/training/00sHx");
    EXPECT_EQ(child<QLabel>("rating")->text(), "Rating: 1760");
    EXPECT_EQ(child<QLabel>("times_played")->text(), "Times played: 72");
    EXPECT_EQ(child<QLabel>("puzzle_themes")->text(), "<b>fork</b> pin");
    // Plain-text format, so the markup in the themes is shown as written rather than read as HTML.
    EXPECT_EQ(child<QLabel>("puzzle_themes")->textFormat(), Qt::PlainText);
    EXPECT_TRUE(child<QLabel>("puzzle_heading")->text().contains("2 / 2"));
    EXPECT_EQ(child<QLineEdit>("game_url")->text(), "https://lichess.org/yyznGmXs/black#34");

    child<QPushButton>("copy_fen")->click();
    const auto* copied = last_puzzle_message<puzzle_tab::CopyToClipboard>();
    ASSERT_NE(copied, nullptr);
    // Copy sends the position's FEN from the state.
    EXPECT_EQ(copied->text, app.puzzle.puzzle_fen);

    child<QPushButton>("open_link")->click();
    const auto* opened = last_puzzle_message<puzzle_tab::OpenLink>();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->url, "https://lichess.org/training/00sHx");

    child<QPushButton>("export_pgn")->click();
    EXPECT_NE(last_puzzle_message<puzzle_tab::ExportPgn>(), nullptr);

    // An index past the list (say after a shorter result) shows the notice again.
    app.puzzle.current_puzzle = 2;
    pane.render(app);
    EXPECT_TRUE(no_puzzle->isVisible());
}

// The threshold names are never cut ("Popularidade míni…" at a fixed 120 px).
TEST_F(SidePanel, ThresholdNamesAreWholeInEveryLanguage) {
    // Installed once; each language re-renders the same pane.
    auto& pane = install(std::make_unique<ui::SearchPane>(sink()));
    for (const Language language : all_values<Language>()) {
        SCOPED_TRACE(int(language));
        App app;
        app.locale.translations = testing::source_translations();
        app.search_tab.language = language;
        pane.render(app);
        // Widths are assigned only when the layout runs, so pending events are processed before
        // measuring.
        QCoreApplication::processEvents();  // the layout sizes the names
        for (const char* key : {"min_rating", "max_rating", "min_popularity"}) {
            const QString text = QString::fromStdString(tr(testing::source_translations(), language, key));
            const auto labels = host_->findChildren<QLabel*>();
            // The label is found by its exact translated text, so each language checks its own
            // words.
            const auto found = std::find_if(labels.begin(), labels.end(), [&](QLabel* l) { return l->text() == text; });
            ASSERT_NE(found, labels.end()) << key;
            // The label must be at least as wide as its text's advance, so nothing is cut off.
            EXPECT_GE((*found)->width(), (*found)->fontMetrics().horizontalAdvance(text)) << key;
        }
    }
}

TEST_F(SidePanel, TabNamesFollowTheirTabsLanguage) {
    App app;
    app.locale.translations = testing::source_translations();
    app.search_tab.language = Language::French;
    app.settings_tab.language = Language::English;
    app.puzzle.puzzle_tab_language = Language::English;
    // Each tab's name follows its own tab's language: settings and current puzzle are English
    // here, search is French.
    EXPECT_EQ(side_panel_tab_name(app, PanelTab::Settings), "Settings");
    EXPECT_EQ(side_panel_tab_name(app, PanelTab::CurrentPuzzle), "Current Puzzle");
    const auto french = side_panel_tab_name(app, PanelTab::SearchPuzzles);
    ASSERT_TRUE(french.has_value());
    EXPECT_EQ(*french, tr(testing::source_translations(), Language::French, "search"));
    EXPECT_NE(*french, "search") << "the French file has the key";
    // The notation tab has no name.
    EXPECT_FALSE(side_panel_tab_name(app, PanelTab::Notation).has_value());
}

}  // namespace
}  // namespace corvane
