#pragma once
// The board setup page: a board to compose a position on, the pieces
// palette, the side to move, and the opening catalogue.

#include <QPointer>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/message.h"
#include "ui/screen_views.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;

namespace corvane::ui {

class PiecePixmaps;
class Runtime;
class SetupBoardWidget;
class SetupPaletteCell;

class SetupPageView : public ScreenView {
public:
    using Sink = std::function<void(Message)>;

    // Sends through the runtime and answers its drop-zone queries.
    explicit SetupPageView(Runtime& runtime);
    // Sends to `sink` only; `zones_at` still answers for the page.
    explicit SetupPageView(Sink sink);
    ~SetupPageView() override;

    QWidget* widget() override;
    void render(const App& app) override;

    // The zone identifiers under a window point, innermost first: the board
    // square's zone, or nothing off the board.
    [[nodiscard]] std::vector<std::string> zones_at(float window_x, float window_y) const;

private:
    void build();
    void send(SetupMessage message);
    [[nodiscard]] SetupPaletteCell* palette_cell(std::uint8_t kind, std::uint8_t color) const;

    Sink sink_;
    std::unique_ptr<PiecePixmaps> pixmaps_;
    QPointer<QScrollArea> root_;
    SetupBoardWidget* board_ = nullptr;
    QComboBox* defense_ = nullptr;
    QComboBox* variation_ = nullptr;
    QLabel* notation_title_ = nullptr;
    QFrame* notation_box_ = nullptr;
    QLabel* notation_ = nullptr;
    QLabel* problem_ = nullptr;  // why Apply was refused
    std::array<SetupPaletteCell*, 12> palette_{};
    QPushButton* eraser_ = nullptr;
    QPushButton* white_ = nullptr;
    QPushButton* black_ = nullptr;
    int variation_family_ = -1;  // family whose variations the list holds
    std::string eraser_style_, white_style_, black_style_;
};

}  // namespace corvane::ui
