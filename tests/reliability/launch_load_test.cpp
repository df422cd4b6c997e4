// A thousand short-lived apps started in a row through the system's platform layer, half of
// them failing: the launcher must end as it began, without a child, a zombie, a descriptor or
// memory more, and hear of every failure.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "support/data_folder.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using testing::DataFolder;
using testing::WriteFile;

constexpr int kLaunches = 1000;

int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}

// Processes that have ended but wait for this one to collect them.
int OwnZombies() {
  int zombies = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream status(entry.path() / "status");
    bool zombie = false;
    int parent = 0;
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("State:")) {
        zombie = line.find('Z') != std::string::npos;
      } else if (line.starts_with("PPid:")) {
        parent = std::stoi(line.substr(5));
      }
    }
    zombies += zombie && parent == ::getpid() ? 1 : 0;
  }
  return zombies;
}

// The size of the address space, in kB.
long AddressSpaceKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmSize:")) {
      return std::stol(line.substr(7));
    }
  }
  return -1;
}

// The descriptors once every app started so far has been heard of: each launch holds one
// until its app's end is known.
int SettledDescriptors(int expected) {
  for (int wait = 0; wait < 1000 && OpenDescriptors() != expected; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return OpenDescriptors();
}

TEST(LaunchLoad, ThousandShortAppsLeaveNoZombieAndNoDescriptor) {
  DataFolder folder;
  // Every other app fails, so that half the launches end in a report.
  for (const char* name : {"true", "false"}) {
    const fs::path app = fs::path(folder.Data(std::string("app/") + name + "/" + name));
    fs::create_directories(app.parent_path());
    fs::copy_file(std::string("/bin/") + name, app);
    WriteFile(folder.Data(std::string("applist/") + name + ".ini"),
              std::string("[VLM]\r\nAppName=") + name + "\r\nAppFolder=" + name +
                  "\r\nAppExecutable=" + name + "\r\nAppParameters=%1:s\r\n");
  }
  const std::string rom = folder.root.Join("game.rom");
  WriteFile(rom, "rom");

  std::unique_ptr<Platform> platform = CreateSystemPlatform();
  const std::unique_ptr<Core> core = folder.StartOn(*platform);
  // The first launch sets up what the platform keeps for all of them.
  ASSERT_TRUE(core->LaunchApp("true", rom));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const int descriptors = OpenDescriptors();
  [[maybe_unused]] const long address_space = AddressSpaceKilobytes();

  int started = 0;
  for (int launch = 0; launch < kLaunches; ++launch) {
    started += core->LaunchApp(launch % 2 == 0 ? "true" : "false", rom) ? 1 : 0;
  }
  EXPECT_EQ(started, kLaunches);
  EXPECT_TRUE(folder.messages.shown.empty());
  EXPECT_EQ(folder.messages.WaitFromOtherThreads(kLaunches / 2, std::chrono::seconds(60)).size(),
            size_t{kLaunches / 2});
  EXPECT_EQ(SettledDescriptors(descriptors), descriptors);
  // What each launch maps for its watcher goes by the next launch; kept, it would come to
  // some 70 MB. AddressSanitizer holds freed memory back for a while, so there the size of
  // the address space tells nothing.
  ASSERT_TRUE(core->LaunchApp("true", rom));
#ifndef __SANITIZE_ADDRESS__
  EXPECT_LT(AddressSpaceKilobytes() - address_space, 16 * 1024);
#endif
  EXPECT_EQ(OwnZombies(), 0);
  errno = 0;
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace valmora
