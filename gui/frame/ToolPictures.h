#pragma once

#include <QIcon>

class QPalette;

// The tool bar's own pictures (res/icons/tool), drawn for the palette they stand on: on a dark
// window colour each picture gets a light halo around its dark strokes, so it stays visible.
class ToolPictures {
public:
    static QIcon picture(const char* name, const QPalette& palette);
    static bool isDark(const QPalette& palette);
    // The picture with a halo of `colour` one pixel wide around every drawn pixel.
    static QPixmap withHalo(const QPixmap& picture, const QColor& colour);
};
