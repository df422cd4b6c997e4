#pragma once

#include <QIcon>

namespace valmora {

// The main window's two 16 by 16 button pictures: the desktop's own where its icon theme has
// them, so that they look like every other program's open and clear buttons, and otherwise
// drawn here (Windows and desktops that name no theme of their own have none), at one and at
// two device pixels per pixel.

// An open folder with a sheet of paper in it: choose a file.
QIcon OpenFolderPicture();

// A label pointing left with a cross on it: clear the chosen file.
QIcon ClearPicture();

}  // namespace valmora
