#pragma once

class QWidget;

// Puts a top-level window into the band of windows that stay above the others, or takes it
// out, without moving, resizing or re-creating it. The windows it owns (download windows and
// dialogs) follow it into the band and are raised above it, so none ends up beneath.
void setTopMost(QWidget* window, bool on);

// Gives a window about to be shown the band of the window that owns it, so a dialog or a
// download window of a main window that stays on top opens above it.
void followOwnerBand(QWidget* window);
