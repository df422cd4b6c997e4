// Whether reading many files at once really takes many files in each call to the system, where
// the kernel offers an io_uring: a ring that is refused falls back to reading one file after
// another, which gives the same bytes and so passes every other test unnoticed.

#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_read.h"
#include "support/skip_or_fail.h"
#include "support/temp_folder.h"

namespace valmora {
namespace {

using testing::TempFolder;
using testing::WriteFile;

// The calls to read() this process has made, as the kernel counts them; a ring's reads are not
// among them. -1 where the kernel does not count.
int64_t ReadCalls() {
  std::ifstream counts("/proc/self/io");
  std::string name;
  int64_t value = 0;
  while (counts >> name >> value) {
    if (name == "syscr:") {
      return value;
    }
  }
  return -1;
}

// Empty where the kernel has an io_uring this process may use, otherwise why not: a file
// table without files came with Linux 5.19, and the administrator may turn rings off.
std::string KernelWithoutRing() {
  utsname system{};
  int major = 0;
  int minor = 0;
  if (::uname(&system) != 0 || std::sscanf(system.release, "%d.%d", &major, &minor) != 2 ||
      major < 5 || (major == 5 && minor < 19)) {
    return std::string("Linux ") + system.release + " has no io_uring for this reader";
  }
  int disabled = 0;
  std::ifstream("/proc/sys/kernel/io_uring_disabled") >> disabled;
  if (disabled == 2 || (disabled == 1 && ::geteuid() != 0)) {
    return "io_uring is turned off here (kernel.io_uring_disabled=" + std::to_string(disabled) +
           ")";
  }
  return "";
}

TEST(ReadFilesInBatches, ReadsManyFilesInEachCallWhereTheKernelHasARing) {
  TempFolder folder;
  std::vector<std::string> paths;
  for (int number = 0; number < 200; ++number) {
    paths.push_back(folder.Join(std::to_string(number) + ".ini"));
    WriteFile(paths.back(), "[VLM]\r\nAppName=" + std::to_string(number) + "\r\n");
  }

  const int64_t before = ReadCalls();
  if (before < 0) {
    return testing::SkipOrFailUnderCi("the kernel does not count read calls (/proc/self/io)");
  }
  size_t read = 0;
  ReadFilesInBatches(paths, 4096, [&](size_t position, FileRead& outcome) {
    EXPECT_EQ(outcome.bytes, "[VLM]\r\nAppName=" + std::to_string(position) + "\r\n");
    read += outcome.read ? 1 : 0;
  });
  const int64_t calls = ReadCalls() - before;
  EXPECT_EQ(read, paths.size());

  // Each file read alone takes at least one call; the ring takes none.
  const bool ring_ran = calls < static_cast<int64_t>(paths.size());
  const std::string report = "io_uring " + std::string(ring_ran ? "ran" : "did not run") + ": " +
                             std::to_string(calls) + " read calls for " +
                             std::to_string(paths.size()) + " files";
  RecordProperty("io_uring", report);
  std::printf("%s\n", report.c_str());
  if (ring_ran) {
    return;
  }
  const std::string without_ring = KernelWithoutRing();
  if (!without_ring.empty()) {
    GTEST_SKIP() << report << "; " << without_ring;
  }
  testing::SkipOrFailUnderCi(report + ", although the kernel has one: the system refused it");
}

}  // namespace
}  // namespace valmora
