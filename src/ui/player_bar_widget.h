#pragma once
// A player bar above or below the board: icon, name, the pieces this side
// has taken and its material lead.

#include <QWidget>

#include "views/player_bars.h"

class QHBoxLayout;
class QLabel;

namespace corvane::ui {

class PiecePixmaps;

// The captured pieces as 16 x 16 images, 2 apart, then " +N" when leading.
class CapturedPiecesWidget : public QWidget {
    Q_OBJECT
public:
    CapturedPiecesWidget(PiecePixmaps& pixmaps, QWidget* parent = nullptr);
    void render(chess::Color color, const std::vector<chess::PieceKind>& pieces, int lead);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PiecePixmaps& pixmaps_;
    chess::Color color_ = chess::Color::White;
    std::vector<chess::PieceKind> pieces_;
    QString advantage_;
    QFont advantage_font_;
    int images_generation_ = -1;
};

class PlayerBarWidget : public QWidget {
    Q_OBJECT
public:
    PlayerBarWidget(PiecePixmaps& pixmaps, QWidget* parent = nullptr);
    // Sets only what differs from the bar shown.
    void render(const PlayerBar& bar, bool eval_bar_shown);

    [[nodiscard]] QString name_text() const;
    [[nodiscard]] QString icon_text() const;

private:
    QHBoxLayout* row_;
    QWidget* indent_;
    QLabel* icon_;
    QLabel* name_;
    CapturedPiecesWidget* captured_;
    PlayerBar shown_;
    bool indented_ = false;
    bool first_ = true;
};

}  // namespace corvane::ui
