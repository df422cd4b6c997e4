#include "platform/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

namespace valmora {

// The kind of each entry comes with the listing itself on most file systems, so a record
// folder of any size is read without a call per file; only links and file systems that do
// not tell the kind cost a look at the entry.
std::vector<FolderEntry> ListFolder(const std::string& folder) {
  std::vector<FolderEntry> entries;
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) {
    return entries;
  }
  while (const dirent* entry = ::readdir(listing)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
      continue;
    }
    bool is_folder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat status {};
      if (::fstatat(::dirfd(listing), entry->d_name, &status, 0) != 0) {
        continue;
      }
      is_folder = S_ISDIR(status.st_mode);
      if (!is_folder && !S_ISREG(status.st_mode)) {
        continue;
      }
    } else if (!is_folder && entry->d_type != DT_REG) {
      continue;
    }
    entries.push_back({entry->d_name, is_folder});
  }
  ::closedir(listing);
  return entries;
}

}  // namespace valmora
