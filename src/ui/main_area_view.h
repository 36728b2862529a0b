#pragma once
// The main area of the window: the board column (player bars, evaluation-bar
// slot, board, board-mode choices, status line) and the pane column (tab pick
// list, engine-panel slot, the selected tab's pane, or the opening-trainer
// pane in that mode). Persistent widgets brought in line with the state by
// render(); panes of other features plug in as PaneViews.

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

#include "core/app.h"
#include "ui/board_widget.h"

class QButtonGroup;
class QComboBox;
class QLayout;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace corvane::ui {

class PiecePixmaps;
class PlayerBarWidget;
class StatusLabel;

// A pane or slot content: one persistent widget that follows the state. Only
// a shown pane is rendered.
class PaneView {
public:
    virtual ~PaneView() = default;
    virtual QWidget* widget() = 0;
    virtual void render(const App& app) = 0;
};

class MainAreaView : public QWidget {
    Q_OBJECT
public:
    explicit MainAreaView(MessageSink send, QWidget* parent = nullptr);
    ~MainAreaView() override;

    // Brings every widget in line with the state; sets only what differs.
    void render(const App& app);

    // The pane shown for `tab` (the side panel hands in the search, settings
    // and current-puzzle contents; the notation, reference, explorer,
    // download and about panes come with their features). A tab without a
    // pane shows an empty pane. Replaces a pane registered before.
    void set_tab_pane(PanelTab tab, std::unique_ptr<PaneView> pane);
    // Shown above the tab's pane while the engine reports (`eval_text` not empty).
    void set_engine_panel(std::unique_ptr<PaneView> panel);
    // The only content of the pane column in OpeningTrainer mode.
    void set_opening_trainer_pane(std::unique_ptr<PaneView> pane);
    // The evaluation bar left of the board: sized 15 x 8 squares while shown.
    void set_eval_bar(std::unique_ptr<PaneView> bar);

    // Where this area's widgets send their messages; panes built for it may share it.
    [[nodiscard]] const MessageSink& sink() const { return send_; }

    [[nodiscard]] BoardWidget* board() const { return board_; }
    [[nodiscard]] PlayerBarWidget* top_bar() const { return top_bar_; }
    [[nodiscard]] PlayerBarWidget* bottom_bar() const { return bottom_bar_; }
    [[nodiscard]] QWidget* board_column() const { return board_column_; }
    [[nodiscard]] QWidget* pane_column() const { return pane_column_; }
    [[nodiscard]] PiecePixmaps& piece_pixmaps() { return *pixmaps_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Layout {
        float square_size = 0;
        bool coordinates = false;
        bool eval_bar = false;
        bool panes = false;
        friend bool operator==(const Layout&, const Layout&) = default;
    };

    void build_board_column();
    void build_pane_column();
    [[nodiscard]] static int board_column_width(const Layout& layout);
    [[nodiscard]] float fitted_square_size(const Layout& layout) const;
    [[nodiscard]] int bars_height(int column_width) const;
    [[nodiscard]] int under_board_height(int column_width) const;
    void apply_layout();
    void render_board_column(const App& app, float square_size);
    void render_pane_column(const App& app);

    MessageSink send_;
    std::unique_ptr<PiecePixmaps> pixmaps_;
    Layout layout_;
    bool rendered_ = false;

    QWidget* board_column_ = nullptr;
    PlayerBarWidget* top_bar_ = nullptr;
    PlayerBarWidget* bottom_bar_ = nullptr;
    QLayout* board_row_ = nullptr;  // the evaluation bar and the board
    QWidget* eval_slot_ = nullptr;
    QVBoxLayout* eval_slot_layout_ = nullptr;
    BoardWidget* board_ = nullptr;
    QWidget* modes_box_ = nullptr;        // the mode choices
    QScrollArea* status_area_ = nullptr;  // the status line
    StatusLabel* status_ = nullptr;
    QButtonGroup* modes_ = nullptr;
    std::array<QRadioButton*, 5> mode_buttons_{};

    QWidget* pane_column_ = nullptr;
    QWidget* tab_box_ = nullptr;
    QComboBox* tab_picker_ = nullptr;
    QWidget* engine_slot_ = nullptr;
    QWidget* trainer_slot_ = nullptr;
    QStackedWidget* pane_stack_ = nullptr;
    QWidget* empty_pane_ = nullptr;

    std::array<std::unique_ptr<PaneView>, 8> tab_panes_;
    std::unique_ptr<PaneView> engine_panel_;
    std::unique_ptr<PaneView> trainer_pane_;
    std::unique_ptr<PaneView> eval_bar_;
};

}  // namespace corvane::ui
