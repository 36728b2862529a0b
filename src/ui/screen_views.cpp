/*
 * Builds the top-level screens and switches between them in one stacked layout on the window.
 * ScreenViews keeps one view slot per Screen value and fills a slot the first time that screen is
 * rendered or asked for. render picks the screen from the state, calls shown() when the shown
 * screen changes, then render(), then makes that widget current. The views here read App in render
 * and turn clicks into messages queued on the Runtime; the state they show changes only through
 * later renders. set_view swaps a view in place and keeps its position in the stack.
 */
#include "ui/screen_views.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cmath>

#include "engine/byte_size.h"
#include "engine/engine_download.h"
#include "io/engine/engine_download_file.h"
#include "io/engine/installed_engine.h"
#include "settings/translations.h"
#include "text/number_format.h"
#include "ui/labels.h"
#include "ui/report_dashboard_view.h"
#include "ui/runtime.h"
#include "ui/setup_page_view.h"
#include "ui/side_panel_widgets.h"
#include "views/puzzle_db_prompt_texts.h"
#include "window/update_check.h"

namespace corvane::ui {

namespace {

// A word-wrapped label of fixed width: centring layouts do not pass its
// wrapped height up by themselves.
void set_wrapped_text(QLabel* label, const QString& text) {
    // Skipping an unchanged text avoids measuring again on every render. heightForWidth uses the
    // label's current width, so callers fix the width first; the minimum height then reserves
    // every wrapped line.
    if (label->text() == text) return;
    label->setText(text);
    label->setMinimumHeight(label->heightForWidth(label->width()));
}

// The screens' texts stand in the middle unless a row places them.
QLabel* screen_label(QWidget* parent, int size, std::optional<Rgba> colour = std::nullopt,
                     Qt::Alignment alignment = Qt::AlignCenter) {
    // The label starts empty; callers set its text afterwards.
    QLabel* label = plain_label(parent, {}, size, colour);
    label->setAlignment(alignment);
    return label;
}

// pad_v and pad_h are the vertical and horizontal padding, 5 and 10 by default. The text passes
// through button_text before it is shown.
QPushButton* button(QWidget* parent, const QString& text, int size, ButtonStyleId style, int pad_v = 5,
                    int pad_h = 10) {
    auto* b = new QPushButton(button_text(text), parent);
    set_text_size(b, size);
    set_style(b, style);
    set_padding(b, pad_v, pad_h);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A page whose content sits in the middle of the window.
QWidget* centred_page(QWidget* content) {
    // Stretches above, below and on both sides keep content at its size hint in the middle of the
    // page.
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(content);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
    // Reparenting makes the page own the content, so the content is deleted along with the page.
    content->setParent(page);
    return page;
}

// Callers reach this column through frame->layout() and cast it back to QVBoxLayout. That cast
// holds only because this is the layout installed here.
QFrame* card(int margin_v, int margin_h) {
    auto* frame = new QFrame;
    set_style(frame, ContainerStyleId::ScreenCard);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(margin_h, margin_v, margin_h, margin_v);
    column->setSpacing(0);
    return frame;
}

// ---- Engine integrity screen ----------------------------------------------

// Why this build cannot download the engine (the translation key of the
// reason), or nothing when it can.
std::optional<std::string_view> engine_download_blocker() {
    // The host is checked first, so a build lacking both a host and a checksum reports the host
    // key. A checksum that is not SHA-256 hex also blocks the download.
    if (maker_host().empty()) return "engine_download_no_host";
    if (!is_sha256_hex(pinned_engine_sha256())) return "engine_download_no_checksum";
    return std::nullopt;
}

// Shown while no usable engine is configured or an engine download runs. It
// offers the download, a file dialog, and an engine installed on the system.
class EngineIntegrityView : public ScreenView {
public:
    // blocker_ is read once, so the button order, sizes and the reason label stay fixed for the
    // view's lifetime.
    explicit EngineIntegrityView(Runtime& runtime) : blocker_(engine_download_blocker()) {
        QFrame* frame = card(32, 40);
        auto* column = static_cast<QVBoxLayout*>(frame->layout());
        auto* title = screen_label(frame, 32);
        title->setText(QString::fromUtf8("🚀 Stockfish Engine Structural Integrity Core"));
        auto* text = screen_label(frame, 14, Rgba{0.5f, 0.6f, 0.7f, 1.0f});
        text->setWordWrap(true);
        // The width is fixed before set_wrapped_text, so the wrapped height is measured at 550.
        text->setFixedWidth(550);
        // Without a download there is nothing automatic to promise.
        set_wrapped_text(
            text, blocker_ ? QStringLiteral("Corvane has detected that your configured engine path is invalid or the "
                                            "file is missing.")
                           : QStringLiteral("Corvane has detected that your configured engine path is invalid or the "
                                            "file is missing. The system will automatically sync the settings to "
                                            "repair the required components."));
        column->addWidget(title, 0, Qt::AlignHCenter);
        column->addSpacing(8);
        column->addWidget(text, 0, Qt::AlignHCenter);
        column->addSpacing(25);

        // While a download runs.
        progress_box_ = new QWidget(frame);
        auto* progress_column = new QVBoxLayout(progress_box_);
        progress_column->setContentsMargins(0, 0, 0, 0);
        progress_column->setSpacing(8);
        auto* data_row = new QHBoxLayout;
        data_ = screen_label(progress_box_, 14, Rgba{0.7f, 0.75f, 0.8f, 1.0f}, Qt::AlignLeft | Qt::AlignVCenter);
        speed_ = screen_label(progress_box_, 14, Rgba{0.1f, 0.75f, 0.35f, 1.0f}, Qt::AlignRight | Qt::AlignVCenter);
        data_row->addWidget(data_);
        data_row->addStretch(1);
        data_row->addWidget(speed_);
        bar_ = new QProgressBar(progress_box_);
        bar_->setRange(0, 100);
        bar_->setTextVisible(false);
        auto* phase_row = new QHBoxLayout;
        phase_ = screen_label(progress_box_, 15, std::nullopt, Qt::AlignLeft | Qt::AlignVCenter);
        percent_ = screen_label(progress_box_, 15, Rgba{0.12f, 0.52f, 0.92f, 1.0f}, Qt::AlignRight | Qt::AlignVCenter);
        phase_row->addWidget(phase_);
        phase_row->addStretch(1);
        phase_row->addWidget(percent_);
        progress_column->addLayout(data_row);
        progress_column->addWidget(bar_);
        progress_column->addLayout(phase_row);
        progress_box_->setFixedWidth(450);
        // progress_box_ and idle_box_ share the card's column; render shows exactly one of them.
        column->addWidget(progress_box_, 0, Qt::AlignHCenter);

        // Otherwise: the last error and the ways to get an engine.
        idle_box_ = new QWidget(frame);
        auto* idle_column = new QVBoxLayout(idle_box_);
        idle_column->setContentsMargins(0, 0, 0, 0);
        idle_column->setSpacing(12);
        error_box_ = new QFrame(idle_box_);
        set_style(error_box_, ContainerStyleId::DangerTint);
        auto* error_layout = new QVBoxLayout(error_box_);
        error_layout->setContentsMargins(12, 12, 12, 12);
        error_ = screen_label(error_box_, 14, Rgba{0.9f, 0.3f, 0.3f, 1.0f});
        error_->setWordWrap(true);
        error_->setFixedWidth(526);
        error_layout->addWidget(error_);
        // Size and style swap with blocker_: the repair button leads when a download can work, and
        // the installed-engine button leads otherwise.
        repair_ = button(idle_box_, QString::fromUtf8("🔍 Repair Integrity & Install Engine"), blocker_ ? 14 : 15,
                         blocker_ ? ButtonStyleId::Standard : ButtonStyleId::BrightBlue);
        choose_ = button(idle_box_, QString::fromUtf8("Choose engine file…"), 14, ButtonStyleId::Standard);
        installed_ =
            button(idle_box_, {}, blocker_ ? 15 : 14, blocker_ ? ButtonStyleId::BrightBlue : ButtonStyleId::Standard);
        installed_->setObjectName(QStringLiteral("use_installed_engine"));
        repair_->setObjectName(QStringLiteral("repair_engine"));
        idle_column->addWidget(error_box_, 0, Qt::AlignHCenter);
        // Captures idle_column by reference and is used only while the constructor runs.
        const auto centred_row = [&](std::initializer_list<QWidget*> widgets) {
            auto* row = new QHBoxLayout;
            row->setSpacing(10);
            row->addStretch(1);
            for (QWidget* widget : widgets) row->addWidget(widget);
            row->addStretch(1);
            idle_column->addLayout(row);
        };
        if (blocker_) {
            // The download cannot work in this build: the engine found on the
            // system comes first, the repair button stays, disabled, with why.
            repair_->setEnabled(false);
            blocked_reason_ =
                screen_label(idle_box_, 13, Rgba{0.6f, 0.6f, 0.65f, 1.0f}, Qt::AlignLeft | Qt::AlignVCenter);
            blocked_reason_->setObjectName(QStringLiteral("repair_unavailable_reason"));
            blocked_reason_->setWordWrap(true);
            blocked_reason_->setFixedWidth(260);
            centred_row({installed_});
            centred_row({choose_});
            centred_row({repair_, blocked_reason_});
        } else {
            idle_column->addWidget(repair_, 0, Qt::AlignHCenter);
            centred_row({choose_, installed_});
        }
        column->addWidget(idle_box_, 0, Qt::AlignHCenter);
        // Stays hidden until shown() finds an engine on the system.
        installed_->setVisible(false);

        // The buttons only queue messages; what they cause comes back through later renders.
        QObject::connect(repair_, &QPushButton::clicked, &runtime,
                         [&runtime] { runtime.enqueue(msg::EngineDownload{engine_download::Start{}}); });
        QObject::connect(choose_, &QPushButton::clicked, &runtime,
                         [&runtime] { runtime.enqueue(msg::Settings{settings_msg::PickEngineFile{}}); });
        // The path is read at click time, so it is the one found by the latest shown(). An empty
        // path sends nothing.
        QObject::connect(installed_, &QPushButton::clicked, &runtime, [this, &runtime] {
            if (!installed_path_.empty()) runtime.enqueue(msg::EngineFilePicked{installed_path_});
        });
        root_ = centred_page(frame);
    }

    QWidget* widget() override { return root_; }

    // Looks for a system engine each time the screen comes up, not per refresh.
    void shown() override {
        // Runs each time the screen becomes the shown one, so an engine installed while another
        // screen was up is found on return. The button text changes only when a path was found.
        const auto found = installed_engine();
        installed_path_ = found ? found->string() : std::string();
        if (!installed_path_.empty())
            sync_text(installed_, QString::fromUtf8("Use installed engine (%1)").arg(qtext(installed_path_)));
        sync_visible(installed_, !installed_path_.empty());
    }

    void render(const App& app) override {
        const bool downloading = app.engine_download.engine_downloading;
        sync_visible(progress_box_, downloading);
        sync_visible(idle_box_, !downloading);
        if (downloading) {
            sync_text(data_, QString::fromUtf8("📥 Data: %1 / %2")
                                 .arg(qtext(format_byte_size(app.engine_download.engine_download_bytes)),
                                      qtext(format_byte_size(app.engine_download.engine_download_total))));
            sync_text(speed_,
                      QString::fromUtf8("⚡ Speed: %1 MB/s")
                          .arg(qtext(format_fixed(app.engine_download.engine_download_speed, 2, SignedZero::Drop))));
            const float percent = app.engine_download.engine_download_percent;
            // A NaN or infinite percent shows 0. Otherwise the value is clamped to 0..100 and
            // truncated, so 42.9 gives 42 and 130 gives 100. The bar is set only on a change.
            const int value = std::isfinite(percent) ? int(std::clamp(percent, 0.0f, 100.0f)) : 0;
            if (bar_->value() != value) bar_->setValue(value);
            // While no byte has arrived, the first phase text stands.
            sync_text(phase_, app.engine_download.engine_download_bytes == 0
                                  ? QStringLiteral("Initializing link validation...")
                                  : QStringLiteral("Syncing binary chunk distribution..."));
            // The label shows the unclamped percent with one decimal place, so it can differ from
            // the bar.
            sync_text(percent_, qtext(format_fixed(percent, 1, SignedZero::Drop)) + QLatin1Char('%'));
            // Returning here leaves the hidden idle widgets as they were.
            return;
        }
        // blocked_reason_ exists only when blocker_ holds a key, so dereferencing blocker_ here is
        // covered. The reason is translated on each render, so a change of language shows at once.
        if (blocked_reason_)
            set_wrapped_text(blocked_reason_,
                             qtext(tr(app.locale.translations, app.locale.language, std::string(*blocker_))));
        // When the error clears, the box is hidden but error_ keeps its last text.
        sync_visible(error_box_, app.engine_download.engine_download_error.has_value());
        if (app.engine_download.engine_download_error)
            set_wrapped_text(error_, QString::fromUtf8("❌ ") + qtext(*app.engine_download.engine_download_error));
    }

private:
    QWidget* root_ = nullptr;
    QWidget* progress_box_ = nullptr;
    QLabel* data_ = nullptr;
    QLabel* speed_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLabel* phase_ = nullptr;
    QLabel* percent_ = nullptr;
    QWidget* idle_box_ = nullptr;
    QFrame* error_box_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* repair_ = nullptr;
    QPushButton* choose_ = nullptr;
    QPushButton* installed_ = nullptr;
    QLabel* blocked_reason_ = nullptr;
    // Empty when the latest shown() found no engine on the system.
    std::string installed_path_;
    // Points at the string literals returned by engine_download_blocker, so the view never
    // dangles.
    std::optional<std::string_view> blocker_;
};

// ---- Update banner ----------------------------------------------------------

// Announces a newer version; "Later" hides it for this run, so the program is
// never locked behind it.
class UpdateBannerView : public ScreenView {
public:
    explicit UpdateBannerView(Runtime& runtime) {
        QFrame* frame = card(32, 48);
        auto* column = static_cast<QVBoxLayout*>(frame->layout());
        column->setSpacing(12);
        auto* title = screen_label(frame, 24);
        title->setText(QString::fromUtf8("🚀 Update Available!"));
        version_ = screen_label(frame, 16, grey(0.4f));
        download_ = button(frame, QStringLiteral("Download Update Now"), 16, ButtonStyleId::Blue);
        auto* later = button(frame, QStringLiteral("Later"), 16, ButtonStyleId::Standard);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(10);
        buttons->addStretch(1);
        buttons->addWidget(download_);
        buttons->addWidget(later);
        buttons->addStretch(1);
        column->addWidget(title);
        column->addWidget(version_);
        column->addSpacing(8);
        column->addLayout(buttons);
        // link_ is empty when the update info gives no usable link; the click then sends nothing,
        // and render has also disabled the button.
        QObject::connect(download_, &QPushButton::clicked, &runtime, [this, &runtime] {
            if (!link_.empty()) runtime.enqueue(msg::OpenWithLauncher{link_});
        });
        // Later changes no widget itself; it only enqueues an update-check result with no update
        // info.
        QObject::connect(later, &QPushButton::clicked, &runtime, [&runtime] {
            runtime.enqueue(msg::UpdateCheckResult{std::nullopt, {}});
        });
        root_ = centred_page(frame);
    }

    QWidget* widget() override { return root_; }

    void render(const App& app) override {
        // Without update info, the last texts, link and button state remain.
        if (!app.update_check.update_info) return;
        // Only an absolute https link reaches the launcher.
        link_ = update_download_link(*app.update_check.update_info).value_or(std::string());
        // The button is enabled only while a link is known.
        sync_enabled(download_, !link_.empty());
        sync_text(version_, QStringLiteral("Version %1 is now available for download.")
                                .arg(qtext(app.update_check.update_info->latest_version)));
    }

private:
    QWidget* root_ = nullptr;
    QLabel* version_ = nullptr;
    QPushButton* download_ = nullptr;
    std::string link_;
};

// ---- Puzzle-database prompt --------------------------------------------------

class PuzzleDbPromptView : public ScreenView {
public:
    explicit PuzzleDbPromptView(Runtime& runtime) {
        auto* column_widget = new QWidget;
        auto* column = new QVBoxLayout(column_widget);
        column->setSpacing(12);
        title_ = screen_label(column_widget, 30);
        question_ = screen_label(column_widget, 16);
        size_ = screen_label(column_widget, 16);
        button_ = button(column_widget, {}, 16, ButtonStyleId::Standard);
        progress_ = screen_label(column_widget, 20);
        progress_->setWordWrap(true);
        // A failed download names its reason here; the button then retries.
        error_ = screen_label(column_widget, 14, Rgba{0.9f, 0.3f, 0.3f, 1.0f});
        error_->setObjectName(QStringLiteral("puzzle_db_error"));
        error_->setWordWrap(true);
        error_->setFixedWidth(600);
        // downloading_ holds the value from the last render, so a click during a download is
        // dropped even before the disabled state is drawn.
        QObject::connect(button_, &QPushButton::clicked, &runtime, [this, &runtime] {
            if (!downloading_) runtime.enqueue(msg::StartPuzzleDbDownload{});
        });
        column->addWidget(title_);
        column->addWidget(question_);
        column->addWidget(size_);
        column->addSpacing(8);
        column->addWidget(error_, 0, Qt::AlignHCenter);
        column->addWidget(button_, 0, Qt::AlignHCenter);
        column->addWidget(progress_);
        root_ = centred_page(column_widget);
    }

    QWidget* widget() override { return root_; }

    void render(const App& app) override {
        const Language language = app.locale.language;
        sync_text(title_, qtext(tr(app.locale.translations, language, "db_not_found")));
        sync_text(question_, qtext(tr(app.locale.translations, language, "do_you_wanna_download")));
        sync_text(size_, qtext(tr(app.locale.translations, language, "download_size_info")));
        downloading_ = app.puzzle_db.puzzle_db_downloading;
        // The error shows only when no download is running, so starting a retry hides the old
        // reason at once.
        const bool failed = !downloading_ && app.puzzle_db.puzzle_db_download_error.has_value();
        sync_visible(error_, failed);
        // A fixed width and the wrapped height: a centring layout would give
        // a long reason one line and cut the rest.
        set_wrapped_text(error_, failed ? qtext(*app.puzzle_db.puzzle_db_download_error) : QString());
        // The button's text and the progress line come from the state through
        // puzzle_db_button_text and puzzle_db_progress_line.
        sync_text(button_, qtext(puzzle_db_button_text(app)));
        sync_enabled(button_, !downloading_);
        sync_visible(progress_, downloading_);
        sync_text(progress_, qtext(puzzle_db_progress_line(app)));
    }

private:
    QWidget* root_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* question_ = nullptr;
    QLabel* size_ = nullptr;
    QPushButton* button_ = nullptr;
    QLabel* progress_ = nullptr;
    QLabel* error_ = nullptr;
    bool downloading_ = false;
};

// Screens whose contents come with their own features; until then they name
// themselves so the screen choice stays visible.
class PendingScreenView : public ScreenView {
public:
    // root_ has no parent until the stack takes it in view() or set_view.
    explicit PendingScreenView(const char* name) : root_(new QWidget) {
        root_->setObjectName(QStringLiteral("pending_screen"));  // the screenshot tool skips these
        auto* column = new QVBoxLayout(root_);
        auto* label = screen_label(root_, 18);
        label->setText(QString::fromUtf8(name));
        column->addWidget(label);
    }
    QWidget* widget() override { return root_; }
    // Nothing here depends on the state.
    void render(const App&) override {}

private:
    QWidget* root_;
};

}  // namespace

// The layout is installed on the window. views_ gets one slot per Screen value, up to and
// including PuzzleDbPrompt, and each slot is indexed by the enum value.
ScreenViews::ScreenViews(QWidget* window, Runtime& runtime)
    : stack_(new QStackedLayout(window)), runtime_(runtime), views_(std::size_t(Screen::PuzzleDbPrompt) + 1) {}

ScreenViews::~ScreenViews() = default;

// Builds a fresh view for one screen. Callers add its widget to the stack themselves.
std::unique_ptr<ScreenView> ScreenViews::make_view(Screen screen) {
    switch (screen) {
    case Screen::EngineIntegrity: return std::make_unique<EngineIntegrityView>(runtime_);
    case Screen::UpdateBanner: return std::make_unique<UpdateBannerView>(runtime_);
    case Screen::SetupPage: return std::make_unique<SetupPageView>(runtime_);
    case Screen::PlayerReport: return std::make_unique<ReportDashboardView>(runtime_);
    case Screen::MainLayout:
        if (main_layout_factory_) return main_layout_factory_();
        // Without a factory, MainLayout gets a placeholder until set_main_layout replaces it.
        return std::make_unique<PendingScreenView>("Corvane");  // replaced by set_main_layout
    case Screen::PuzzleDbPrompt: return std::make_unique<PuzzleDbPromptView>(runtime_);
    }
    // Reached only for a value that no case above names.
    return std::make_unique<PendingScreenView>("Corvane");
}

// The first request builds the view and adds its widget to the stack; later requests return the
// same view. The reference stays valid until set_view replaces that slot.
ScreenView& ScreenViews::view(Screen screen) {
    auto& slot = views_[static_cast<std::size_t>(screen)];
    if (!slot) {
        slot = make_view(screen);
        stack_->addWidget(slot->widget());
    }
    return *slot;
}

// Swaps a view in. An empty slot just takes the new view at the end of the stack.
void ScreenViews::set_view(Screen screen, std::unique_ptr<ScreenView> view) {
    auto& slot = views_[static_cast<std::size_t>(screen)];
    if (!slot) {
        stack_->addWidget(view->widget());
        slot = std::move(view);
        return;
    }
    QWidget* old = slot->widget();
    const int index = stack_->indexOf(old);
    const bool was_current = stack_->currentWidget() == old;
    // The new widget is inserted at the old index before the old one is removed, so the stack
    // order stays the same. Removing the current widget could otherwise move the current page
    // elsewhere.
    stack_->insertWidget(index, view->widget());
    stack_->removeWidget(old);
    if (was_current) stack_->setCurrentWidget(view->widget());
    // removeWidget only takes the widget out of the layout, so the old widget must be deleted
    // here.
    delete old;
    slot = std::move(view);
    // Clearing any_shown_ makes the next render call shown() on the new view even when the chosen
    // screen stays the same.
    if (shown_ == screen) any_shown_ = false;  // the new view gets its shown() call
}

// For example, the first render that picks EngineIntegrity calls its shown() because any_shown_ is
// false. A second render on the same screen calls only render(). A switch to MainLayout then calls
// MainLayout's shown() before its render(). shown_ starts as MainLayout, but any_shown_ keeps that
// default from suppressing the first shown().
void ScreenViews::render(const App& app) {
    theme_.apply(app.settings_tab.board_theme);
    const Screen screen = choose_screen(app);
    ScreenView& shown_view = view(screen);
    if (!any_shown_ || screen != shown_) shown_view.shown();
    shown_ = screen;
    any_shown_ = true;
    shown_view.render(app);
    // The current widget is set only when it differs, after render() has brought the view up to
    // date.
    if (stack_->currentWidget() != shown_view.widget()) stack_->setCurrentWidget(shown_view.widget());
}

}  // namespace corvane::ui
