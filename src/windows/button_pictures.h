#pragma once

#include <QIcon>

namespace valmora {

// The main window's two 16 by 16 button pictures, drawn here rather than looked up in the
// desktop's icon theme: the look is the same on every desktop, and no theme folders are
// searched while the window opens. Each comes at one and at two device pixels per pixel.

// An open folder with a sheet of paper in it: choose a file.
QIcon OpenFolderPicture();

// A house: back to no file at all.
QIcon HousePicture();

}  // namespace valmora
