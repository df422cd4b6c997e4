#pragma once

#include <string>

namespace valmora {

// The whole content of the file at `path` (UTF-8 text). A missing file is not an error for the
// caller to tell apart: the result is false with `missing` set. Other failures give false and the
// system's reason.
bool ReadFileBytes(const std::string& path, std::string& bytes, bool& missing, std::string& reason);

}  // namespace valmora
