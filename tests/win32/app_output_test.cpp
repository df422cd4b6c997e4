// What the launcher keeps of a started app's output on Windows, with real starts of a small
// program that writes to its standard output and error and ends with a chosen exit code: the
// log in the data folder, its bound, and the message about an app that fails at once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/comma_text.h"
#include "core/core.h"
#include "core/file_access.h"
#include "core/utf8_text.h"
#include "platform/platform.h"
#include "support/data_folder.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using testing::DataFolder;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ReadFile;
using testing::WriteFile;

constexpr std::chrono::seconds kLongerThanTheWindow{8};

class AppOutput : public ::testing::Test {
 protected:
  // An app named `name` whose program is the chatty app and whose template is `parameters`.
  std::unique_ptr<Core> Register(const std::string& name,
                                 const std::vector<std::string>& parameters) {
    const fs::path program = PathFromUtf8(folder.Data("app/" + name + "/app.exe"));
    fs::create_directories(program.parent_path());
    fs::copy_file(VALMORA_CHATTY_APP, program, fs::copy_options::overwrite_existing);
    WriteFile(folder.Data("applist/" + name + ".ini"),
              "[VLM]\r\nAppName=" + name + "\r\nAppFolder=" + name +
                  "\r\nAppExecutable=app.exe\r\nAppParameters=" + WriteCommaText(parameters) +
                  "\r\n");
    WriteFile(rom, "rom");
    return folder.StartOn(*platform);
  }

  DataFolder folder;
  std::unique_ptr<Platform> platform = CreateSystemPlatform();
  std::string rom = folder.root.Join("game.rom");
};

TEST_F(AppOutput, AppThatFailsAtOnceIsReportedWithItsLastLines) {
  const auto core = Register("Broken", {"3", "out:reading %1:s", "err:Unrecognized file format."});
  WriteFile(folder.Data("logs/Broken.log"), "an earlier run\n");
  ASSERT_TRUE(core->LaunchApp("Broken", rom));
  const auto shown = folder.messages.WaitFromOtherThreads(1, kLongerThanTheWindow);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "La aplicación \"Broken\" terminó con un error al poco de empezar.\r\ncódigo de salida "
            "3:\r\n\r\nreading " +
                rom +
                "\nUnrecognized file format.\r\n\r\nLa salida completa de la aplicación está en "
                "\"" +
                folder.Data("logs/Broken.log") + "\".");
  EXPECT_EQ(shown[0].kind, MessageKind::Failure);
  EXPECT_EQ(folder.AppLog("Broken", "Unrecognized file format."),
            "reading " + rom + "\nUnrecognized file format.\n");
}

TEST_F(AppOutput, OnlyAFailureSoonAfterTheStartIsReported) {
  struct Case {
    const char* name;
    std::vector<std::string> parameters;
  };
  // 3221225477 is 0xC0000005, the end of an app that touched memory it has not got.
  const Case cases[] = {
      {"Fine", {"0", "out:fine"}},
      {"Crash", {"3221225477", "err:crash"}},
      {"Later", {"1", "out:later", "sleep:6000"}},
  };
  std::vector<std::unique_ptr<Core>> cores;
  for (const Case& c : cases) {
    cores.push_back(Register(c.name, c.parameters));
    ASSERT_TRUE(cores.back()->LaunchApp(c.name, rom)) << c.name;
  }
  const auto shown = folder.messages.WaitFromOtherThreads(3, kLongerThanTheWindow);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "La aplicación \"Crash\" terminó con un error al poco de empezar.\r\ncódigo de salida "
            "3221225477 (0xC0000005):\r\n\r\ncrash\r\n\r\nLa salida completa de la aplicación "
            "está en \"" +
                folder.Data("logs/Crash.log") + "\".");
  EXPECT_EQ(folder.AppLog("Fine", "fine"), "fine\n");
  EXPECT_EQ(folder.AppLog("Later", "later"), "later\n");
}

// An old program writes in the ANSI code page: the stand-in gets its arguments in it, and
// writes them back as they came.
TEST_F(AppOutput, OutputInTheAnsiCodePageIsShownAsTheConsoleShowsIt) {
  const auto core = Register("Old", {"3", "err:Atención: año erróneo"});
  ASSERT_TRUE(core->LaunchApp("Old", rom));
  const auto shown = folder.messages.WaitFromOtherThreads(1, kLongerThanTheWindow);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_THAT(shown[0].text, HasSubstr(":\r\n\r\nAtención: año erróneo\r\n"));
  // The log keeps the app's own bytes; only what is shown is read in the code page.
  EXPECT_FALSE(IsValidUtf8(ReadFile(folder.Data("logs/Old.log"))));
}

TEST_F(AppOutput, LogStaysBoundedWhileTheAppRuns) {
  const auto core =
      Register("Chatty", {"1", "lines:100000", "out:paused", "sleep:1000", "out:last"});
  const std::string log = folder.Data("logs/Chatty.log");
  ASSERT_TRUE(core->LaunchApp("Chatty", rom));
  folder.AppLog("Chatty", "paused");
  EXPECT_LE(fs::file_size(PathFromUtf8(log)), 256u * 1024);

  const auto shown = folder.messages.WaitFromOtherThreads(1, kLongerThanTheWindow);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_THAT(shown[0].text, HasSubstr("line 99999 of the output\npaused\nlast\r\n"));
  const std::string kept = folder.AppLog("Chatty", "last");
  EXPECT_LE(kept.size(), 256u * 1024);
  EXPECT_GE(kept.size(), 128u * 1024);
  EXPECT_THAT(kept, EndsWith("line 99999 of the output\npaused\nlast\n"));
}

// The launcher going while the app writes must neither wait for the app nor end it.
TEST_F(AppOutput, AppOutlivesTheLauncherThatKeptItsOutput) {
  const std::string finished = folder.root.Join("finished");
  auto core =
      Register("Lasting", {"0", "out:started", "sleep:1500", "out:gone", "touch:" + finished});
  ASSERT_TRUE(core->LaunchApp("Lasting", rom));
  EXPECT_EQ(folder.AppLog("Lasting", "started"), "started\n");
  core.reset();
  const auto going = std::chrono::steady_clock::now();
  platform.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - going, std::chrono::seconds(1));
  for (int wait = 0; wait < 1000 && !fs::exists(PathFromUtf8(finished)); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(fs::exists(PathFromUtf8(finished)));
  EXPECT_THAT(ReadFile(folder.Data("logs/Lasting.log")), Not(HasSubstr("gone")));
  EXPECT_THAT(folder.messages.WaitFromOtherThreads(1, std::chrono::milliseconds(0)),
              ::testing::IsEmpty());
}

}  // namespace
}  // namespace valmora
