// A program killed while it saves must leave each file as it was or as it was to become,
// never a mixture, never empty, never a stray record.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/core.h"
#include "core/data_folder_leftovers.h"
#include "support/child_process.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

extern char** environ;

namespace valmora {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RunChild;
using testing::TempFolder;
using testing::WriteFile;

constexpr int kKills = 200;

// The remembered choices note when a file was played, which differs from round to round; the
// time is left out, and the rest must be whole.
std::string WithoutPlayTimes(const std::string& bytes) {
  static const std::regex kPlayTime("\nPlayed=[^\r\n]*");
  return std::regex_replace(bytes, kPlayTime, "\nPlayed=");
}

// Every file below the data folder, by its path there, with its bytes.
std::map<std::string, std::string> DataFiles(const TempFolder& program_folder) {
  const fs::path data = program_folder.path() / "valmora";
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (entry.is_regular_file()) {
      files[entry.path().lexically_relative(data).generic_string()] =
          WithoutPlayTimes(ReadFile(entry.path().string()));
    }
  }
  return files;
}

// A program folder as the program finds it, with settings that hold more than the loop
// changes, after `rounds` rounds of the loop.
void Prepare(const TempFolder& program_folder, int rounds) {
  for (const char* name : {"app", "sys", "applist", "syslist"}) {
    fs::create_directories(program_folder.path() / "valmora" / name);
  }
  WriteFile(program_folder.Join("valmora/sys/valmora.ini"),
            "; the user's own notes\r\n[VLM]\r\nColor=clRed\r\nDebug=False\r\nExtra=kept\r\n");
  const testing::ChildOutcome outcome =
      RunChild(VALMORA_REWRITE_LOOP, {program_folder.Text(), std::to_string(rounds)},
               program_folder.path(), testing::Environment({}));
  ASSERT_EQ(outcome.status, 0) << outcome.err;
}

// The loop running on its own, its output on a pipe.
class Loop {
 public:
  explicit Loop(const TempFolder& program_folder) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    const std::string folder = program_folder.Text();
    std::vector<char*> arguments = {const_cast<char*>(VALMORA_REWRITE_LOOP),
                                    const_cast<char*>(folder.c_str()), const_cast<char*>("0"),
                                    nullptr};
    EXPECT_EQ(
        ::posix_spawn(&m_child, VALMORA_REWRITE_LOOP, &actions, nullptr, arguments.data(), environ),
        0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    m_output = out[0];
  }
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;
  ~Loop() { ::close(m_output); }

  // Waits for the next sign: "+" when it starts, "." after each round.
  char Next() const {
    char sign = 0;
    return ::read(m_output, &sign, 1) == 1 ? sign : 0;
  }

  // True when it was still running and the signal ended it.
  bool Kill() const {
    int status = 0;
    return ::kill(m_child, SIGKILL) == 0 && ::waitpid(m_child, &status, 0) == m_child &&
           WIFSIGNALED(status);
  }

 private:
  pid_t m_child = -1;
  int m_output = -1;
};

TEST(CrashConsistency, KilledWhileSavingLeavesEachFileOldOrNewAndWhole) {
  TempFolder first;
  TempFolder second;
  Prepare(first, 1);
  Prepare(second, 2);
  const std::map<std::string, std::string> version0 = DataFiles(first);
  const std::map<std::string, std::string> version1 = DataFiles(second);
  ASSERT_EQ(version0.size(), 4u);
  ASSERT_THAT(version1, ::testing::Each(::testing::Key(
                            ::testing::AnyOf("sys/valmora.ini", "sys/choices.ini",
                                             "applist/Loop App.ini", "syslist/Loop System.ini"))));
  for (const auto& [name, bytes] : version0) {
    ASSERT_NE(bytes, version1.at(name)) << name;
  }

  TempFolder folder;
  Prepare(folder, 2);
  using Clock = std::chrono::steady_clock;
  Clock::duration round{};
  {
    const Loop timed(folder);
    ASSERT_EQ(timed.Next(), '+');
    const auto start = Clock::now();
    ASSERT_EQ(timed.Next(), '.');
    ASSERT_EQ(timed.Next(), '.');
    round = (Clock::now() - start) / 2;
    ASSERT_TRUE(timed.Kill());
  }
  // A kill lands in the first, second or third round, wherever in it the random delay takes
  // it: the rounds already ended are counted off the loop's output, not guessed from the clock,
  // so that a machine slower now than when the rounds were timed still sees kills after each
  // version has been written whole.
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> rounds_ended(0, 2);
  std::uniform_int_distribution<int64_t> delay_us(
      0, std::chrono::duration_cast<std::chrono::microseconds>(round).count());
  std::map<std::string, int> old_seen;
  std::map<std::string, int> new_seen;
  for (int kill = 0; kill < kKills; ++kill) {
    const Loop loop(folder);
    ASSERT_EQ(loop.Next(), '+');
    for (int ended = rounds_ended(random); ended > 0; --ended) {
      ASSERT_EQ(loop.Next(), '.');
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ASSERT_TRUE(loop.Kill()) << "the loop stopped on its own";

    for (const auto& [name, bytes] : DataFiles(folder)) {
      if (!name.ends_with(".ini")) {
        continue;  // a temporary file cut short, which nothing takes for a record
      }
      ASSERT_TRUE(version0.contains(name)) << "stray file " << name << " after kill " << kill;
      const bool is_old = bytes == version0.at(name);
      const bool is_new = bytes == version1.at(name);
      ASSERT_TRUE(is_old || is_new) << name << " after kill " << kill << " holds:\n" << bytes;
      ++(is_old ? old_seen : new_seen)[name];
    }
  }
  // Both versions were left behind at some point: the kills landed all over the loop.
  for (const auto& [name, bytes] : version0) {
    EXPECT_GT(old_seen[name], 0) << name;
    EXPECT_GT(new_seen[name], 0) << name;
    EXPECT_EQ(old_seen[name] + new_seen[name], kKills) << name << " went missing";
  }
}

// A kill inside a write leaves the write's temporary file; the next start removes it once it is
// old enough that no write can still be going on, and every record stays.
TEST(CrashConsistency, LeftoversOfAKilledSaveGoAtTheNextStart) {
  TempFolder folder;
  Prepare(folder, 2);
  const auto temporary_files = [&folder] {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path() / "valmora")) {
      if (entry.is_regular_file() && entry.path().extension() != ".ini") {
        files.push_back(entry.path());
      }
    }
    return files;
  };
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delay_us(0, 20000);
  std::vector<fs::path> leftovers;
  for (int kill = 0; kill < kKills && leftovers.empty(); ++kill) {
    const Loop loop(folder);
    ASSERT_EQ(loop.Next(), '+');
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ASSERT_TRUE(loop.Kill()) << "the loop stopped on its own";
    leftovers = temporary_files();
  }
  ASSERT_FALSE(leftovers.empty()) << "no kill landed inside a write";

  testing::FakePlatform platform;
  platform.program_file_path = folder.Join("valmora-launcher");
  const DataFolderLeftovers next_start(*InitializeCore(platform));
  next_start.Remove(fs::file_time_type::clock::now());
  EXPECT_EQ(temporary_files(), leftovers) << "a write of a moment ago may still be going on";
  next_start.Remove(fs::file_time_type::clock::now() + std::chrono::minutes(2));
  EXPECT_THAT(temporary_files(), ::testing::IsEmpty());
  EXPECT_EQ(DataFiles(folder).size(), 4u);
}

}  // namespace
}  // namespace valmora
