#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "support/running_child.h"
#include "support/temp_folder.h"

extern char** environ;

namespace valmora::testing {

std::vector<std::string> ProcessEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    environment.emplace_back(*entry);
  }
  return environment;
}

namespace {

// Starts `program` with the file actions of the caller and the working folder; -1 when it
// does not start.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments,
            const std::filesystem::path& working_folder,
            const std::vector<std::string>& environment, posix_spawn_file_actions_t& actions) {
  std::vector<std::string> argv_text{program};
  argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : argv_text) {
    argv.push_back(text.data());
  }
  argv.push_back(nullptr);
  std::vector<std::string> environment_text = environment;
  std::vector<char*> envp;
  for (std::string& text : environment_text) {
    envp.push_back(text.data());
  }
  envp.push_back(nullptr);
  posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());
  pid_t pid = -1;
  if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
    return -1;
  }
  return pid;
}

// The exit status as ChildOutcome keeps it.
int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ChildOutcome RunChild(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& working_folder,
                      const std::vector<std::string>& environment) {
  const TempFolder capture;
  const std::string out = capture.Join("out");
  const std::string err = capture.Join("err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const pid_t pid = Spawn(program, arguments, working_folder, environment, actions);
  posix_spawn_file_actions_destroy(&actions);
  ChildOutcome outcome;
  if (pid >= 0) {
    outcome.status = WaitFor(pid);
  }
  outcome.out = ReadFile(out);
  outcome.err = ReadFile(err);
  return outcome;
}

RunningChild::RunningChild(const std::string& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& working_folder,
                           const std::vector<std::string>& environment) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  m_pid = Spawn(program, arguments, working_folder, environment, actions);
  posix_spawn_file_actions_destroy(&actions);
}

RunningChild::~RunningChild() {
  Kill();
}

bool RunningChild::Kill() {
  if (m_pid < 0 || ::kill(m_pid, SIGKILL) != 0) {
    return false;
  }
  const bool killed = WaitFor(m_pid) == 128 + SIGKILL;
  m_pid = -1;
  return killed;
}

}  // namespace valmora::testing
