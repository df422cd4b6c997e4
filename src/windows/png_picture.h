#pragma once

#include <QImage>
#include <string>

#include "platform/file_read.h"

namespace valmora {

// What reading a PNG picture's file gave: the picture, null when there is none, and how reading
// the file went (without its bytes).
struct PngPicture {
  QImage image;
  FileRead file;
};

// The PNG picture in the file at `path` (UTF-8); a null picture when the file cannot be read,
// is not a regular file or larger than a picture of the window should be, or holds no PNG
// picture. Only the toolkit's own PNG reader is asked: the image format plugins are neither
// loaded nor tried, which spares the start the loading of each plugin and the library behind
// it.
PngPicture ReadPngPicture(const std::string& path);

}  // namespace valmora
