#include "platform/posix/app_output_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <vector>

#include "platform/posix/posix_services.h"

namespace valmora {
namespace {

constexpr size_t kReadSize = 64 * 1024;
// The log holds at most this much; when it would grow past, it keeps its last half.
constexpr off_t kLogLimit = 256 * 1024;

void WriteAll(int descriptor, const char* data, size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t written = ::pwrite(descriptor, data, size, offset);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    // A full disk loses output, but the app must still be read, or it would stop.
    if (written <= 0) {
      return;
    }
    data += written;
    size -= static_cast<size_t>(written);
    offset += written;
  }
}

// The log file with the size it has; it never grows past kLogLimit.
class Log {
 public:
  explicit Log(int descriptor) : m_descriptor(descriptor) {}

  void Append(const char* data, size_t size) {
    if (m_size + static_cast<off_t>(size) > kLogLimit) {
      const off_t kept = std::min<off_t>(m_size, kLogLimit / 2);
      m_kept.resize(static_cast<size_t>(kept));
      const ssize_t got = ::pread(m_descriptor, m_kept.data(), m_kept.size(), m_size - kept);
      const size_t moved = got > 0 ? static_cast<size_t>(got) : 0;
      WriteAll(m_descriptor, m_kept.data(), moved, 0);
      m_size = static_cast<off_t>(moved);
      [[maybe_unused]] const int truncated = ::ftruncate(m_descriptor, m_size);
    }
    WriteAll(m_descriptor, data, size, m_size);
    m_size += static_cast<off_t>(size);
  }

 private:
  int m_descriptor;
  off_t m_size = 0;
  std::vector<char> m_kept;
};

class OutputCopy {
 public:
  OutputCopy(int output, int log) : m_output(output), m_log(log), m_buffer(kReadSize) {}

  // Copies one read of the app's output into the log; false when there is nothing to read:
  // the end, where the app and whatever it started have closed their output, or nothing for
  // now.
  bool CopyOnce() {
    for (;;) {
      const ssize_t got = ::read(m_output, m_buffer.data(), m_buffer.size());
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got <= 0) {
        return false;
      }
      m_log.Append(m_buffer.data(), static_cast<size_t>(got));
      return true;
    }
  }

  // Moves what the app's output holds now into the log, without waiting for more.
  void Drain() {
    const int flags = ::fcntl(m_output, F_GETFL);
    ::fcntl(m_output, F_SETFL, flags | O_NONBLOCK);
    while (CopyOnce()) {
    }
    ::fcntl(m_output, F_SETFL, flags);
  }

 private:
  int m_output;
  Log m_log;
  std::vector<char> m_buffer;
};

// Waits for the app's end, puts what it wrote until then into the log, and tells the launcher.
void ReapAndTell(pid_t app, OutputCopy& copy, int ending) {
  int status = 0;
  while (::waitpid(app, &status, 0) < 0 && errno == EINTR) {
  }
  copy.Drain();
  const AppEnding said = EndingOf(status);
  [[maybe_unused]] const ssize_t written = ::write(ending, &said, sizeof said);
  ::close(ending);
}

}  // namespace

void WatchAppOutput(pid_t app, int output, int log, int ending) {
  OutputCopy copy(output, log);
  // Without it (a kernel before 5.3) the app's end is learnt when its output closes.
  const int app_end = static_cast<int>(::syscall(SYS_pidfd_open, app, 0));
  bool reaped = false;
  for (;;) {
    pollfd watched[2] = {{output, POLLIN, 0}, {reaped ? -1 : app_end, POLLIN, 0}};
    if (::poll(watched, 2, -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      break;
    }
    if (watched[1].revents != 0 && !reaped) {
      ReapAndTell(app, copy, ending);
      reaped = true;
      continue;
    }
    if (watched[0].revents != 0 && !copy.CopyOnce()) {
      break;
    }
  }
  if (!reaped) {
    ReapAndTell(app, copy, ending);
  }
}

}  // namespace valmora
