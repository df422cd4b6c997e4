#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/posix/posix_services.h"

extern char** environ;

namespace valmora {
namespace {

// What the child tells the launcher when it cannot go on: the step that failed and errno.
enum class Step : int { Fork, Folder, Program };
struct Refusal {
  Step step;
  int error;
};

// Inside the child the report channel sits at a known number, so that every descriptor above
// it can be closed in one call.
constexpr int kReportDescriptor = 3;

void Report(int descriptor, Step step) {
  const Refusal refusal{step, errno};
  // Eight bytes into an empty pipe are written whole; if the launcher is gone, so is the need.
  [[maybe_unused]] const ssize_t written = ::write(descriptor, &refusal, sizeof refusal);
}

// Libraries open descriptors without close-on-exec, and the app must not hold them: it could
// keep a file or a socket of the launcher alive for as long as it runs.
void CloseDescriptorsFrom(int lowest, rlim_t limit) {
  if (::close_range(static_cast<unsigned>(lowest), ~0U, 0) == 0) {
    return;
  }
  // Kernels before 5.9. getdents64 rather than a directory stream, which would allocate.
  const int folder = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    alignas(struct dirent64) char buffer[4096];
    ssize_t size;
    while ((size = ::getdents64(folder, buffer, sizeof buffer)) > 0) {
      for (ssize_t offset = 0; offset < size;) {
        const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + offset);
        offset += entry->d_reclen;
        int descriptor = 0;
        for (const char* digit = entry->d_name; *digit >= '0' && *digit <= '9'; ++digit) {
          descriptor = descriptor * 10 + (*digit - '0');
        }
        if (entry->d_name[0] != '.' && descriptor >= lowest && descriptor != folder) {
          ::close(descriptor);
        }
      }
    }
    ::close(folder);
    return;
  }
  for (rlim_t descriptor = static_cast<rlim_t>(lowest); descriptor < limit; ++descriptor) {
    ::close(static_cast<int>(descriptor));
  }
}

// The app starts as a program of its own would: default signal handling, nothing blocked.
void ResetSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    ::sigaction(signal_number, &action, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Runs in the grandchild, which only calls what is safe after fork in a threaded program.
[[noreturn]] void BecomeApp(const int report[2], const char* program, const char* folder,
                            char* const argv[], rlim_t limit) {
  // Close-on-exec stays on the channel, so a successful exec closes it and the launcher reads
  // the end of the pipe.
  if (report[1] != kReportDescriptor &&
      ::dup3(report[1], kReportDescriptor, O_CLOEXEC) != kReportDescriptor) {
    Report(report[1], Step::Fork);
    ::_exit(127);
  }
  const int channel = kReportDescriptor;
  // A launcher started without standard descriptors got the pipe in their place; the app
  // must not write its output into it.
  for (const int end : {report[0], report[1]}) {
    if (end < kReportDescriptor) {
      ::close(end);
    }
  }
  CloseDescriptorsFrom(channel + 1, limit);
  ResetSignals();
  // A session of its own: the app outlives the launcher and its terminal.
  ::setsid();
  if (::chdir(folder) != 0) {
    Report(channel, Step::Folder);
    ::_exit(127);
  }
  ::execve(program, argv, environ);
  Report(channel, Step::Program);
  ::_exit(127);
}

bool Refuse(const std::string& executable, const std::string& folder, Step step, int error,
            std::string& text) {
  text = "Cannot start \"" + executable + "\"";
  if (step == Step::Folder) {
    text += " in the folder \"" + folder + "\"";
  }
  text += ": ";
  text += std::strerror(error);
  return false;
}

}  // namespace

// The app is the grandchild: its parent leaves at once and is reaped here, so the launcher
// keeps no child to wait for and the app never turns into a zombie of it. Errors up to the
// exec come back through a close-on-exec pipe, which reads empty once the program runs.
bool PosixStartProcess(const std::string& executable, const std::string& folder,
                       const std::vector<std::string>& arguments, std::string& error) {
  // A name that matched no record arrives here without a program: that, not its equally
  // empty working folder, is the reason to give.
  if (executable.empty()) {
    return Refuse(executable, folder, Step::Program, ENOENT, error);
  }
  // The existence check looked from the launcher's own folder, so a relative program path
  // must still mean that after the child moves to its working folder.
  std::string program = executable;
  if (program.front() != '/') {
    std::vector<char> here(4096);
    while (::getcwd(here.data(), here.size()) == nullptr) {
      if (errno != ERANGE) {
        return Refuse(executable, folder, Step::Program, errno, error);
      }
      here.resize(here.size() * 2);
    }
    program = std::string(here.data()) + '/' + program;
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(executable.c_str()));
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    limit.rlim_cur = 65536;
  }

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    return Refuse(executable, folder, Step::Fork, errno, error);
  }
  // No handler of the launcher may run in a child before the exec; the children reset the
  // mask themselves.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &previous);
  const pid_t middle = ::fork();
  if (middle == 0) {
    // _Fork runs no fork handlers, which could wait for locks of threads the copy lacks.
    const pid_t app = ::_Fork();
    if (app == 0) {
      BecomeApp(report, program.c_str(), folder.c_str(), argv.data(), limit.rlim_cur);
    }
    if (app < 0) {
      Report(report[1], Step::Fork);
    }
    ::_exit(0);
  }
  const int fork_error = errno;
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  ::close(report[1]);
  if (middle < 0) {
    ::close(report[0]);
    return Refuse(executable, folder, Step::Fork, fork_error, error);
  }
  // Reaped by its own id, so that children the rest of the program waits for are left alone.
  // ECHILD (SIGCHLD ignored, or a handler that reaped it first) leaves nothing to do.
  while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
  }

  Refusal refusal{};
  size_t received = 0;
  while (received < sizeof refusal) {
    const ssize_t count =
        ::read(report[0], reinterpret_cast<char*>(&refusal) + received, sizeof refusal - received);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      break;
    }
    received += static_cast<size_t>(count);
  }
  ::close(report[0]);
  if (received == sizeof refusal) {
    return Refuse(executable, folder, refusal.step, refusal.error, error);
  }
  return true;
}

}  // namespace valmora
