// Real starts through CreateProcessW, with a small reporter program standing in for the app:
// the command line the launcher forms, the arguments the app's C runtime makes of it, and the
// folder the app starts in.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/comma_text.h"
#include "core/core.h"
#include "core/file_access.h"
#include "platform/platform.h"
#include "platform/windows_command_line.h"
#include "support/data_folder.h"
#include "support/started_record.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using testing::DataFolder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using testing::ReadFile;
using testing::Record;
using testing::WaitForRecord;
using testing::WriteFile;

void PlaceReporter(const std::string& path) {
  const fs::path target = PathFromUtf8(path);
  fs::create_directories(target.parent_path());
  fs::copy_file(VALMORA_ARGUMENT_REPORTER, target);
}

class StartProcess : public ::testing::Test {
 protected:
  StartProcess() { _wputenv_s(L"VALMORA_RECORD", PathFromUtf8(record_path).c_str()); }
  ~StartProcess() override { _wputenv_s(L"VALMORA_RECORD", L""); }

  // Starts the reporter and returns its record, which the next start may write anew.
  Record Started(const std::string& executable, const std::string& working_folder,
                 const std::vector<std::string>& arguments) {
    fs::remove(PathFromUtf8(record_path));
    StartFailure failure;
    EXPECT_TRUE(platform->StartProcess(executable, working_folder, arguments, {}, failure))
        << failure.system_reason;
    return WaitForRecord(record_path);
  }

  DataFolder folder;
  std::unique_ptr<Platform> platform = CreateSystemPlatform();
  std::string record_path = folder.root.Join("record");
};

TEST_F(StartProcess, TheAppGetsTheCommandLineItsArgumentsAndItsFolder) {
  const std::string executable = folder.root.Join("Emus Ñandú\\Reporter 日本.exe");
  PlaceReporter(executable);
  const std::string working = folder.root.Join("Work Folder ü");
  fs::create_directories(PathFromUtf8(working));

  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> received;
  };
  const Case cases[] = {
      {"none", {}, {}},
      {"plain words", {"-rom", "game.rom"}, {"-rom", "game.rom"}},
      {"a path with blanks stays one argument",
       {"C:\\Juegos\\Mi juego.rom"},
       {"C:\\Juegos\\Mi juego.rom"}},
      {"a template entry with a blank stays one argument",
       {"-rom C:\\Juegos\\x.rom", "-fast"},
       {"-rom C:\\Juegos\\x.rom", "-fast"}},
      {"letters outside the code page", {"Ñandú «ü».rom", "日本"}, {"Ñandú «ü».rom", "日本"}},
      {"a quoted folder keeps its last backslash and ends there",
       {"D:\\Mis juegos\\", "-x"},
       {"D:\\Mis juegos\\", "-x"}},
      {"backslashes without quotes are kept",
       {"\\\\server\\roms\\a.rom"},
       {"\\\\server\\roms\\a.rom"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record record = Started(executable, working, c.arguments);
    EXPECT_THAT(record["commandline"], ElementsAre(WindowsCommandLine(executable, c.arguments)));
    std::vector<std::string> received = {executable};
    received.insert(received.end(), c.received.begin(), c.received.end());
    EXPECT_THAT(record["arg"], ElementsAreArray(received));
    EXPECT_THAT(record["cwd"], ElementsAre(working));
  }
}

TEST_F(StartProcess, ARefusedStartGivesTheSystemsReason) {
  const std::string missing = folder.root.Join("no program.exe");
  StartFailure failure;
  EXPECT_FALSE(platform->StartProcess(missing, folder.root.Join(""), {"x"}, {}, failure));
  EXPECT_FALSE(failure.system_reason.empty());
  EXPECT_FALSE(failure.folder_refused);

  const std::string reporter = folder.root.Join("reporter.exe");
  PlaceReporter(reporter);
  const std::string no_folder = folder.root.Join("no folder");
  failure = {};
  EXPECT_FALSE(platform->StartProcess(reporter, no_folder, {"x"}, {}, failure));
  EXPECT_FALSE(failure.system_reason.empty());
  EXPECT_FALSE(fs::exists(PathFromUtf8(record_path)));
}

// The whole launch from a record: the template filled with the file, its folder and their
// short forms, the app started in its own folder.
TEST_F(StartProcess, LaunchingAnAppFillsItsTemplateWithLongAndShortPaths) {
  const std::string app_folder = "Emu Ñandú";
  PlaceReporter(folder.Data("app/" + app_folder + "/emu.exe"));
  const std::string rom_folder = folder.root.Join("Mis Juegos") + "\\";
  const std::string rom = rom_folder + "Un juego largo.rom";
  WriteFile(rom, "rom");
  WriteFile(folder.Data("applist/emu.ini"),
            "[VLM]\r\nAppName=Emu\r\nAppFolder=" + app_folder +
                "\r\nAppExecutable=emu.exe\r\nAppParameters=" +
                WriteCommaText({"-rom", "%1:s", "%3:s", "%4:s", "%0:s"}) + "\r\n");
  const std::unique_ptr<Core> core = folder.StartOn(*platform);

  ASSERT_TRUE(core->LaunchApp("Emu", rom));
  EXPECT_THAT(folder.messages.Texts(), ::testing::IsEmpty());
  Record record = WaitForRecord(record_path);
  const std::string working = folder.Data("app/" + app_folder);
  ASSERT_EQ(record["arg"].size(), 6u);
  EXPECT_EQ(record["arg"][0], working + "\\emu.exe");
  EXPECT_EQ(record["arg"][1], "-rom");
  EXPECT_EQ(record["arg"][2], rom);
  EXPECT_EQ(record["arg"][3], platform->ShortPathName(rom));
  EXPECT_EQ(record["arg"][4], platform->ShortPathName(rom_folder));
  EXPECT_EQ(record["arg"][3].find(' '), std::string::npos);
  EXPECT_EQ(record["arg"][5], working);
  EXPECT_THAT(record["cwd"], ElementsAre(working));
}

// The toolkit names a chosen or dropped file with "/", which an old program reads as a switch;
// the window makes it a full path first, as here, and every value reaches the app with "\\".
TEST_F(StartProcess, AFileNamedWithSlashesReachesTheAppWithTheSystemsSeparators) {
  PlaceReporter(folder.Data("app/Emu/emu.exe"));
  const std::string rom = folder.root.Join("Mis Juegos/Pitfall.a26");
  WriteFile(rom, "rom");
  std::string as_the_toolkit_gives_it = rom;
  std::ranges::replace(as_the_toolkit_gives_it, '\\', '/');
  WriteFile(folder.Data("applist/emu.ini"),
            "[VLM]\r\nAppName=Emu\r\nAppFolder=Emu\r\nAppExecutable=emu.exe\r\nAppParameters=" +
                WriteCommaText({"%1:s", "%2:s", "%3:s", "%4:s"}) + "\r\n");
  const std::unique_ptr<Core> core = folder.StartOn(*platform);

  ASSERT_TRUE(core->LaunchApp("Emu", AbsoluteFilePath(as_the_toolkit_gives_it)));
  Record record = WaitForRecord(record_path);
  ASSERT_EQ(record["arg"].size(), 5u);
  EXPECT_EQ(record["arg"][1], rom);
  EXPECT_EQ(record["arg"][2], folder.root.Join("Mis Juegos") + "\\");
  for (size_t i = 1; i < record["arg"].size(); ++i) {
    EXPECT_EQ(record["arg"][i].find('/'), std::string::npos) << record["arg"][i];
  }
}

}  // namespace
}  // namespace valmora
