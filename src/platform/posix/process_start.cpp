#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "platform/posix/default_signals.h"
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

// What the children need, in memory they share with the launcher: they are made as vfork
// makes a child, without a copy of the launcher's memory, because copying the page tables of a
// launcher holding a large catalog costs more than the rest of the launch. Each child runs on a
// stack of its own below and calls nothing but the system.
constexpr size_t kStackSize = 64 * 1024;
struct alignas(16) ChildStack {
  std::byte bytes[kStackSize];
  // Stacks grow down on every processor the program is built for.
  void* top() { return bytes + kStackSize; }
};

// What the process that becomes the watcher program needs after the launcher has gone on: a
// mapping of its own in the launcher's memory, followed by the watcher's path, which the
// launcher unmaps once that process has left the memory by its exec or its end. The system
// clears `running` then (as it clears a thread's id for those who join it). Its descriptors
// lie above the numbers at which the watcher program expects them (3 to 5), so that placing
// one there cannot overwrite another.
struct WatcherStart {
  ChildStack stack;
  std::atomic<int> running{1};
  int output = -1;
  int log = -1;
  int ending = -1;
  rlim_t limit = 0;
  char app_id[24] = {};
  char* argv[3] = {};
  size_t size = 0;
  char* program() { return reinterpret_cast<char*>(this + 1); }
};
// The system clears `running` as the word of a thread id it is.
static_assert(sizeof(std::atomic<int>) == sizeof(pid_t) && std::atomic<int>::is_always_lock_free);
constexpr int kAboveWatcherDescriptors = 6;

struct Launch {
  int report[2];
  const char* program;
  const char* folder;
  char* const* argv;
  rlim_t limit;
  ChildStack* app_stack;
  // With a log: where the app's output goes, and the start of its watcher; null without one.
  int app_output = -1;
  WatcherStart* watcher = nullptr;
  // Set by the app, in the memory it shares with its parent, when its exec failed.
  bool app_failed = false;
};

[[noreturn]] void AppFails(Launch& launch, int channel, Step step) {
  launch.app_failed = true;
  Report(channel, step);
  ::_exit(127);
}

// Runs in the app's process, which shares its parent's memory until its exec.
[[noreturn]] void BecomeApp(Launch& launch) {
  const int* report = launch.report;
  // Moved above the report channel's place first, so that putting the channel and the output
  // at their numbers cannot overwrite one with the other.
  const int channel = ::fcntl(report[1], F_DUPFD_CLOEXEC, kReportDescriptor + 1);
  const int output =
      launch.app_output < 0 ? -1 : ::fcntl(launch.app_output, F_DUPFD, kReportDescriptor + 1);
  if (channel < 0 || (launch.app_output >= 0 && output < 0)) {
    AppFails(launch, report[1], Step::Fork);
  }
  // Close-on-exec stays on the channel, so a successful exec closes it and the launcher reads
  // the end of the pipe.
  if (::dup3(channel, kReportDescriptor, O_CLOEXEC) != kReportDescriptor) {
    AppFails(launch, channel, Step::Fork);
  }
  // A launcher started without standard descriptors got the pipe in their place; the app
  // must not write its output into it.
  for (const int end : {report[0], report[1]}) {
    if (end < kReportDescriptor) {
      ::close(end);
    }
  }
  if (output >= 0 && (::dup2(output, 1) != 1 || ::dup2(output, 2) != 2)) {
    AppFails(launch, kReportDescriptor, Step::Fork);
  }
  CloseDescriptorsFrom(kReportDescriptor + 1, launch.limit);
  // The app starts as a program of its own would: default signal handling, nothing blocked.
  RestoreDefaultSignals();
  // A session of its own: the app outlives the launcher and its terminal.
  ::setsid();
  if (::chdir(launch.folder) != 0) {
    AppFails(launch, kReportDescriptor, Step::Folder);
  }
  ::execve(launch.program, launch.argv, environ);
  AppFails(launch, kReportDescriptor, Step::Program);
}

int RunApp(void* launch) {
  BecomeApp(*static_cast<Launch*>(launch));
}

// Puts what the watcher program inherits at the numbers it expects, the app's output at 3, the
// log at 4 and the ending channel at 5, with nothing on the standard descriptors; everything
// else is closed. False when a descriptor could not be placed.
bool PlaceWatcherDescriptors(const WatcherStart& start) {
  const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nothing < 0) {
    return false;
  }
  for (int standard = 0; standard < kReportDescriptor; ++standard) {
    if (::dup2(nothing, standard) != standard) {
      return false;
    }
  }
  if (::dup2(start.output, 3) != 3 || ::dup2(start.log, 4) != 4 || ::dup2(start.ending, 5) != 5) {
    return false;
  }
  CloseDescriptorsFrom(kAboveWatcherDescriptors, start.limit);
  return true;
}

