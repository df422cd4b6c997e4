// Runs the built program file as a person would, copied alone into a folder of its own.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/access_rights.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using Outcome = testing::ChildOutcome;
using testing::Environment;
using ::testing::HasSubstr;
using testing::ReadFile;
using testing::RunChild;
using testing::RunWithoutDisplay;
using testing::TempFolder;
using testing::WriteFile;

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

TEST_F(Program, WithoutDisplayExplainsAndLeavesTheSettingsAsTheyAre) {
  WriteFile(folder.Join("valmora/sys/valmora.ini"), "[VLM]\nColor=255\nDebug=0\n");
  const Outcome outcome = RunWithoutDisplay(program, elsewhere.path(), {});
  EXPECT_NE(outcome.status, 0);
  EXPECT_NE(outcome.err.find("no hay pantalla"), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(ReadFile(folder.Join("valmora/sys/valmora.ini")), "[VLM]\nColor=255\nDebug=0\n");
  EXPECT_TRUE(fs::is_empty(elsewhere.path())) << "nothing is written in the current folder";
}

// A run that changes nothing writes nothing: the file is the same one, untouched.
TEST_F(Program, HelpLeavesTheSettingsFileUntouched) {
  const std::string settings = folder.Join("valmora/sys/valmora.ini");
  WriteFile(settings, "[VLM]\nColor=255\n");
  struct stat before {};
  ASSERT_EQ(::stat(settings.c_str(), &before), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const Outcome outcome = RunWithoutDisplay(program, elsewhere.path(), {"-?"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  struct stat after {};
  ASSERT_EQ(::stat(settings.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(ReadFile(settings), "[VLM]\nColor=255\n");
}

class UnreadableSettings : public Program {
 protected:
  void SetUp() override {
    Program::SetUp();
    fs::create_directories(folder.path() / "valmora" / "sys" / "i18n");
    fs::create_directories(folder.path() / "valmora" / "syslist");
    fs::copy_file(VALMORA_ENGLISH_CATALOGUE, folder.Join("valmora/sys/i18n/valmora.en.po"));
  }

  // Run as a user with an English locale, without a display.
  Outcome Run(const std::vector<std::string>& arguments) {
    return RunChild(program.string(), arguments, elsewhere.path(),
                    Environment({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL",
                                 "LC_MESSAGES", "LANG"},
                                {"LANG=en_US.UTF-8"}));
  }

  // The ways a settings file can stand there and not be read: each is made in turn.
  struct Kind {
    const char* name;
    void (*make)(const std::string& settings);
  };
  static std::vector<Kind> Kinds() {
    std::vector<Kind> kinds = {
        {"a folder", [](const std::string& settings) { fs::create_directory(settings); }},
        {"a named pipe", [](const std::string& settings) { ::mkfifo(settings.c_str(), 0600); }},
    };
    if (testing::PermissionBitsHold()) {
      kinds.push_back({"a file without read permission", [](const std::string& settings) {
                         WriteFile(settings, "[VLM]\nColor=255\n");
                         fs::permissions(settings, fs::perms::owner_write);
                       }});
    }
    return kinds;
  }

  std::string Settings() const { return folder.Join("valmora/sys/valmora.ini"); }
};

// Help and the record writers have no use for the settings: they neither fail nor warn, and
// speak the user's language, which does not depend on the settings either.
TEST_F(UnreadableSettings, ActionsThatDoNotNeedThemRunWithoutAWord) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    fs::remove_all(Settings());
    kind.make(Settings());
    const fs::file_type type = fs::symlink_status(Settings()).type();
    const Outcome help = Run({"-?"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("Shows this help window."));
    EXPECT_EQ(help.err, "");
    const Outcome registered = Run({"-RegisterSys", "NES", ".nes"});
    EXPECT_EQ(registered.status, 0);
    EXPECT_EQ(registered.err, "");
    EXPECT_TRUE(fs::exists(folder.Join("valmora/syslist/NES.ini")));
    EXPECT_EQ(fs::symlink_status(Settings()).type(), type) << "nothing took its place";
  }
}

// Playing uses the settings: a file that cannot be read is told once, in the user's words, and
// the app starts with the defaults all the same.
TEST_F(UnreadableSettings, PlayingSaysSoOnceAndStartsTheAppAllTheSame) {
  const std::string script = folder.Join("valmora/app/emu/emu");
  WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + folder.Join("received") + "'\n");
  fs::permissions(script, fs::perms::owner_all);
  WriteFile(folder.Join("valmora/applist/Emu.ini"),
            "[VLM]\r\nAppName=Emu\r\nAppFolder=emu\r\nAppExecutable=emu\r\n"
            "AppParameters=%1:s\r\nAppTags=NES\r\n");
  WriteFile(folder.Join("valmora/syslist/NES.ini"),
            "[VLM]\r\nSysName=NES\r\nSysExtensions=.nes\r\n");
  WriteFile(elsewhere.Join("game.nes"), "rom");
  fs::create_directory(Settings());
  const Outcome played = Run({"-Play", "game.nes"});
  EXPECT_EQ(played.status, 0) << played.err;
  // Told once; a sanitized build may add warnings of its own around it.
  const std::string told =
      "Valmora goes on with the default settings: cannot read the file \"" + Settings() + "\": ";
  const size_t at = played.err.find(told);
  ASSERT_NE(at, std::string::npos) << played.err;
  EXPECT_EQ(played.err.find(told, at + 1), std::string::npos) << played.err;
  EXPECT_EQ(testing::ReadFileOnceItEndsWith(folder.Join("received"), "game.nes\n"),
            elsewhere.Join("game.nes") + "\n");
  EXPECT_TRUE(fs::is_directory(Settings()));
}

// Temporary files of writes that an earlier run did not finish go at the next start, whatever
// it does; those of a write that may still be going on, and every other file, stay.
TEST_F(Program, StartRemovesItsOwnLeftoversOfAMinuteAgo) {
  const std::vector<testing::PlacedFile> files = {
      {"valmora/applist/.Emu.ini.abcd1234", true, false},
      {"valmora/applist/consoles/.Deep.INI.0a1b2c3d", true, false},
      {"valmora/syslist/.NES.ini.zzzzzzzz", true, false},
      {"valmora/sys/.valmora.ini.12345678", true, false},
      {"valmora/sys/skins/.valmora-0123456789.part", true, false},
      {"valmora/.valmora-abcdefghij.part", true, false},
      {"valmora/applist/.Fresh.ini.abcd1234", false, true},
      {"valmora/applist/.Emu.ini.ABCD1234", true, true},
      {"valmora/applist/.Emu.ini.bak", true, true},
      {"valmora/applist/.notes.txt.abcd1234", true, true},
      {"valmora/applist/.hidden", true, true},
      {"valmora/applist/Emu.ini.abcd1234", true, true},
      {"valmora/app/emu/.valmora-abcdefghij.part", true, true},
      {"valmora/.valmora-abc.part", true, true},
  };
  testing::PlaceFiles(folder, files);
  const Outcome outcome = RunWithoutDisplay(program, elsewhere.path(), {"-?"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_THAT(testing::FilesNotAsPlaced(folder, files), ::testing::IsEmpty());
}

}  // namespace
}  // namespace valmora
