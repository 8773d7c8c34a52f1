#pragma once

class QWidget;

// Which of our windows the X server reports as fully covered by other windows. Qt does not ask
// for the server's visibility events, so a watched window gets them added to its event mask and
// an event filter keeps the last state of each. On any other platform, and for a window not
// watched, nothing is ever covered.
class X11Visibility {
public:
    // Starts following a shown top-level window.
    static void watch(QWidget* window);
    static void forget(QWidget* window);
    static bool isCovered(const QWidget* window);
};