// How long the watcher program waits to start while the app neither writes nor ends.
constexpr int kWatcherHeadStartMilliseconds = 100;

// Returns once the app has written something or ended, or after the head start. The watcher
// has nothing to do before, and starting it meanwhile would slow the app's own start, which
// needs the same processors and memory.
void AwaitAppNews(pid_t app, int output) {
  // Without it (a kernel before 5.3) only the app's output is waited for.
  const int app_end = static_cast<int>(::syscall(SYS_pidfd_open, app, 0));
  pollfd watched[2] = {{output, POLLIN, 0}, {app_end, POLLIN, 0}};
  ::poll(watched, 2, kWatcherHeadStartMilliseconds);
  if (app_end >= 0) {
    ::close(app_end);
  }
}

// Runs in the child that starts the app and then becomes the watcher program, which stays the
// app's parent: only a parent learns how its child ended. It shares the launcher's memory
// until its exec, but the launcher goes on as soon as the app has exec'd, and the exec of the
// watcher follows meanwhile: from then on this process uses only its own mapping. It calls
// nothing but the system. Until its exec it shares errno with the launcher's thread, which
// goes on meanwhile; none of its calls on the way to the exec fails unless something is amiss.
int RunWatcher(void* data) {
  Launch& launch = *static_cast<Launch*>(data);
  WatcherStart& start = *launch.watcher;
  const pid_t app =
      ::clone(RunApp, launch.app_stack->top(), CLONE_VM | CLONE_VFORK | SIGCHLD, &launch);
  if (app < 0) {
    Report(launch.report[1], Step::Fork);
    ::_exit(0);
  }
  const bool app_failed = launch.app_failed;
  // The launcher's memory may be gone once the report channel's last writer is closed.
  ::close(launch.report[1]);
  if (!app_failed) {
    AwaitAppNews(app, start.output);
    // No allocation, no locale: fit for a process that shares another's memory.
    *std::to_chars(start.app_id, start.app_id + sizeof start.app_id - 1, app).ptr = '\0';
    start.argv[0] = start.program();
    start.argv[1] = start.app_id;
    if (PlaceWatcherDescriptors(start)) {
      ::execve(start.program(), start.argv, environ);
    }
    // Without its watcher the app would write into a pipe that nobody reads; the launcher
    // hears of its end on the ending channel.
    ::kill(app, SIGKILL);
  }
  int status = 0;
  while (::waitpid(app, &status, 0) < 0 && errno == EINTR) {
  }
  if (!app_failed) {
    const AppEnding ending = EndingOf(status);
    [[maybe_unused]] const ssize_t written = ::write(start.ending, &ending, sizeof ending);
  }
  ::_exit(0);
}

// Runs in the child between the launcher and the app or its watcher: it leaves as soon as its
// child has exec'd or failed to, so that neither is anybody's child to wait for.
int RunMiddle(void* data) {
  auto* launch = static_cast<Launch*>(data);
  // Each shares the launcher's memory until its exec; the watcher is not waited for, as it
  // lets the launcher go on itself.
  const bool watched = launch->watcher != nullptr;
  if ((watched ? ::clone(RunWatcher, launch->watcher->stack.top(),
                         CLONE_VM | CLONE_CHILD_CLEARTID | SIGCHLD, launch, nullptr, nullptr,
                         &launch->watcher->running)
               : ::clone(RunApp, launch->app_stack->top(), CLONE_VM | CLONE_VFORK | SIGCHLD,
                         launch)) < 0) {
    if (watched) {
      launch->watcher->running = 0;
    }
    Report(launch->report[1], Step::Fork);
  }
  ::_exit(0);
}

// Moves `descriptor` above the watcher program's numbers, keeping close-on-exec; -1 on failure.
int AboveWatcherDescriptors(int descriptor) {
  if (descriptor < 0 || descriptor >= kAboveWatcherDescriptors) {
    return descriptor;
  }
  const int moved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, kAboveWatcherDescriptors);
  ::close(descriptor);
  return moved;
}

// The mappings of watchers that had not left the launcher's memory when last looked at.
class WatcherStarts {
 public:
  // A mapping for a watcher at `program`, its descriptors unset; null when there is no memory.
  WatcherStart* Make(const std::string& program) {
    const std::lock_guard lock(m_mutex);
    Sweep();
    const size_t size = sizeof(WatcherStart) + program.size() + 1;
    void* memory =
        ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
      return nullptr;
    }
    auto* start = new (memory) WatcherStart;
    start->size = size;
    program.copy(start->program(), program.size());
    start->program()[program.size()] = '\0';
    return start;
  }

  // Hands over `start`, which goes once its process has left; `started` is false when the
  // launch made no child at all, and it goes at once.
  void Keep(WatcherStart* start, bool started) {
    if (!started) {
      start->running = 0;
    }
    const std::lock_guard lock(m_mutex);
    m_waiting.push_back(start);
    Sweep();
  }

 private:
  void Sweep() {
    std::erase_if(m_waiting, [](WatcherStart* start) {
      if (start->running != 0) {
        return false;
      }
      ::munmap(start, start->size);
      return true;
    });
  }

  std::mutex m_mutex;
  std::vector<WatcherStart*> m_waiting;
};

