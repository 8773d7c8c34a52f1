#pragma once

class QWidget;

// Where a dialog shows before the window manager sees it.
namespace DialogPlacement {

// Sizes a dialog about to be shown and centres it over the window that owns it, kept inside
// the available area of the owner's screen: the place Qt would give it when it shows, found
// without Qt's walk over every top-level widget, which costs each of hundreds of windows as
// much as there are open. Leaves the dialog alone when the platform places windows itself, when
// it has no owner or when it already has a place.
void centreOverOwner(QWidget* dialog);

}  // namespace DialogPlacement
