#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <memory>

namespace valmora {

// The kind of each entry comes with the listing itself on most file systems, so a record
// folder of any size is read without a call per file; only links and file systems that do
// not tell the kind cost a look at the entry. The folder is read straight into a buffer of
// our own: a folder stream would also ask for the folder's status and its own buffer, which
// for the small folders of most catalogs cost as much as the listing.
std::vector<FolderEntry> ListFolder(const std::string& folder) {
  std::vector<FolderEntry> entries;
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) {
    return entries;
  }
  constexpr size_t kBufferSize = 32 * 1024;
  const std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
  ssize_t count;
  while ((count = ::getdents64(descriptor, buffer.get(), kBufferSize)) > 0) {
    for (ssize_t offset = 0; offset < count;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer.get() + offset);
      offset += entry->d_reclen;
      if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
        continue;
      }
      bool is_folder = entry->d_type == DT_DIR;
      if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
        struct stat status {};
        if (::fstatat(descriptor, entry->d_name, &status, 0) != 0) {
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
  }
  ::close(descriptor);
  return entries;
}

FolderIdentity IdentityOfFolder(const std::string& folder) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    return {};
  }
  return {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

}  // namespace valmora
