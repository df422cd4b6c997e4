#include "file_access.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace valmora {

namespace fs = std::filesystem;

fs::path PathFromUtf8(std::string_view path) {
  return fs::path(std::u8string(path.begin(), path.end()));
}

std::string Utf8FromPath(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

bool IsExistingFile(std::string_view path) {
  std::error_code error;
  const fs::file_status status = fs::status(PathFromUtf8(path), error);
  return !error && fs::exists(status) && !fs::is_directory(status);
}

bool ReadFileBytes(const fs::path& path, std::string& bytes, bool& missing, std::string& reason) {
  missing = false;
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
