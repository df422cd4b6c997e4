// The command line writing a record onto a full disk or read-only media, with a real small
// file system as the data folder: exit status 1, the file and the reason on stderr, and the
// old record whole.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/child_process.h"
#include "support/skip_or_fail.h"
#include "support/small_volume.h"
#include "support/temp_folder.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using testing::ChildOutcome;
using ::testing::HasSubstr;
using testing::kVolumeTroubles;
using testing::ReadFile;
using testing::SmallVolume;
using testing::TempFolder;
using testing::VolumeTrouble;
using testing::WriteFile;

constexpr char kOldRecord[] = "[VLM]\r\nSysName=NES\r\nSysExtensions=.nes\r\n";

class CommandLineOnTroubledVolume : public ::testing::TestWithParam<VolumeTrouble> {
 protected:
  void SetUp() override {
    if (!volume.mounted()) {
      return testing::SkipOrFailUnderCi(volume.why_not());
    }
    fs::copy_file(VALMORA_PROGRAM, folder.path() / "valmora-launcher");
    for (const char* name : {"app", "sys", "applist", "syslist"}) {
      fs::create_directories(folder.path() / "valmora" / name);
    }
    WriteFile(folder.Join("valmora/syslist/NES.ini"), kOldRecord);
    // Read-only media would otherwise send the program to a data folder of the user's own.
    WriteFile(folder.Join("valmora/portable"), "");
    volume.Cause(GetParam());
  }

  TempFolder folder;
  TempFolder elsewhere;
  SmallVolume volume{folder.path() / "valmora", 64 * 1024};
};

TEST_P(CommandLineOnTroubledVolume, RegisterSysExitsOneWithTheReasonAndKeepsTheOldRecord) {
  for (const std::string name : {"NES", "SNES"}) {
    SCOPED_TRACE(name);
    const ChildOutcome outcome = testing::RunWithoutDisplay(
        folder.path() / "valmora-launcher", elsewhere.path(), {"-RegisterSys", name, ".sfc"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    // The save that failed, in the language of the machine, then the system's reason.
    EXPECT_THAT(outcome.err, HasSubstr(folder.Join("valmora/syslist/" + name + ".ini") + "\".\n" +
                                       GetParam().reason));
  }
  EXPECT_EQ(ReadFile(folder.Join("valmora/syslist/NES.ini")), kOldRecord);
  EXPECT_FALSE(fs::exists(folder.path() / "valmora/syslist/SNES.ini"));
}

INSTANTIATE_TEST_SUITE_P(Volumes, CommandLineOnTroubledVolume, ::testing::ValuesIn(kVolumeTroubles),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace valmora
