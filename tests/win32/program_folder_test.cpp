// The program finds itself through the system and keeps its data folder beside itself, with
// Windows' "\" between the parts of every folder path.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/core.h"
#include "core/file_access.h"
#include "platform/platform.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using testing::ChildOutcome;
using testing::ReadFile;
using testing::RunWithoutDisplay;
using testing::TempFolder;

bool IsDriveLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

TEST(ProgramFolder, TheProgramFileIsTheRunningFileWithBackslashes) {
  const std::string path = CreateSystemPlatform()->ProgramFilePath();
  ASSERT_GE(path.size(), 3u);
  EXPECT_TRUE(IsDriveLetter(path[0]) && path.substr(1, 2) == ":\\") << path;
  EXPECT_EQ(path.find('/'), std::string::npos) << path;
  EXPECT_TRUE(path.ends_with("\\valmora_win32_tests.exe")) << path;
  EXPECT_TRUE(IsExistingFile(path)) << path;
}

TEST(ProgramFolder, EveryFolderOfTheCoreStandsBesideTheProgram) {
  std::unique_ptr<Platform> platform = CreateSystemPlatform();
  const std::string program = platform->ProgramFilePath();
  const std::string root = program.substr(0, program.rfind('\\') + 1);
  // Only read: the settings are not saved, so nothing is written beside the tests.
  const std::unique_ptr<Core> core = InitializeCore(*platform);
  EXPECT_EQ(core->GetRootFolderPath(), root);
  EXPECT_EQ(core->GetDataFolderPath(), root + "valmora\\");
  EXPECT_EQ(core->GetAppFolderPath(), root + "valmora\\app\\");
  EXPECT_EQ(core->GetSysFolderPath(), root + "valmora\\sys\\");
  EXPECT_EQ(core->GetAppListFolderPath(), root + "valmora\\applist\\");
  EXPECT_EQ(core->GetSysListFolderPath(), root + "valmora\\syslist\\");
  EXPECT_EQ(core->GetSettingsFilePath(), root + "valmora\\sys\\valmora.ini");
}

// A system-wide install's users each get theirs where Windows keeps a user's own program data.
TEST(ProgramFolder, AUsersOwnDataFolderIsInLocalAppData) {
  const std::unique_ptr<Platform> platform = CreateSystemPlatform();
  const char* local = std::getenv("LOCALAPPDATA");
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(platform->UserDataFolder(), std::string(local) + "\\Valmora");
  const std::string program = platform->ProgramFilePath();
  EXPECT_TRUE(platform->FolderWritable(program.substr(0, program.rfind('\\') + 1) + "valmora"));
}

// The console program copied into a folder whose name Windows' ANSI code page cannot hold,
// given an argument that it cannot hold either: both reach the program whole only through the
// system's UTF-16 calls.
TEST(ProgramFolder, ACopyInAnyFolderUsesTheDataFolderBesideItself) {
  const TempFolder place;
  const TempFolder elsewhere;
  const fs::path folder = PathFromUtf8(place.Join("Archivos de programa/Valmora Ñandú 日本"));
  for (const char* name : {"app", "sys", "applist", "syslist"}) {
    fs::create_directories(folder / "valmora" / name);
  }
  const fs::path program = folder / "valmora-console.exe";
  fs::copy_file(VALMORA_CONSOLE_PROGRAM, program);

  const ChildOutcome outcome =
      RunWithoutDisplay(program, elsewhere.path(), {"-RegisterSys", "Ñandú 日本", ".nan"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out + outcome.err, "");
  EXPECT_EQ(ReadFile(Utf8FromPath(folder) + "\\valmora\\syslist\\Ñandú 日本.ini"),
            "[VLM]\r\nSysName=Ñandú 日本\r\nSysExtensions=.nan\r\n");
  // The action changed no setting, so none is written, there or anywhere.
  EXPECT_FALSE(fs::exists(folder / "valmora" / "sys" / "valmora.ini"));
  EXPECT_TRUE(fs::is_empty(elsewhere.path())) << "nothing is written in the current folder";
}

}  // namespace
}  // namespace valmora
