// The watcher between a started app and its log, on Linux. The launcher starts the app, then
// turns the process that started it into this program, so that the app runs without waiting
// for it and stays its child. It inherits the app's output on descriptor 3, the log on 4 and
// the channel back to the launcher on 5, and gets the app's process id as its argument. It
// outlives the launcher for as long as the app's output flows.

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/posix/app_output_watch.h"
#include "platform/posix/default_signals.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    return 2;
  }
  char* end = nullptr;
  errno = 0;
  const long app = std::strtol(argv[1], &end, 10);
  if (errno != 0 || *end != '\0' || app <= 0) {
    return 2;
  }
  // A session of its own, out of the launcher's terminal, and none of the launcher's signal
  // dispositions: a closed terminal or a launcher gone must not end it, and with it the app's
  // output.
  ::setsid();
  valmora::RestoreDefaultSignals();
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGHUP, SIG_IGN);
  valmora::WatchAppOutput(static_cast<pid_t>(app), 3, 4, 5);
  return 0;
}
