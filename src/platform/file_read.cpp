#include "platform/file_read.h"

namespace valmora {

void ReadFilesOneByOne(std::span<const std::string> paths, const TakeFileRead& take) {
  for (size_t i = 0; i < paths.size(); ++i) {
    FileRead outcome;
    outcome.read = ReadFileBytes(paths[i], outcome.bytes, outcome.missing, outcome.reason);
    take(i, outcome);
  }
}

}  // namespace valmora
