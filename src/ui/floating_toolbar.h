#pragma once
// The floating toolbar: display toggles, the engine button and the actions of
// the board mode, in a card that floats above the screens. It is a child of
// the main window placed at the saved geometry; a handle moves it and a grip
// resizes it (the runtime's drag listener follows the cursor).

#include <QFrame>

#include <functional>
#include <optional>

#include "core/app.h"
#include "views/screen.h"
#include "views/toolbar_state.h"
#include "window/toolbar_message.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace corvane::ui {

class FlowLayout;
class ToolbarGrip;

class FloatingToolbar : public QFrame {
    Q_OBJECT
public:
    using Send = std::function<void(ToolbarMessage)>;
    FloatingToolbar(QWidget* window, Send send);

    // Shows the toolbar over every screen but the engine integrity screen,
    // at the state's geometry, with the controls of the state.
    void render(const App& app);
    // Brings the controls in line with a snapshot.
    void show_state(const ToolbarState& state);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* button(const char* text, ToolbarMessage message, int padding_v = 4, int padding_h = 12);
    QCheckBox* check_box(const char* text, std::function<ToolbarMessage(bool)> message);
    QLabel* separator();
    void arrange_second_row(BoardMode mode);
    struct Placement {
        float x, y, width, height;
        friend bool operator==(const Placement&, const Placement&) = default;
    };
    void place(const Placement& placement);

    Send send_;
    QScrollArea* scroll_;
    QWidget* content_;
    FlowLayout* first_row_;
    FlowLayout* second_row_;
    ToolbarGrip* grip_;

    QCheckBox *flip_, *coordinates_, *panel_, *sound_, *training_, *course_, *auto_load_, *eval_bar_, *hints_;
    QPushButton* engine_;
    QComboBox* player_side_;
    QLabel* section_;
    QPushButton *prev_, *next_, *redo_, *favourite_, *hint_, *go_;
    QWidget* puzzle_number_;
    QLineEdit* puzzle_index_;
    QLabel* puzzle_count_;
    QPushButton *reset_, *take_back_, *review_, *main_line_;
    QLabel *separator_a_, *separator_b_;

    std::optional<ToolbarState> shown_;
    std::optional<BoardMode> arranged_mode_;
    std::optional<BoardTheme> themed_;
    std::optional<Screen> screen_;
    std::optional<Placement> placement_;
};

}  // namespace corvane::ui
