#pragma once

#include <QIcon>

// The icon of each type class: the desktop theme's icon where there is one, else our own.
class TypeIcons {
public:
    static QIcon icon(int typeClass);
};
