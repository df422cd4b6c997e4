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

  TempFolder folder;
  TempFolder elsewhere;
  std::filesystem::path program;
};

}  // namespace valmora::testing
