// Files that a user or a package may put where Valmora reads one: each reader refuses them at
// once with the reason, and none waits on a named pipe or reads a device without end.

#include "support/hostile_files.h"

#include <gtest/gtest.h>

#include <string>

#include "core/core.h"
#include "core/emulator_definition.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/unreadable_file.h"
#include "platform/read_limits.h"
#include "support/data_folder.h"

namespace valmora {
namespace {

using testing::DataFolder;
using testing::HostileFile;
using testing::HostileFiles;
using testing::RunGuarded;
using testing::TempFolder;
using testing::WriteFile;

constexpr unsigned kSeconds = 20;

TEST(HostileFiles, RecordsAreLeftOutWithTheirReasonAndTheOthersKept) {
  for (const HostileFile& hostile : HostileFiles()) {
    SCOPED_TRACE(hostile.name);
    DataFolder folder;
    WriteFile(folder.Data("applist/Good.ini"), "[VLM]\r\nAppName=Good\r\n");
    WriteFile(folder.Data("syslist/Good.ini"), "[VLM]\r\nSysName=Good\r\n");
    if (hostile.make(folder.Data("syslist/Hostile.ini"), kMostIniFileBytes).empty()) {
      continue;
    }
    EXPECT_EQ(RunGuarded(kSeconds,
                         [&] {
                           Core& core = folder.Start();
                           const std::vector<LeftOutFile> left_out = core.LeftOutRecords();
                           return core.Apps().size() == 1 && core.Systems().size() == 1 &&
                                  left_out.size() == 1 &&
                                  left_out[0].failure.problem == hostile.problem &&
                                  left_out[0].path.starts_with(folder.Data("syslist/"));
                         }),
              "");
  }
}

TEST(HostileFiles, SettingsAreRefusedNamingTheReason) {
  for (const HostileFile& hostile : HostileFiles()) {
    SCOPED_TRACE(hostile.name);
    TempFolder folder;
    const std::string path = hostile.make(folder.Join("sys/valmora.ini"), kMostIniFileBytes);
    if (path.empty()) {
      continue;
    }
    EXPECT_EQ(RunGuarded(kSeconds,
                         [&] {
                           try {
                             IniFile::Open(path);
                           } catch (const UnreadableFile& error) {
                             return error.failure().problem == hostile.problem;
                           }
                           return false;
                         }),
              "");
  }
}

TEST(HostileFiles, TranslationsAreNotUsed) {
  for (const HostileFile& hostile : HostileFiles()) {
    SCOPED_TRACE(hostile.name);
    TempFolder folder;
    const std::string path =
        hostile.make(folder.Join("sys/i18n/valmora.en.po"), kMostTranslationBytes);
    if (path.empty()) {
      continue;
    }
    EXPECT_EQ(RunGuarded(kSeconds,
                         [&] {
                           MessageTable messages;
                           std::string diagnostic;
                           return !messages.TranslateFromFile(path, diagnostic) &&
                                  messages.Text(rscerrar) == MessageTable().Text(rscerrar);
                         }),
              "");
  }
}

TEST(HostileFiles, EmulatorDefinitionsAreLeftOutAndTold) {
  for (const HostileFile& hostile : HostileFiles()) {
    SCOPED_TRACE(hostile.name);
    TempFolder folder;
    WriteFile(folder.Join("emulators/Good.ini"),
              "[Emulator]\r\nName=Good\r\nLinuxPrograms=good\r\nWindowsPrograms=good.exe\r\n"
              "Parameters=%1:s\r\nSystems=NES\r\n");
    if (hostile.make(folder.Join("emulators/Hostile.ini"), kMostIniFileBytes).empty()) {
      continue;
    }
    EXPECT_EQ(RunGuarded(kSeconds,
                         [&] {
                           const EmulatorDefinitions definitions =
                               LoadEmulatorDefinitions(folder.Join("emulators"), MessageTable());
                           return definitions.usable.size() == 1 &&
                                  definitions.malformed.size() == 1;
                         }),
              "");
  }
}

TEST(HostileFiles, APackageThatIsNotARegularFileIsRefusedAtOnce) {
  for (const HostileFile& hostile : HostileFiles()) {
    if (hostile.problem != ReadProblem::kNotRegularFile) {
      continue;
    }
    SCOPED_TRACE(hostile.name);
    DataFolder folder;
    Core& core = folder.Start();
    const std::string package = hostile.make(folder.root.Join("Emu.valmora"), 0);
    EXPECT_EQ(RunGuarded(kSeconds,
                         [&] {
                           return !core.InstallApp(package) && folder.messages.shown.size() == 1 &&
                                  folder.messages.shown[0].text.find("no es un archivo normal") !=
                                      std::string::npos;
                         }),
              "");
  }
}

}  // namespace
}  // namespace valmora
