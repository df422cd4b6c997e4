// Runs the built program file as a person would, copied alone into a folder of its own.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "support/temp_folder.h"

extern char** environ;

namespace valmora {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Starts the program from `working_folder` with no display and the given arguments.
Outcome RunWithoutDisplay(const fs::path& program, const fs::path& working_folder,
                          const std::vector<std::string>& arguments) {
  const TempFolder capture;
  const std::string out = capture.Join("out");
  const std::string err = capture.Join("err");
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=") &&
        !text.starts_with("QT_QPA_PLATFORM=")) {
      environment.push_back(text);
    }
  }
  std::vector<std::string> argv_text{program.string()};
  argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : argv_text) {
    argv.push_back(text.data());
  }
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& text : environment) {
    envp.push_back(text.data());
  }
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());
  pid_t pid = 0;
  Outcome outcome;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  outcome.out = ReadFile(out);
  outcome.err = ReadFile(err);
  return outcome;
}

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    program = folder.path() / "valmora-launcher";
    fs::copy_file(VALMORA_PROGRAM, program);
    fs::create_directories(folder.path() / "valmora" / "sys");
  }

  TempFolder folder;
  TempFolder elsewhere;
  fs::path program;
};

TEST_F(Program, WithoutDisplayExplainsAndStillSavesTheSettingsBesideItself) {
  WriteFile(folder.Join("valmora/sys/valmora.ini"), "[VLM]\nColor=255\nDebug=0\n");
  const Outcome outcome = RunWithoutDisplay(program, elsewhere.path(), {});
  EXPECT_NE(outcome.status, 0);
  EXPECT_NE(outcome.err.find("no display"), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(ReadFile(folder.Join("valmora/sys/valmora.ini")),
            "[VLM]\r\nColor=clRed\r\nDebug=0\r\n");
  EXPECT_TRUE(fs::is_empty(elsewhere.path())) << "nothing is written in the current folder";
}

TEST_F(Program, StartupErrorIsShownAndEndsTheProgram) {
  fs::create_directory(folder.path() / "valmora" / "sys" / "valmora.ini");
  const Outcome outcome = RunWithoutDisplay(program, elsewhere.path(), {});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("valmora.ini"), std::string::npos) << outcome.err;
}

}  // namespace
}  // namespace valmora
