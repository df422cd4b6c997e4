#include "support/hostile_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <exception>
#include <filesystem>

#include "support/access_rights.h"
#include "support/temp_folder.h"

namespace valmora::testing {
namespace {

namespace fs = std::filesystem;

std::string NamedPipe(const std::string& path, uint64_t) {
  fs::create_directories(fs::path(path).parent_path());
  return ::mkfifo(path.c_str(), 0600) == 0 ? path : std::string();
}

// A device that reads without end.
std::string LinkToDevice(const std::string& path, uint64_t) {
  fs::create_directories(fs::path(path).parent_path());
  fs::create_symlink("/dev/zero", path);
  return path;
}

// One byte past the limit, without the bytes taking the disk: the file is sparse.
std::string Oversized(const std::string& path, uint64_t most_bytes) {
  WriteFile(path, "[VLM]\r\n");
  fs::resize_file(path, most_bytes + 1);
  return path;
}

std::string Unreadable(const std::string& path, uint64_t) {
  if (!PermissionBitsHold()) {
    return {};
  }
  WriteFile(path, "[VLM]\r\n");
  fs::permissions(path, fs::perms::none);
  return path;
}

// Made a folder at a time from the one above, as no path to the deepest can be opened.
std::string TooDeep(const std::string& path, uint64_t) {
  const fs::path file(path);
  fs::create_directories(file.parent_path());
  int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  std::string deep = file.parent_path().string();
  const std::string name(250, 'd');
  while (folder >= 0 && deep.size() <= PATH_MAX) {
    ::mkdirat(folder, name.c_str(), 0755);
    const int below = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(folder);
    folder = below;
    deep += "/" + name;
  }
  const int made =
      folder < 0 ? -1
                 : ::openat(folder, file.filename().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (made >= 0) {
    ::close(made);
  }
  if (folder >= 0) {
    ::close(folder);
  }
  return made >= 0 ? deep + "/" + file.filename().string() : std::string();
}

}  // namespace

const std::vector<HostileFile>& HostileFiles() {
  static const std::vector<HostileFile> kFiles = {
      {"named pipe", ReadProblem::kNotRegularFile, NamedPipe},
      {"link to a device", ReadProblem::kNotRegularFile, LinkToDevice},
      {"past its limit", ReadProblem::kTooLarge, Oversized},
      {"unreadable", ReadProblem::kSystem, Unreadable},
      {"too deep", ReadProblem::kPathTooLong, TooDeep},
  };
  return kFiles;
}

std::string RunGuarded(unsigned seconds, const std::function<bool()>& check) {
  const pid_t child = ::fork();
  if (child < 0) {
    return "cannot start a child process";
  }
  if (child == 0) {
    ::alarm(seconds);
    int status = 2;
    try {
      status = check() ? 0 : 1;
    } catch (const std::exception&) {
    }
    ::_exit(status);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      return "lost its child process";
    }
  }
  if (WIFSIGNALED(status)) {
    return WTERMSIG(status) == SIGALRM ? "hung" : "ended by a signal";
  }
  const int code = WEXITSTATUS(status);
  return code == 0 ? "" : code == 1 ? "gave the wrong outcome" : "threw";
}

}  // namespace valmora::testing
