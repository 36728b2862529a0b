#include "ui/screen_views.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "shell/translations.h"
#include "ui/runtime.h"

namespace corvane::ui {

namespace {

void set_text(QLabel* label, const QString& text) {
    if (label->text() != text) label->setText(text);
}

QLabel* plain_label(QWidget* parent, int size, Qt::Alignment alignment = Qt::AlignCenter) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    QFont font = label->font();
    font.setPixelSize(size);
    label->setFont(font);
    return label;
}

// Shown while no usable engine is configured or an engine download runs.
class EngineIntegrityView : public ScreenView {
public:
    explicit EngineIntegrityView(Runtime& runtime) : root_(new QWidget) {
        auto* column = new QVBoxLayout(root_);
        column->setAlignment(Qt::AlignCenter);
        auto* title = plain_label(root_, 32);
        title->setText(QString::fromUtf8("🚀 Stockfish Engine Structural Integrity Core"));
        auto* text = plain_label(root_, 14);
        text->setWordWrap(true);
        text->setFixedWidth(550);
        text->setText(QStringLiteral(
            "Corvane has detected that your configured engine path is invalid or the file is missing. The system "
            "will automatically sync the settings to repair the required components."));
        error_ = plain_label(root_, 14);
        repair_ = new QPushButton(QString::fromUtf8("🔍 Repair Integrity & Install Engine"), root_);
        QObject::connect(repair_, &QPushButton::clicked, &runtime,
                         [&runtime] { runtime.enqueue(msg::EngineDownload{engine_download::Start{}}); });
        column->addWidget(title, 0, Qt::AlignHCenter);
        column->addSpacing(8);
        column->addWidget(text, 0, Qt::AlignHCenter);
        column->addSpacing(25);
        column->addWidget(error_, 0, Qt::AlignHCenter);
        column->addWidget(repair_, 0, Qt::AlignHCenter);
    }
    QWidget* widget() override { return root_; }
    void render(const App& app) override {
        const bool failed = app.engine_download_error.has_value() && !app.engine_downloading;
        error_->setVisible(failed);
        if (failed)
            set_text(error_, QString::fromUtf8("❌ Verification failure: ") +
                                 QString::fromStdString(*app.engine_download_error));
        repair_->setVisible(!app.engine_downloading);
    }

private:
    QWidget* root_;
    QLabel* error_;
    QPushButton* repair_;
};

class UpdateBannerView : public ScreenView {
public:
    explicit UpdateBannerView(Runtime& runtime) : root_(new QWidget) {
        auto* column = new QVBoxLayout(root_);
        column->setAlignment(Qt::AlignCenter);
        auto* title = plain_label(root_, 24);
        title->setText(QString::fromUtf8("🚀 Update Available!"));
        version_ = plain_label(root_, 16);
        auto* download = new QPushButton(QStringLiteral("Download Update Now"), root_);
        QObject::connect(download, &QPushButton::clicked, &runtime, [this, &runtime] {
            runtime.enqueue(msg::OpenWithLauncher{link_});
        });
        column->addWidget(title);
        column->addWidget(version_);
        column->addWidget(download, 0, Qt::AlignHCenter);
    }
    QWidget* widget() override { return root_; }
    void render(const App& app) override {
        if (!app.update_info) return;
        link_ = app.update_info->downloads.linux_x64;
        set_text(version_, QStringLiteral("Version %1 is now available for download.")
                               .arg(QString::fromStdString(app.update_info->latest_version)));
    }

private:
    QWidget* root_;
    QLabel* version_;
    std::string link_;
};

class PuzzleDbPromptView : public ScreenView {
public:
    explicit PuzzleDbPromptView(Runtime& runtime) : root_(new QWidget) {
        auto* column = new QVBoxLayout(root_);
        column->setAlignment(Qt::AlignCenter);
        title_ = plain_label(root_, 30);
        question_ = plain_label(root_, 16);
        size_ = plain_label(root_, 16);
        button_ = new QPushButton(root_);
        progress_ = plain_label(root_, 20);
        QObject::connect(button_, &QPushButton::clicked, &runtime, [this, &runtime] {
            if (!downloading_) runtime.enqueue(msg::StartPuzzleDbDownload{});
        });
        for (QWidget* w : {static_cast<QWidget*>(title_), static_cast<QWidget*>(question_),
                           static_cast<QWidget*>(size_)})
            column->addWidget(w);
        column->addWidget(button_, 0, Qt::AlignHCenter);
        column->addWidget(progress_);
    }
    QWidget* widget() override { return root_; }
    void render(const App& app) override {
        const Language language = app.language;
        set_text(title_, QString::fromStdString(tr(language, "db_not_found")));
        set_text(question_, QString::fromStdString(tr(language, "do_you_wanna_download")));
        set_text(size_, QString::fromStdString(tr(language, "download_size_info")));
        downloading_ = app.puzzle_db_downloading;
        const QString label = QString::fromStdString(tr(language, downloading_ ? "downloading" : "download_btn"));
        if (button_->text() != label) button_->setText(label);
        progress_->setVisible(downloading_);
        set_text(progress_, QString::fromStdString(app.puzzle_db_progress_text));
    }

private:
    QWidget* root_;
    QLabel* title_;
    QLabel* question_;
    QLabel* size_;
    QPushButton* button_;
    QLabel* progress_;
    bool downloading_ = false;
};

// Screens whose contents come with their own features; until then they name
// themselves so the screen choice stays visible.
class PendingScreenView : public ScreenView {
public:
    explicit PendingScreenView(const char* name) : root_(new QWidget) {
        auto* column = new QVBoxLayout(root_);
        auto* label = plain_label(root_, 18);
        label->setText(QString::fromUtf8(name));
        column->addWidget(label);
    }
    QWidget* widget() override { return root_; }
    void render(const App&) override {}

private:
    QWidget* root_;
};

}  // namespace

ScreenViews::ScreenViews(QWidget* window, Runtime& runtime) : stack_(new QStackedLayout(window)) {
    views_.push_back(std::make_unique<EngineIntegrityView>(runtime));
    views_.push_back(std::make_unique<UpdateBannerView>(runtime));
    views_.push_back(std::make_unique<PendingScreenView>("Board setup"));
    views_.push_back(std::make_unique<PendingScreenView>("📊 Master Chess Analytics Dashboard"));
    views_.push_back(std::make_unique<PendingScreenView>("Corvane"));
    views_.push_back(std::make_unique<PuzzleDbPromptView>(runtime));
    for (auto& view : views_) stack_->addWidget(view->widget());
}

ScreenViews::~ScreenViews() = default;

void ScreenViews::render(const App& app) {
    shown_ = choose_screen(app);
    auto& view = views_[static_cast<std::size_t>(shown_)];
    view->render(app);
    if (stack_->currentWidget() != view->widget()) stack_->setCurrentWidget(view->widget());
}

}  // namespace corvane::ui
