#include "x_server.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "child_process.h"

namespace valmora::bench {

XServer::XServer() {
  int channel[2];
  if (::pipe(channel) != 0) {
    throw std::runtime_error("cannot make a pipe");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, channel[0]);
  // A black root, so that a window's first drawing shows as a change.
  m_server = Spawn({"Xvfb", "-displayfd", std::to_string(channel[1]), "-screen", "0", "1280x800x24",
                    "-br", "-nolisten", "tcp"},
                   EnvironmentWithout({}), &actions);
  posix_spawn_file_actions_destroy(&actions);
  ::close(channel[1]);
  std::string number;
  char c;
  while (::read(channel[0], &c, 1) == 1 && c != '\n') {
    number += c;
  }
  ::close(channel[0]);
  if (number.empty()) {
    throw std::runtime_error("Xvfb did not start (bench/run installs it through scripts/setup)");
  }
  m_display = ':' + number;
}

XServer::~XServer() {
  ::kill(m_server, SIGTERM);
  ::waitpid(m_server, nullptr, 0);
}

}  // namespace valmora::bench
