#include "platform/file_read.h"

namespace valmora {

void ReadFilesBytes(std::span<const std::string> paths, const TakeFileRead& take) {
  ReadFilesOneByOne(paths, take);
}

}  // namespace valmora
