// window_placement.h: top-level windows placed by their frames, within the part of the screen that windows may cover.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace quillora {

// The rectangle moved, and shrunk where it is larger, so that it lies within the area.
QRect FitInto(const QRect& rect, const QRect& area);

// The part of the window's screen (the primary screen before it has one) that windows may cover:
// the screen without the desktop's panels and docks.
QRect AvailableArea(const QWidget& window);

// The frame the window manager puts around the window: its own once it is shown; before that,
// the frame of another framed window of the program that is shown (the window manager frames
// them alike), else what the platform says for it. None for a frameless window.
QMargins FrameMarginsOf(const QWidget& window);

// Places the window so that its frame, caption and borders included, covers frame. The frame is
// estimated before the window is shown; when the window shows with another frame it is placed
// again.
void PlaceFrame(QWidget& window, const QRect& frame);

// Moves the window, and shrinks it when it must, so that its frame lies within its screen's
// available area.
void KeepOnScreen(QWidget& window);

}  // namespace quillora
