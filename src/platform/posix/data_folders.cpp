#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/posix/posix_services.h"

namespace valmora {

bool PosixFolderWritable(const std::string& folder) {
  if (::access(folder.c_str(), W_OK) == 0) {
    return true;
  }
  if (errno != ENOENT) {
    return false;
  }
  // A program copied alone makes its data folder beside itself at the first write.
  std::string_view parent = folder;
  while (parent.size() > 1 && parent.back() == '/') {
    parent.remove_suffix(1);
  }
  const size_t delimiter = parent.rfind('/');
  parent = delimiter == std::string_view::npos ? "." : parent.substr(0, delimiter + 1);
  return ::access(std::string(parent).c_str(), W_OK) == 0;
}

std::string PosixUserDataFolder(std::string_view data_home, std::string_view home) {
  // The desktop ignores a relative XDG_DATA_HOME, as if it were unset, and so does Valmora.
  if (data_home.starts_with('/')) {
    return std::string(data_home) + "/valmora";
  }
  if (home.starts_with('/')) {
    return std::string(home) + "/.local/share/valmora";
  }
  return {};
}

}  // namespace valmora
