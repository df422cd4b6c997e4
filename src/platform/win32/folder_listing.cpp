#include "platform/folder_listing.h"

#include <filesystem>

namespace valmora {

namespace fs = std::filesystem;

std::vector<FolderEntry> ListFolder(const std::string& folder) {
  std::vector<FolderEntry> entries;
  std::error_code error;
  const fs::path path(std::u8string(folder.begin(), folder.end()));
  for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    std::error_code status_error;
    const bool is_folder = it->is_directory(status_error);
    if (!is_folder && !it->is_regular_file(status_error)) {
      continue;
    }
    const std::u8string name = it->path().filename().u8string();
    entries.push_back({std::string(name.begin(), name.end()), is_folder});
  }
  return entries;
}

}  // namespace valmora
