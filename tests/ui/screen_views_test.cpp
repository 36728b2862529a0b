/*
 * Tests ScreenViews, which holds a view for each Screen, chooses the one to show from App state
 * and renders it inside a parent widget. The tests cover the engine integrity screen, the puzzle
 * database prompt and the theme taken from the settings page. Most tests render a state directly
 * and read back visible texts, buttons found by prefix or object name, and widget geometry. Two
 * tests click instead and wait for the Runtime to change state and re-render. engine_less_app
 * looks at the real system, so installed_engine() and maker_host() decide which buttons exist, and
 * some tests skip on them.
 */
#include <gtest/gtest.h>
#include "support/board_app.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/app.h"
#include "core/task.h"
#include "io/engine/installed_engine.h"
#include "io/settings/settings_file.h"
#include "support/qt_application.h"
#include "support/temp_home.h"
#include "ui/runtime.h"
#include "ui/screen_views.h"
#include "ui/styles.h"
#include "effects/system_environment.h"
#include "window/update_check.h"

namespace corvane {
namespace {

using testing::wait_until;

// A fresh start with no engine saved, looking at the real files.
App engine_less_app() {
    // SystemEnvironment makes engine detection depend on this machine, and puzzle_db_ready leaves
    // the engine as the only missing piece.
    App app = testing::boot_state_app(std::make_shared<SystemEnvironment>());
    app.puzzle_db.puzzle_db_ready = true;
    return app;
}

// The texts of the visible labels and buttons under `root`.
QStringList visible_texts(QWidget* root) {
    // Labels count only when visible relative to root and not empty.
    QStringList texts;
    for (auto* label : root->findChildren<QLabel*>())
        if (label->isVisibleTo(root) && !label->text().isEmpty()) texts << label->text();
    // In button text Qt reads a single & as a shortcut marker and shows && as one &, so the
    // collected texts are unescaped to match what is displayed.
    for (auto* button : root->findChildren<QPushButton*>())
        if (button->isVisibleTo(root))
            texts << QString(button->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
    return texts;
}

// The visible texts without the invisible isolation marks the translations
// put around the values they fill in.
QStringList plain_texts(QWidget* root) {
    QStringList texts = visible_texts(root);
    // U+2068 and U+2069 are the Unicode first-strong-isolate and pop-directional-isolate marks.
    for (QString& text : texts) text.remove(QChar(0x2068)).remove(QChar(0x2069));
    return texts;
}

// Returns the first visible button whose text starts with prefix, or nullptr if there is none;
// when several match, findChildren order decides.
QPushButton* visible_button(QWidget* root, const QString& prefix) {
    for (auto* button : root->findChildren<QPushButton*>())
        if (button->isVisibleTo(root) && button->text().startsWith(prefix)) return button;
    return nullptr;
}

TEST(EngineIntegrityScreen, ShowsItsTextsTheErrorTheProgressAndTheWaysToGetAnEngine) {
    testing::TempHome home;
    testing::qt_application();
    App app = engine_less_app();
    ui::Runtime runtime(app);
    QWidget window;
    ui::ScreenViews screens(&window, runtime);
    window.resize(1010, 680);
    window.show();

    screens.render(app);
    ASSERT_EQ(screens.shown(), Screen::EngineIntegrity);
    // Every screen has a view, so the engine screen's widget can be fetched and inspected
    // directly.
    QWidget* root = screens.view(Screen::EngineIntegrity).widget();
    EXPECT_TRUE(root->isVisible());
    QStringList texts = visible_texts(root);
    EXPECT_TRUE(texts.contains(QString::fromUtf8("🚀 Stockfish Engine Structural Integrity Core")))
        << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("🔍 Repair Integrity & Install Engine")));
    // The raw text keeps && so that one & is displayed.
    EXPECT_EQ(visible_button(root, QString::fromUtf8("🔍"))->text(),
              QString::fromUtf8("🔍 Repair Integrity && Install Engine"))
        << "an ampersand is shown, not taken as a shortcut marker";
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Choose engine file…")));
    EXPECT_FALSE(texts.filter(QString::fromUtf8("❌")).size() > 0) << "no error yet";
    // Whether this machine has an engine installed decides if the button exists, and when it does,
    // the button names its path.
    const auto installed = installed_engine();
    QPushButton* use_installed = visible_button(root, QStringLiteral("Use installed engine ("));
    EXPECT_EQ(use_installed != nullptr, installed.has_value());
    if (installed) {
        EXPECT_EQ(use_installed->text().toStdString(), "Use installed engine (" + installed->string() + ")");
    }

