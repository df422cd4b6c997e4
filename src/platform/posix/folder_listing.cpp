#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>

namespace valmora {
namespace {

ReadFailure SystemFailure(int error) {
  return {error == ENAMETOOLONG ? ReadProblem::kPathTooLong : ReadProblem::kSystem,
          std::strerror(error)};
}

}  // namespace

// The kind of each entry comes with the listing itself on most file systems, so a record
// folder of any size is read without a call per file; only links and file systems that do
// not tell the kind cost a look at the entry. The folder is read straight into a buffer of
// our own: a folder stream would also ask for the folder's status and its own buffer, which
// for the small folders of most catalogs cost as much as the listing.
FolderListing ListFolderTelling(const std::string& folder) {
  FolderListing listing;
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) {
    if (errno != ENOENT) {
      listing.failure = SystemFailure(errno);
    }
    return listing;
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
      bool is_file = entry->d_type == DT_REG;
      if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
        struct stat status {};
        if (::fstatat(descriptor, entry->d_name, &status, 0) != 0) {
          // The entry was there a moment ago, so a missing target is that of a link.
          listing.skipped.push_back(
              {entry->d_name, errno == ENOENT ? ReadFailure{ReadProblem::kBrokenLink, "broken link"}
                                              : SystemFailure(errno)});
          continue;
        }
        is_folder = S_ISDIR(status.st_mode);
        is_file = S_ISREG(status.st_mode);
      }
      if (is_folder || is_file) {
        listing.entries.push_back({entry->d_name, is_folder});
      } else {
        listing.skipped.push_back(
            {entry->d_name, {ReadProblem::kNotRegularFile, "not a regular file"}});
      }
    }
  }
  if (count < 0) {
    listing.failure = SystemFailure(errno);
  }
  ::close(descriptor);
  return listing;
}

FolderIdentity IdentityOfFolder(const std::string& folder, ReadFailure* failure) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) {
    if (failure != nullptr) {
      *failure = SystemFailure(errno);
    }
    return {};
  }
  if (!S_ISDIR(status.st_mode)) {
    return {};
  }
  return {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

}  // namespace valmora
