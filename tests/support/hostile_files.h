#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_read.h"

namespace valmora::testing {

// A kind of file that a user or a package may put where Valmora reads one, and what reading
// it must give.
struct HostileFile {
  const char* name;
  ReadProblem problem;
  // Makes one at `path` (or below its folder, for a path too long) for a reader that takes at
  // most `most_bytes`, and gives the path to read; empty where this process cannot make it
  // (a file root may always read).
  std::string (*make)(const std::string& path, uint64_t most_bytes);
};

// A named pipe, a link to a device, a file past the limit, an unreadable file and a file below
// folders deeper than the system's path limit.
const std::vector<HostileFile>& HostileFiles();

// Runs `check` in a child process that is ended after `seconds`, so that a read that waits
// for ever fails the test rather than stalls the suite: empty when `check` returned true,
// otherwise what happened.
std::string RunGuarded(unsigned seconds, const std::function<bool()>& check);

}  // namespace valmora::testing
