#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/descriptor.h"
#include "platform/replace_target.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;

bool Fail(std::string& reason) {
  reason = std::strerror(errno);
  return false;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Creates a new file beside the target with a name of its own.
int CreateTemporary(const fs::path& target, fs::path& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryBeside(target);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
  return -1;
}

void SyncFolder(const fs::path& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) {
    ::fsync(fd.get());
  }
}

}  // namespace

bool ReplaceFileContents(const fs::path& file, std::string_view bytes, std::string& reason) {
  fs::path target;
  if (!ReplaceTarget(file, target, reason)) {
    return false;
  }
  struct stat old_state {};
  const bool existed = ::stat(target.c_str(), &old_state) == 0;
  // Replacing by rename would get past a read-only file; such a file is left as it is.
  if (existed && ::access(target.c_str(), W_OK) != 0) {
    return Fail(reason);
  }
  fs::path temporary;
  Descriptor fd(CreateTemporary(target, temporary));
  if (fd.get() < 0) {
    return Fail(reason);
  }
  const bool written = WriteAll(fd.get(), bytes) &&
                       (!existed || ::fchmod(fd.get(), old_state.st_mode & 07777) == 0) &&
                       ::fsync(fd.get()) == 0 && fd.Close() &&
                       ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!written) {
    Fail(reason);
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(target.parent_path());
  return true;
}

bool FolderTakesNewFiles(const fs::path& folder, std::string& reason) {
  fs::path probe;
  Descriptor fd(CreateTemporary(folder / "write-check", probe));
  if (fd.get() < 0) {
    return Fail(reason);
  }
  fd.Close();
  ::unlink(probe.c_str());
  return true;
}

}  // namespace valmora
