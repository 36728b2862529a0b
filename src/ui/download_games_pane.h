#pragma once
// The "Download Games" tab: one form each for Lichess and Chess.com, with the
// user name, the colour played, the fetch button (a waiting text and a Cancel
// button while the fetch runs) and the status line.

#include <array>
#include <cstdint>

#include "core/app.h"
#include "ui/main_area_view.h"

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace corvane::ui {

class DownloadGamesPane : public PaneView {
public:
    explicit DownloadGamesPane(MessageSink send);
    ~DownloadGamesPane() override;

    QWidget* widget() override;
    void render(const App& app) override;

    struct FormTexts;

private:
    struct Form {
        QLineEdit* user = nullptr;
        QButtonGroup* colours = nullptr;
        std::array<QRadioButton*, 2> colour_choices{};
        QLabel* waiting = nullptr;
        QPushButton* fetch = nullptr;
        QPushButton* cancel = nullptr;
        QLabel* status = nullptr;
    };

    Form build_form(QVBoxLayout* column, const FormTexts& texts);
    static void render_form(Form& form, const std::string& user, std::uint8_t colour, bool fetching,
                            const std::string& status);

    MessageSink send_;
    QScrollArea* outer_ = nullptr;  // owned by whoever shows the pane
    QWidget* root_ = nullptr;
    Form lichess_;
    Form chesscom_;
};

}  // namespace corvane::ui
