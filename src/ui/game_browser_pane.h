#pragma once
// The explorer tab's pane, a browser of the game library: the file it came
// from and its size, buttons to open a PGN file or read the pasted text, the
// box the text is pasted into, a search field and the list of games (number, date, players, result badge,
// opening code). The list is a model/view table refreshed only when the
// library or the search text changes; a click opens the game.

#include <memory>
#include <string>
#include <vector>

#include "core/app.h"
#include "ui/board_widget.h"
#include "ui/main_area_view.h"
#include "views/reference_panes.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace corvane::ui {

class GameListModel;

class GameBrowserPane : public PaneView {
public:
    explicit GameBrowserPane(MessageSink send);
    ~GameBrowserPane() override;

    QWidget* widget() override;
    void render(const App& app) override;

    // The games listed now, as positions in `game_list` (for tests and views).
    [[nodiscard]] const std::vector<std::size_t>& listed() const;

private:
    void render_list(const App& app);

    MessageSink send_;
    QWidget* root_ = nullptr;
    QLabel* date_ = nullptr;
    QLabel* file_ = nullptr;
    QLabel* count_ = nullptr;
    QPlainTextEdit* paste_ = nullptr;
    QLineEdit* search_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* empty_ = nullptr;
    GameListModel* model_ = nullptr;  // owned by the table

    std::vector<BrowserRow> rows_;
    std::string shown_search_;
    std::string shown_paste_;
    bool list_built_ = false;
};

}  // namespace corvane::ui
