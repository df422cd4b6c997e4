#include "platform/file_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace valmora {
namespace {

// Record files are a few hundred bytes: the first read takes a whole one.
constexpr size_t kFirstRead = 4096;

}  // namespace

// Loading the catalog reads every record file, so each read costs only the calls it cannot do
// without: open, read to the end, close. A folder opens and then fails its first read.
bool ReadFileBytes(const std::string& path, std::string& bytes, bool& missing,
                   std::string& reason) {
  missing = false;
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    missing = errno == ENOENT || errno == ENOTDIR;
    if (!missing) {
      reason = std::strerror(errno);
    }
    return false;
  }
  bytes.resize(kFirstRead);
  size_t size = 0;
  for (;;) {
    if (size == bytes.size()) {
      bytes.resize(bytes.size() * 2);
    }
    const ssize_t count = ::read(descriptor, bytes.data() + size, bytes.size() - size);
    if (count > 0) {
      size += static_cast<size_t>(count);
    } else if (count == 0) {
      break;
    } else if (errno != EINTR) {
      reason = std::strerror(errno);
      ::close(descriptor);
      return false;
    }
  }
  ::close(descriptor);
  bytes.resize(size);
  return true;
}

}  // namespace valmora
