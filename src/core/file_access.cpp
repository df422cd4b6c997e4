/*
 * Converts paths between UTF-8 text and the file system's type, and answers simple questions about
 * them without throwing file-system errors.
 */
#include "file_access.h"

namespace valmora {

namespace fs = std::filesystem;

fs::path PathFromUtf8(std::string_view path) {
  // The char8_t string marks the bytes as UTF-8; plain chars would be read in the system's code
  // page on Windows.
  return fs::path(std::u8string(path.begin(), path.end()));
}

std::string Utf8FromPath(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string AbsoluteFilePath(const std::string& path) {
  if (path.empty()) {
    return path;
  }
  std::error_code error;
  const fs::path full = fs::absolute(PathFromUtf8(path), error);
  // Normal form puts the preferred separator between the parts.
  return error ? path : Utf8FromPath(full.lexically_normal());
}

bool IsExistingFile(std::string_view path) {
  std::error_code error;
  // The status follows links, so a link to a folder counts as a folder here.
  const fs::file_status status = fs::status(PathFromUtf8(path), error);
  return !error && fs::exists(status) && !fs::is_directory(status);
}

bool IsExistingFolder(std::string_view path) {
  std::error_code error;
  return fs::is_directory(PathFromUtf8(path), error);
}

std::string WithDelimiter(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != kPathDelimiter) {
    folder += kPathDelimiter;
  }
  return folder;
}

}  // namespace valmora
