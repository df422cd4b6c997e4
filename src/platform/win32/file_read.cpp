#include "platform/file_read.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace valmora {

namespace fs = std::filesystem;

bool ReadFileBytes(const std::string& text, std::string& bytes, bool& missing,
                   std::string& reason) {
  missing = false;
  const fs::path path(std::u8string(text.begin(), text.end()));
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) {
    missing = true;
    return false;
  }
  if (fs::is_directory(status)) {
    reason = std::strerror(EISDIR);
    return false;
  }
  errno = 0;
  std::ifstream stream(path, std::ios::binary);
  if (!stream) {
    reason = std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  if (stream.bad()) {
    reason = std::strerror(EIO);
    return false;
  }
  return true;
}

}  // namespace valmora
