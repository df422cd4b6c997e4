#pragma once

#include <functional>
#include <span>
#include <string>

namespace valmora {

// The whole content of the file at `path` (UTF-8 text). A missing file is not an error for the
// caller to tell apart: the result is false with `missing` set. Other failures give false and the
// system's reason.
bool ReadFileBytes(const std::string& path, std::string& bytes, bool& missing, std::string& reason);

// What ReadFileBytes gave for one file.
struct FileRead {
  bool read = false;
  bool missing = false;
  std::string bytes;
  std::string reason;
};

// ReadFileBytes with its outcome in one value.
FileRead ReadFileBytes(const std::string& path);

// Called with each file's position among the paths and what reading it gave; the outcome may
// be moved from.
using TakeFileRead = std::function<void(size_t position, FileRead& outcome)>;

// Reads every file of `paths` as ReadFileBytes does, handing the outcomes to `take` in the
// order of `paths`. Where the system can, many files are read for each call to it.
void ReadFilesBytes(std::span<const std::string> paths, const TakeFileRead& take);

// ReadFilesBytes with a call to ReadFileBytes for each file.
void ReadFilesOneByOne(std::span<const std::string> paths, const TakeFileRead& take);

}  // namespace valmora
