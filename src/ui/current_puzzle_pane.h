#pragma once
// The current-puzzle tab's pane: the facts of the puzzle on the board, its
// links and FEN with copy/open buttons, and the screenshot and export buttons.

#include <QString>

#include <array>
#include <optional>

#include "core/app.h"
#include "ui/board_widget.h"
#include "ui/main_area_view.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace corvane::ui {

class CurrentPuzzlePane : public PaneView {
public:
    explicit CurrentPuzzlePane(MessageSink send);
    ~CurrentPuzzlePane() override;

    QWidget* widget() override;
    void render(const App& app) override;

private:
    void build_details();
    void relabel(const Translations& translations, Language language);
    void send(PuzzleTabMessage message);

    MessageSink send_;
    QStackedWidget* root_ = nullptr;  // owned by whoever shows the pane
    std::optional<Language> labels_language_;
    Translations labels_translations_;  // of the last labels: a language loaded later relabels

    QLabel* no_puzzle_ = nullptr;
    QWidget* details_ = nullptr;
    QLabel* heading_ = nullptr;  // puzzle id and its place in the list
    QLabel* link_label_ = nullptr;
    QLineEdit* link_ = nullptr;
    QPushButton* copy_link_ = nullptr;
    QPushButton* open_link_ = nullptr;
    QLabel* fen_label_ = nullptr;
    QLineEdit* fen_ = nullptr;
    QPushButton* copy_fen_ = nullptr;
    std::array<QLabel*, 4> numbers_{};  // rating, rd, popularity, times played
    QLabel* themes_label_ = nullptr;
    QLabel* themes_ = nullptr;
    QLabel* opening_label_ = nullptr;
    QLabel* opening_ = nullptr;
    QLabel* url_label_ = nullptr;
    QLineEdit* url_ = nullptr;
    QPushButton* copy_url_ = nullptr;
    QPushButton* open_url_ = nullptr;
    QPushButton* screenshot_ = nullptr;
    QPushButton* export_pdf_ = nullptr;
    QPushButton* export_pgn_ = nullptr;
};

}  // namespace corvane::ui