    // A failed download shows its own reason, as plain text, under no
    // label that would call every failure a verification failure.
    app.engine_download.engine_download_error = "<b>timeout</b>";
    screens.render(app);
    texts = visible_texts(root);
    EXPECT_TRUE(texts.contains(QString::fromUtf8("❌ <b>timeout</b>")))
        << texts.join('|').toStdString();
    // Every label uses plain text, so the <b> tags above show literally and are not read as
    // markup.
    for (auto* label : root->findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);

    // While the download runs: progress instead of the buttons.
    app.engine_download.engine_downloading = true;
    // 1025 bytes is expected as 1.0 KB and 2 * 1048576 + 1 as 2.00 MB. The percent 42.46 appears
    // as 42.5% in text but as 42 on the integer progress bar.
    app.engine_download.engine_download_bytes = 1025;
    app.engine_download.engine_download_total = 2 * 1048576 + 1;
    app.engine_download.engine_download_percent = 42.46f;
    app.engine_download.engine_download_speed = 1.5f;
    screens.render(app);
    texts = visible_texts(root);
    EXPECT_TRUE(texts.contains(QString::fromUtf8("📥 Data: 1.0 KB / 2.00 MB"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("⚡ Speed: 1.50 MB/s")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Syncing binary chunk distribution...")));
    EXPECT_TRUE(texts.contains(QStringLiteral("42.5%")));
    EXPECT_EQ(visible_button(root, QString::fromUtf8("🔍")), nullptr);
    EXPECT_EQ(texts.filter(QString::fromUtf8("❌")).size(), 0);
    EXPECT_EQ(root->findChild<QProgressBar*>()->value(), 42);
    // With no bytes received yet, the status switches to the link validation text instead of the
    // chunk text.
    app.engine_download.engine_download_bytes = 0;
    screens.render(app);
    EXPECT_TRUE(visible_texts(root).contains(QStringLiteral("Initializing link validation...")));
}

// Skipped without an installed engine. on_refreshed re-renders the screens after each state
// change, so the click travels through the runtime and back into the view.
TEST(EngineIntegrityScreen, UsingTheInstalledEngineStoresItAndShowsTheApplication) {
    if (!installed_engine()) GTEST_SKIP() << "no system engine installed";
    testing::TempHome home;
    testing::qt_application();
    ui::Runtime runtime(engine_less_app());
    QWidget window;
    ui::ScreenViews screens(&window, runtime);
    runtime.on_refreshed = [&](const App& app) { screens.render(app); };
    window.show();
    // Starting with an empty task runs a first refresh, which renders the engine screen before the
    // click.
    runtime.start(Task::none());
    ASSERT_EQ(screens.shown(), Screen::EngineIntegrity);

    QPushButton* use_installed =
        visible_button(screens.view(Screen::EngineIntegrity).widget(), QStringLiteral("Use installed engine ("));
    ASSERT_NE(use_installed, nullptr);
    use_installed->click();
    ASSERT_TRUE(wait_until([&] { return screens.shown() == Screen::MainLayout; }));
    const std::string path = installed_engine()->string();
    EXPECT_EQ(runtime.app().settings_tab.applied.engine_path, path);
    // Written by the runtime's file writer, off the GUI thread.
    EXPECT_TRUE(wait_until([&] { return TessarollConfig::load().engine_path == path; }));
}

// A build without the maker's host cannot download the engine: the button
// says so beside it, and the engine found on the system is the first choice.
TEST(EngineIntegrityScreen, WithoutAMakerHostTheRepairIsDisabledWithItsReason) {
    // Runs only in builds whose maker_host() is empty.
    if (!maker_host().empty()) GTEST_SKIP() << "this build has a maker's host";
    testing::BoardAppHome home;
    testing::qt_application();
    App app = engine_less_app();
    ui::Runtime runtime(app);
    QWidget window;
    ui::ScreenViews screens(&window, runtime);
    window.resize(1010, 680);
    window.show();
    screens.render(app);
    QCoreApplication::processEvents();
    QWidget* root = screens.view(Screen::EngineIntegrity).widget();

    auto* repair = root->findChild<QPushButton*>(QStringLiteral("repair_engine"));
    auto* reason = root->findChild<QLabel*>(QStringLiteral("repair_unavailable_reason"));
    ASSERT_TRUE(repair && reason);
    EXPECT_TRUE(repair->isVisible());
    EXPECT_FALSE(repair->isEnabled());
    EXPECT_TRUE(reason->isVisible());
    EXPECT_EQ(reason->text().toStdString(), tr(testing::source_translations(), Language::English, "engine_download_no_host"));
    // y_of maps a widget's top into root coordinates. Two middles closer than one button height
    // mean the widgets sit on the same row, and the larger x puts the reason to the right.
    const auto y_of = [&](QWidget* w) { return w->mapTo(root, QPoint(0, 0)).y(); };
    const auto middle = [&](QWidget* w) { return y_of(w) + w->height() / 2; };
    EXPECT_LT(std::abs(middle(reason) - middle(repair)), repair->height()) << "the reason stands beside the button";
    EXPECT_GT(reason->mapTo(root, QPoint(0, 0)).x(), repair->mapTo(root, QPoint(0, 0)).x());
    EXPECT_FALSE(visible_texts(root).join('|').contains(QStringLiteral("automatically")))
        << "no automatic repair is promised";

    auto* installed = root->findChild<QPushButton*>(QStringLiteral("use_installed_engine"));
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->isVisible(), installed_engine().has_value());
    if (installed_engine()) {
        // When an engine is installed, its button sits above both the file chooser and the
        // disabled repair button.
        EXPECT_LT(y_of(installed), y_of(visible_button(root, QString::fromUtf8("Choose engine file"))));
        EXPECT_LT(y_of(installed), y_of(repair));
    }
}

TEST(PuzzleDbPrompt, OffersTheDownloadShowsItsProgressAndAFailureWithARetry) {
    testing::BoardAppHome home;  // the translations
    testing::qt_application();
    App app = testing::boot_state_app();
    app.puzzle_db.puzzle_db_ready = false;
    ui::Runtime runtime(app);
    QWidget window;
    ui::ScreenViews screens(&window, runtime);
    // The prompt's view is rendered directly, so it can be checked whichever screen ScreenViews
    // would choose.
    ui::ScreenView& prompt = screens.view(Screen::PuzzleDbPrompt);
    QWidget* root = prompt.widget();

    prompt.render(app);
    QStringList texts = visible_texts(root);
    EXPECT_TRUE(texts.contains(QStringLiteral("Puzzle database not found"))) << texts.join('|').toStdString();
    ASSERT_NE(visible_button(root, QStringLiteral("Download")), nullptr);
    EXPECT_TRUE(visible_button(root, QStringLiteral("Download"))->isEnabled());

    // The busy button names the phase, and the percent says what it measures.
    app.puzzle_db.puzzle_db_downloading = true;
    // The state holds " 42.00%" with a leading space, while the expected text has none.
    app.puzzle_db.puzzle_db_progress_text = " 42.00%";
    prompt.render(app);
    texts = plain_texts(root);
    EXPECT_TRUE(texts.contains(QStringLiteral("42.00% of the archive downloaded"))) << texts.join('|').toStdString();
    ASSERT_NE(visible_button(root, QStringLiteral("Downloading...")), nullptr);
    EXPECT_FALSE(visible_button(root, QStringLiteral("Downloading..."))->isEnabled());
    // downloading stays true here, yet the unpacking text and button replace the downloading ones.
    app.puzzle_db.puzzle_db_unpacking = true;
    app.puzzle_db.puzzle_db_progress_text = " 7.50%";
    prompt.render(app);
    texts = plain_texts(root);
    EXPECT_TRUE(texts.contains(QStringLiteral("7.50% of the archive unpacked"))) << texts.join('|').toStdString();
    EXPECT_EQ(visible_button(root, QStringLiteral("Downloading...")), nullptr);
    ASSERT_NE(visible_button(root, QStringLiteral("Unpacking...")), nullptr);
    EXPECT_FALSE(visible_button(root, QStringLiteral("Unpacking..."))->isEnabled());
    // The Dutch strings come from the translations that BoardAppHome provides.
    app.locale.language = Language::Dutch;
    prompt.render(app);
    texts = plain_texts(root);
    EXPECT_TRUE(texts.contains(QStringLiteral("7.50% van het archief uitgepakt"))) << texts.join('|').toStdString();
    ASSERT_NE(visible_button(root, QStringLiteral("Bezig met uitpakken...")), nullptr);
    app.locale.language = Language::English;
    app.puzzle_db.puzzle_db_unpacking = false;
    app.puzzle_db.puzzle_db_progress_text = " 42.00%";

    // The failure's reason stays in view, as plain text, with a button that starts again.
    app.puzzle_db.puzzle_db_downloading = false;
    // Downloading is off and an error is set, so the error shows, and the stale progress text must
    // not show even though it is still in the state.
    app.puzzle_db.puzzle_db_download_error = "The download failed: <b>Connection timed out</b>";
    prompt.render(app);
    texts = visible_texts(root);
    EXPECT_TRUE(texts.contains(QStringLiteral("The download failed: <b>Connection timed out</b>")))
        << texts.join('|').toStdString();
    EXPECT_FALSE(plain_texts(root).contains(QStringLiteral("42.00% of the archive downloaded")));
    ASSERT_NE(visible_button(root, QStringLiteral("Retry download")), nullptr);
    EXPECT_TRUE(visible_button(root, QStringLiteral("Retry download"))->isEnabled());
    for (auto* label : root->findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST(PuzzleDbPrompt, ALongFailureIsShownWhole) {
    testing::BoardAppHome home;
    testing::qt_application();
    App app = testing::boot_state_app();
    // An existing engine file and engine_file_found make the puzzle prompt, not the engine screen,
    // the one shown.
    const std::string engine = (home.home().work() / "engine").string();
    std::ofstream(engine) << "#!/bin/sh\n";
    app.settings_tab.applied.engine_path = engine;
    app.engine.engine_file_found = true;
    app.puzzle_db.puzzle_db_ready = false;
    app.puzzle_db.puzzle_db_download_error =
        "The downloaded archive could not be unpacked: Data corruption detected in "
        "/home/someone/.local/share/Corvane/lichess_db_puzzle.csv.zst after 1 234 567 bytes; the download "
        "will start again from the beginning when you retry it.";
    ui::Runtime runtime(app);
    QWidget window;
    ui::ScreenViews screens(&window, runtime);
    window.resize(800, 600);
    window.show();
    screens.render(app);
    QCoreApplication::processEvents();
    auto* error = screens.view(Screen::PuzzleDbPrompt).widget()->findChild<QLabel*>(QStringLiteral("puzzle_db_error"));
    ASSERT_NE(error, nullptr);
    ASSERT_TRUE(error->isVisible());
    // heightForWidth at the label's width gives the height its wrapped text needs. More than two
    // line heights shows that it wraps, and a label at least that tall shows nothing is cut off.
    const int needed = error->heightForWidth(error->width());
    EXPECT_GT(needed, 2 * error->fontMetrics().height()) << "the text wraps to several lines";
    EXPECT_GE(error->height(), needed) << "every wrapped line is shown";
    // The label's right edge stays within the 800-pixel window.
    EXPECT_LE(error->mapTo(&window, QPoint(error->width(), 0)).x(), window.width()) << "and fits the window";
}

TEST(Theme, TheSettingsPageThemeColoursTheApplicationAndIsAppliedOnlyWhenItChanges) {
    testing::TempHome home;
    testing::qt_application();
    ui::ThemeApplier applier;
    // apply returns true when the theme changes and false when the same theme is applied again.
    EXPECT_TRUE(applier.apply(BoardTheme::BlueDark));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x46, 0x63, 0x75));
    EXPECT_EQ(QApplication::palette().color(QPalette::Button), QColor(0xEB, 0xF9, 0xFF));
    EXPECT_EQ(qApp->styleSheet(), ui::theme_style_sheet(BoardTheme::BlueDark));
    EXPECT_FALSE(applier.apply(BoardTheme::BlueDark));
    // The same address on both calls shows the style sheet is kept and returned by reference.
    EXPECT_EQ(&ui::theme_style_sheet(BoardTheme::BlueDark), &ui::theme_style_sheet(BoardTheme::BlueDark))
        << "built once and cached";

    // Through the view refresh: the page's (unsaved) theme decides.
    App app = engine_less_app();
    // The page's unsaved board_theme is set, not the applied settings, and the render is expected
    // to follow it.
    app.settings_tab.board_theme = BoardTheme::Enby;
    ui::Runtime runtime(app);
    QWidget window;
    ui::ScreenViews screens(&window, runtime);
    screens.render(app);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x8E, 0x65, 0xA1));
    // Widgets take named styles through the corvaneStyle property selector in the application
    // style sheet.
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("[corvaneStyle=\"screen_card\"]")));

    // A named style reaches the widget: the first choice (the repair, or the
    // installed engine in a build without a download host) is bright blue.
    window.show();
    // Which button comes first depends on maker_host(), so the one sampled changes with the build.
    QPushButton* repair = screens.view(Screen::EngineIntegrity)
                              .widget()
                              ->findChild<QPushButton*>(maker_host().empty() ? QStringLiteral("use_installed_engine")
                                                                             : QStringLiteral("repair_engine"));
    ASSERT_NE(repair, nullptr);
    const QImage image = repair->grab().toImage();
    // The pixel 6 px in from the left at half height lies in the button's fill, away from its
    // text; each channel may differ by 3 from 31, 133, 235.
    const QColor centre_left = image.pixelColor(6, image.height() / 2);
    EXPECT_NEAR(centre_left.red(), 31, 3);
    EXPECT_NEAR(centre_left.green(), 133, 3);
    EXPECT_NEAR(centre_left.blue(), 235, 3);
}

}  // namespace
}  // namespace corvane
