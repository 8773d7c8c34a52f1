#pragma once

class QWidget;

// Puts a top-level window into the band of windows that stay above the others, or takes it
// out, without moving or resizing it. A shown window stays shown in its state.
void setTopMost(QWidget* window, bool on);
