#pragma once
// The toolbar: display toggles, the engine button and the actions of the board
// mode. While collapsed (as the program starts) it is docked as a strip along
// the top of the window, where it hides nothing; its detach button turns it
// into a card floating above the screens at the saved geometry, always kept
// inside the window, which a handle moves, a grip resizes (the runtime's drag
// listener follows the cursor) and a dock button docks again.

#include <QFrame>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/app.h"
#include "core/message.h"
#include "views/screen.h"
#include "views/toolbar_state.h"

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
    using Send = std::function<void(Message)>;
    FloatingToolbar(QWidget* window, Send send);

    // Shows the toolbar with every screen but the engine integrity screen,
    // docked or at the state's geometry, with the controls of the state.
    void render(const App& app);
    // Brings every control in line with a snapshot, whatever a click did to it.
    void show_state(const ToolbarState& state);

    // Docked: the window keeps the strip in its layout above the screens.
    [[nodiscard]] bool docked() const { return docked_; }
    // The strip's height at `width` (the rows wrap to it).
    [[nodiscard]] int docked_height(int width) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* button(const char* text, Message message, int padding_v = 4, int padding_h = 12);
    QCheckBox* check_box(const char* text, std::function<Message(bool)> message);
    QLabel* separator();
    void arrange_rows(BoardMode mode, bool docked);
    void set_docked(bool docked, const Translations& translations, Language language);
    void fit_docked();
    void refit();
    [[nodiscard]] int content_height(int width) const;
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
    ToolbarGrip* handle_;
    QPushButton* dock_;

    QCheckBox *flip_, *coordinates_, *panel_, *sound_, *training_, *course_, *auto_load_, *eval_bar_, *hints_;
    QPushButton* engine_;
    QComboBox* player_side_;
    QLabel* section_;
    QPushButton *prev_, *next_, *redo_, *favourite_, *hint_, *go_;
    QWidget* puzzle_number_;
    QLineEdit* puzzle_index_;
    QLabel* puzzle_count_;
    QPushButton *reset_, *take_back_, *review_, *main_line_;
    QLabel *separator_a_, *separator_b_, *separator_c_;
    std::vector<QWidget*> first_items_;  // the first row, in order

    std::optional<ToolbarState> shown_;
    std::optional<std::pair<BoardMode, bool>> arranged_;  // board mode, docked
    std::optional<BoardTheme> themed_;
    std::optional<Screen> screen_;
    std::optional<Placement> placement_;
    bool docked_ = false;
    std::optional<std::pair<bool, Language>> dock_labelled_;
};

}  // namespace corvane::ui
