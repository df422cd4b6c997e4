#include "png_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "platform/read_limits.h"

namespace valmora {

// The file is read as every file of the data folder is, so that a named pipe put in its place
// cannot hold the start.
PngPicture ReadPngPicture(const std::string& path) {
  PngPicture picture{{}, ReadFileBytes(path, kMostHeaderPictureBytes)};
  if (!picture.file.read) {
    return picture;
  }
  const std::string bytes = std::move(picture.file.bytes);
  picture.file.bytes.clear();
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  reader.setAutoDetectImageFormat(false);
  picture.image = reader.read();
  return picture;
}

}  // namespace valmora
