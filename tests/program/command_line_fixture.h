#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_folder.h"

namespace valmora::testing {

// The built program copied alone, under its own file name, into a folder of its own with its
// data folder beside it, and run without a display from another folder.
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    program = folder.path() / std::filesystem::path(VALMORA_PROGRAM).filename();
    std::filesystem::copy_file(VALMORA_PROGRAM, program);
    for (const char* name : {"app", "sys", "applist", "syslist"}) {
      std::filesystem::create_directories(folder.path() / "valmora" / name);
    }
  }

  ChildOutcome Run(const std::vector<std::string>& arguments) {
    return RunWithoutDisplay(program, elsewhere.path(), arguments);
  }

  std::string Data(const std::string& relative) const { return folder.Join("valmora/" + relative); }

  // An app for the system `tag` whose program, a shell script in its own folder, appends each
  // argument it is given, one a line, to the file named by Received(name).
  void AddRecordingApp(const std::string& name, const std::string& tag) {
    const std::string script = Data("app/" + name + "/emu");
    WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + Received(name) + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    WriteFile(Data("applist/" + name + ".ini"),
              "[VLM]\r\nAppName=" + name + "\r\nAppFolder=" + name + "\r\n" +
                  "AppFolderFullPath=False\r\nAppExecutable=emu\r\nAppParameters=%1:s\r\n" +
                  "AppTags=" + tag + "\r\n");
  }
  std::string Received(const std::string& name) const { return folder.Join(name + ".received"); }

  // The system "NES", two recording apps for it, "Emu A" and "Emu B", and a game of it,
  // "game.nes", in the folder the program runs from.
  void AddGameWithTwoApps() {
    WriteFile(Data("syslist/NES.ini"), "[VLM]\r\nSysName=NES\r\nSysExtensions=.nes\r\n");
    AddRecordingApp("Emu A", "NES");
    AddRecordingApp("Emu B", "NES");
    WriteFile(elsewhere.Join("game.nes"), "rom");
  }

  TempFolder folder;
  TempFolder elsewhere;
  std::filesystem::path program;
};

}  // namespace valmora::testing
