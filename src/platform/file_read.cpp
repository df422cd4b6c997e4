#include "platform/file_read.h"

namespace valmora {

FileRead ReadFileBytes(const std::string& path) {
  FileRead outcome;
  outcome.read = ReadFileBytes(path, outcome.bytes, outcome.missing, outcome.reason);
  return outcome;
}

void ReadFilesOneByOne(std::span<const std::string> paths, const TakeFileRead& take) {
  for (size_t i = 0; i < paths.size(); ++i) {
    FileRead outcome = ReadFileBytes(paths[i]);
    take(i, outcome);
  }
}

}  // namespace valmora
