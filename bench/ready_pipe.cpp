#include "ready_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace valmora::bench {
namespace {

std::runtime_error Failure(const std::string& what, const std::filesystem::path& path) {
  return std::runtime_error(what + " " + path.string() + ": " + std::strerror(errno));
}

}  // namespace

ReadyPipe::ReadyPipe(std::filesystem::path path) : m_path(std::move(path)) {
  if (::mkfifo(m_path.c_str(), 0600) != 0) {
    throw Failure("cannot make the named pipe", m_path);
  }
  m_pipe = ::open(m_path.c_str(), O_RDWR | O_CLOEXEC);
  if (m_pipe < 0) {
    throw Failure("cannot open the named pipe", m_path);
  }
}

ReadyPipe::~ReadyPipe() {
  ::close(m_pipe);
  std::error_code error;
  std::filesystem::remove(m_path, error);
}

void ReadyPipe::Await() {
  char byte = 0;
  while (::read(m_pipe, &byte, 1) != 1) {
    if (errno != EINTR) {
      throw Failure("cannot read the named pipe", m_path);
    }
  }
}

bool ReadyPipe::AwaitFor(std::chrono::milliseconds limit) {
  pollfd waiting{m_pipe, POLLIN, 0};
  const int ready = ::poll(&waiting, 1, static_cast<int>(limit.count()));
  if (ready < 0 && errno != EINTR) {
    throw Failure("cannot wait on the named pipe", m_path);
  }
  if (ready <= 0) {
    return false;
  }
  Await();
  return true;
}

}  // namespace valmora::bench
