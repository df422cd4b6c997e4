#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_read_outcome.h"
#include "platform/posix/descriptor.h"

namespace valmora {
namespace {

// Most files are smaller than this, and a file whose size the system gives as 0 (those of
// /proc) may still hold text.
constexpr size_t kFirstRead = 4096;

void Failed(int error, FileRead& outcome) {
  outcome.missing = error == ENOENT || error == ENOTDIR;
  if (!outcome.missing) {
    outcome.problem = error == ENAMETOOLONG ? ReadProblem::kPathTooLong : ReadProblem::kSystem;
    outcome.reason = std::strerror(error);
  }
}

// What reading does with a file that has grown past its limit since its status was asked.
enum class PastLimit { kRefuse, kStop };

// Reads from the descriptor's position to the end of the file, `expected` bytes by its status,
// but at most `most_bytes`: a file may grow while it is read. False with `outcome` set when
// the reading failed, or passed the limit where that refuses the file.
bool ReadToEnd(int descriptor, uint64_t expected, uint64_t most_bytes, PastLimit past_limit,
               FileRead& outcome) {
  std::string& bytes = outcome.bytes;
  // One byte more than expected, so that a single read that comes back short of it has met the
  // end and no second read is needed to see it.
  const uint64_t first = std::min(std::max<uint64_t>(expected + 1, kFirstRead), most_bytes + 1);
  bytes.resize(static_cast<size_t>(first));
  size_t size = 0;
  for (;;) {
    if (size == bytes.size()) {
      if (size > most_bytes && past_limit == PastLimit::kStop) {
        --size;
        break;
      }
      if (size > most_bytes) {
        outcome.size = std::max<uint64_t>(size, outcome.size);
        RefuseAsTooLarge(outcome, most_bytes);
        bytes.clear();
        return false;
      }
      bytes.resize(static_cast<size_t>(std::min<uint64_t>(2 * bytes.size(), most_bytes + 1)));
    }
    const ssize_t count = ::read(descriptor, bytes.data() + size, bytes.size() - size);
    if (count > 0) {
      size += static_cast<size_t>(count);
      if (size == expected && size < bytes.size()) {
        break;
      }
    } else if (count == 0) {
      break;
    } else if (errno != EINTR) {
      Failed(errno, outcome);
      bytes.clear();
      return false;
    }
  }
  bytes.resize(size);
  return true;
}

}  // namespace

// Loading the catalog reads every record file, so each read costs only the calls it cannot do
// without: open, status, one read, close. The status is what keeps a named pipe, a device or a
// folder out; opening without blocking is what lets the status be asked at all, since a pipe
// opened to read otherwise waits for a writer.
FileRead ReadFilePart(const std::string& path, uint64_t most_bytes, FilePart part) {
  FileRead outcome;
  const Descriptor descriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (descriptor.get() < 0) {
    Failed(errno, outcome);
    return outcome;
  }
  struct stat status {};
  if (::fstat(descriptor.get(), &status) != 0) {
    Failed(errno, outcome);
    return outcome;
  }
  if (!S_ISREG(status.st_mode)) {
    RefuseAsNotRegular(outcome);
    return outcome;
  }
  outcome.size = static_cast<uint64_t>(status.st_size);
  if (SettledBySize(outcome, most_bytes, part)) {
    return outcome;
  }
  uint64_t expected = outcome.size;
  if (part == FilePart::kEnd && outcome.size > most_bytes) {
    if (::lseek(descriptor.get(), static_cast<off_t>(outcome.size - most_bytes), SEEK_SET) < 0) {
      Failed(errno, outcome);
      return outcome;
    }
    expected = most_bytes;
  }
  // The end of a growing log is what there was when it was looked at.
  outcome.read =
      ReadToEnd(descriptor.get(), expected, part == FilePart::kEnd ? expected : most_bytes,
                part == FilePart::kEnd ? PastLimit::kStop : PastLimit::kRefuse, outcome);
  return outcome;
}

}  // namespace valmora
