#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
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

// What the two children need, in memory they share with the launcher: both are made as
// vfork makes a child, without a copy of the launcher's memory, because copying the page
// tables of a launcher holding a large catalog costs more than the rest of the launch. Each
// child runs on a stack of its own below, while its parent waits for it to exec or to end,
// and calls nothing but the system.
constexpr size_t kStackSize = 64 * 1024;
struct alignas(16) ChildStack {
  std::byte bytes[kStackSize];
  // Stacks grow down on every processor the program is built for.
  void* top() { return bytes + kStackSize; }
};

struct Launch {
  int report[2];
  const char* program;
  const char* folder;
  char* const* argv;
  rlim_t limit;
  ChildStack* app_stack;
};

// Runs in the grandchild, which shares the launcher's memory until its exec.
[[noreturn]] void BecomeApp(const Launch& launch) {
  const int* report = launch.report;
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
  CloseDescriptorsFrom(channel + 1, launch.limit);
  ResetSignals();
  // A session of its own: the app outlives the launcher and its terminal.
  ::setsid();
  if (::chdir(launch.folder) != 0) {
    Report(channel, Step::Folder);
    ::_exit(127);
  }
  ::execve(launch.program, launch.argv, environ);
  Report(channel, Step::Program);
  ::_exit(127);
}

int RunApp(void* launch) {
  BecomeApp(*static_cast<const Launch*>(launch));
}

// Runs in the child between the launcher and the app: it leaves as soon as the app has
// exec'd or failed to, so that the app is nobody's child to wait for.
int RunMiddle(void* data) {
  auto* launch = static_cast<Launch*>(data);
  if (::clone(RunApp, launch->app_stack->top(), CLONE_VM | CLONE_VFORK | SIGCHLD, launch) < 0) {
    Report(launch->report[1], Step::Fork);
  }
  ::_exit(0);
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

  Launch launch{{-1, -1}, program.c_str(), folder.c_str(), argv.data(), limit.rlim_cur, nullptr};
  if (::pipe2(launch.report, O_CLOEXEC) != 0) {
    return Refuse(executable, folder, Step::Fork, errno, error);
  }
  const auto stacks = std::make_unique_for_overwrite<ChildStack[]>(2);
  launch.app_stack = &stacks[1];
  // No handler of the launcher may run in a child, which shares the launcher's memory; the
  // app resets the mask itself.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &previous);
  // Returns once the middle child has left, by which time the app has exec'd or failed to.
  const pid_t middle =
      ::clone(RunMiddle, stacks[0].top(), CLONE_VM | CLONE_VFORK | SIGCHLD, &launch);
  const int fork_error = errno;
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  const int* report = launch.report;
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
