// A stand-in app for the launch tests. It writes what it was started with to the file named
// by VALMORA_RECORD: one "arg=" line per argument (argv[0] first), "cwd=", one "fd=" line per
// open descriptor, "session-leader=" and "parent=". When VALMORA_RECORD_AFTER names a process,
// it first waits for that process to end and adds "outlived=yes", or "no" after ten seconds.
// The record is written under another name and then renamed, so a test never reads half of it.

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  const char* record = std::getenv("VALMORA_RECORD");
  if (record == nullptr) {
    return 2;
  }
  std::string outlived;
  if (const char* launcher = std::getenv("VALMORA_RECORD_AFTER")) {
    const pid_t pid = static_cast<pid_t>(std::atoi(launcher));
    outlived = "no";
    for (int wait = 0; wait < 1000; ++wait) {
      if (kill(pid, 0) != 0 && errno == ESRCH) {
        outlived = "yes";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // Listed before anything of our own is opened.
  std::vector<std::string> descriptors;
  if (DIR* folder = opendir("/proc/self/fd")) {
    while (const dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name != "." && name != ".." && name != std::to_string(dirfd(folder))) {
        descriptors.push_back(name);
      }
    }
    closedir(folder);
  }
  std::vector<char> cwd(4096);
  if (getcwd(cwd.data(), cwd.size()) == nullptr) {
    cwd[0] = '\0';
  }

  const std::string part = std::string(record) + ".part";
  {
    std::ofstream out(part, std::ios::binary);
    for (int i = 0; i < argc; ++i) {
      out << "arg=" << argv[i] << '\n';
    }
    out << "cwd=" << cwd.data() << '\n';
    for (const std::string& descriptor : descriptors) {
      out << "fd=" << descriptor << '\n';
    }
    out << "session-leader=" << (getsid(0) == getpid() ? "yes" : "no") << '\n';
    out << "parent=" << getppid() << '\n';
    if (!outlived.empty()) {
      out << "outlived=" << outlived << '\n';
    }
  }
  return std::rename(part.c_str(), record) == 0 ? 0 : 1;
}