WatcherStarts& Watchers() {
  static WatcherStarts watchers;
  return watchers;
}

bool Refuse(Step step, int error, StartFailure& failure) {
  failure = {step == Step::Folder, std::strerror(error)};
  return false;
}

}  // namespace

// The app is the grandchild: its parent leaves at once or, with a log, turns into the watcher
// program, so the launcher keeps no child to wait for and the app never turns into a zombie of
// it. Errors up to the exec come back through a close-on-exec pipe, which reads empty once the
// program runs.
bool PosixStartProcess(const std::string& executable, const std::string& folder,
                       const std::vector<std::string>& arguments, const AppLog& log, int& ending,
                       StartFailure& failure) {
  ending = -1;
  // A name that matched no record arrives here without a program: that, not its equally
  // empty working folder, is the reason to give.
  if (executable.empty()) {
    return Refuse(Step::Program, ENOENT, failure);
  }
  // The existence check looked from the launcher's own folder, so a relative program path
  // must still mean that after the child moves to its working folder.
  std::string program = executable;
  if (program.front() != '/') {
    std::vector<char> here(4096);
    while (::getcwd(here.data(), here.size()) == nullptr) {
      if (errno != ERANGE) {
        return Refuse(Step::Program, errno, failure);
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
    return Refuse(Step::Fork, errno, failure);
  }
  const auto stacks = std::make_unique_for_overwrite<ChildStack[]>(2);
  launch.app_stack = &stacks[1];
  // An app whose log cannot be written still starts, writing where the launcher writes.
  int ending_pipe[2] = {-1, -1};
  int output[2] = {-1, -1};
  WatcherStart* watcher = nullptr;
  if (!log.file.empty() && !log.watcher.empty()) {
    watcher = Watchers().Make(log.watcher);
    int log_file = ::open(log.file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const bool opened =
        log_file >= 0 && ::pipe2(output, O_CLOEXEC) == 0 && ::pipe2(ending_pipe, O_CLOEXEC) == 0;
    if (watcher != nullptr && opened) {
      output[0] = AboveWatcherDescriptors(output[0]);
      log_file = AboveWatcherDescriptors(log_file);
      ending_pipe[1] = AboveWatcherDescriptors(ending_pipe[1]);
      watcher->output = output[0];
      watcher->log = log_file;
      watcher->ending = ending_pipe[1];
      watcher->limit = limit.rlim_cur;
    }
    if (watcher == nullptr || !opened || output[0] < 0 || log_file < 0 || ending_pipe[1] < 0) {
      for (const int descriptor :
           {log_file, output[0], output[1], ending_pipe[0], ending_pipe[1]}) {
        if (descriptor >= 0) {
          ::close(descriptor);
        }
      }
      ending_pipe[0] = ending_pipe[1] = -1;
      if (watcher != nullptr) {
        Watchers().Keep(watcher, false);
        watcher = nullptr;
      }
    } else {
      launch.app_output = output[1];
      launch.watcher = watcher;
    }
  }
  // No handler of the launcher may run in a child, which shares the launcher's memory; the
  // app resets the mask itself.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &previous);
  // Returns once the middle child has left; the report channel's end then says that the app
  // has exec'd.
  const pid_t middle =
      ::clone(RunMiddle, stacks[0].top(), CLONE_VM | CLONE_VFORK | SIGCHLD, &launch);
  const int fork_error = errno;
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  const int* report = launch.report;
  ::close(report[1]);
  // The watcher holds its own copies now.
  if (watcher != nullptr) {
    for (const int descriptor : {watcher->log, output[0], output[1], ending_pipe[1]}) {
      ::close(descriptor);
    }
    Watchers().Keep(watcher, middle >= 0);
  }
  if (middle < 0) {
    ::close(report[0]);
    if (ending_pipe[0] >= 0) {
      ::close(ending_pipe[0]);
    }
    return Refuse(Step::Fork, fork_error, failure);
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
    if (ending_pipe[0] >= 0) {
      ::close(ending_pipe[0]);
    }
    return Refuse(refusal.step, refusal.error, failure);
  }
  ending = ending_pipe[0];
  return true;
}

}  // namespace valmora
