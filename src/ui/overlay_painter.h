#pragma once
// Paints the board overlay's primitives as they stand; it decides nothing.

#include <vector>

#include "views/board_overlay.h"

class QPainter;

namespace corvane::ui {

// Draws the primitives in order (later on top), anti-aliased, in board-local
// coordinates of the painter.
void paint_overlay(QPainter& painter, const std::vector<OverlayPrimitive>& primitives);

}  // namespace corvane::ui
