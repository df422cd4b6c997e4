#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace valmora::testing {

// A program started and left running, such as one that shows a window and waits for the user;
// it writes where the test writes. Linux only.
class RunningChild {
 public:
  // Starts `program` as RunChild does, without waiting for it.
  RunningChild(const std::string& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& working_folder,
               const std::vector<std::string>& environment);
  RunningChild(const RunningChild&) = delete;
  RunningChild& operator=(const RunningChild&) = delete;
  // Kills it, if it still runs.
  ~RunningChild();

  // Ends it at once with SIGKILL, as a crash would, and waits for it: it has no chance to
  // clean up after itself. True when it was still running until then.
  bool Kill();

 private:
  pid_t m_pid = -1;
};

}  // namespace valmora::testing
