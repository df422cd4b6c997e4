// Finding apps in a data folder: the records written, the ones left alone, the report, the
// first start and the command-line switch.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <string>

#include "core/known_emulators.h"
#include "support/access_rights.h"
#include "support/data_folder.h"

namespace valmora {
namespace {

using testing::DataFolder;
using testing::ReadFile;
using testing::WriteFile;

// A data folder with two systems, definitions for Stella and Mednafen, and a fake Stella in a
// folder of games that the platform says to look in.
class FindAppsTest : public ::testing::Test {
 protected:
  FindAppsTest() {
    WriteFile(folder.Data("syslist/Atari 2600.ini"),
              "[VLM]\r\nSysName=Atari 2600\r\nSysExtensions=.a26\r\n");
    WriteFile(folder.Data("syslist/Atari Lynx.ini"),
              "[VLM]\r\nSysName=Atari Lynx\r\nSysExtensions=.lnx\r\n");
    WriteFile(folder.Data("sys/emulators/Stella.ini"),
              "[Emulator]\r\nName=Stella\r\nLinuxPrograms=stella\r\n"
              "WindowsPrograms=Stella\\Stella.exe\r\nParameters=%1:s\r\n"
              "Systems=\"Atari 2600\",\"Bally Astrocade\"\r\n"
              "HomePage=https://stella-emu.github.io/\r\n");
    WriteFile(folder.Data("sys/emulators/Mednafen.ini"),
              "[Emulator]\r\nName=Mednafen\r\nLinuxPrograms=mednafen\r\n"
              "WindowsPrograms=mednafen.exe\r\nParameters=-force_module,lynx,%1:s\r\n"
              "Systems=\"atari lynx\"\r\nHomePage=https://mednafen.github.io/\r\n");
    WriteFile(games.Join("stella"), "#!/bin/sh\nexit 0\n");
    folder.platform.emulator_places.program_folders = {folder.root.Join("none"), games.Text()};
    folder.platform.emulator_places.install_folders = {games.Text()};
  }

  std::string StellaRecord() const {
    return "[VLM]\r\nAppName=Stella\r\nAppFolder=" + games.Text() +
           "\r\nAppFolderFullPath=True\r\nAppExecutable=stella\r\n"
           "AppWeb=https://stella-emu.github.io/\r\nAppParameters=%1:s\r\n"
           "AppTags=\"Atari 2600\"\r\n";
  }

  DataFolder folder;
  testing::TempFolder games;
};

TEST_F(FindAppsTest, WritesARecordForEachFoundEmulatorTaggedWithCatalogSystems) {
  WriteFile(games.Join("mednafen"), "#!/bin/sh\nexit 0\n");
  Core& core = folder.Start();
  const FindAppsReport report = core.FindApps();
  EXPECT_EQ(report.added, (std::vector<std::string>{"Mednafen", "Stella"}));
  EXPECT_EQ(ReadFile(folder.Data("applist/Stella.ini")), StellaRecord());
  EXPECT_EQ(ReadFile(folder.Data("applist/Mednafen.ini")),
            "[VLM]\r\nAppName=Mednafen\r\nAppFolder=" + games.Text() +
                "\r\nAppFolderFullPath=True\r\nAppExecutable=mednafen\r\n"
                "AppWeb=https://mednafen.github.io/\r\nAppParameters=-force_module,lynx,%1:s\r\n"
                "AppTags=\"Atari Lynx\"\r\n");
  std::vector<std::string> apps;
  core.ListAppsByTag("Atari 2600", apps);
  EXPECT_EQ(apps, std::vector<std::string>{"Stella"}) << "the catalog is reloaded";
  EXPECT_EQ(FindAppsReportText(report, core.Messages()),
            "Apps agregadas: \"Mednafen\", \"Stella\"");
}

TEST_F(FindAppsTest, AnExistingRecordIsLeftAsItWas) {
  const std::string mine = "[VLM]\r\nAppName=Stella\r\nAppExecutable=my-stella\r\n";
  WriteFile(folder.Data("applist/Consoles/Mine.ini"), mine);
  Core& core = folder.Start();
  const FindAppsReport report = core.FindApps();
  EXPECT_EQ(report.found, std::vector<std::string>{"Stella"});
  EXPECT_EQ(report.kept, std::vector<std::string>{"Stella"});
  EXPECT_TRUE(report.added.empty());
  EXPECT_EQ(ReadFile(folder.Data("applist/Consoles/Mine.ini")), mine);
  EXPECT_FALSE(std::filesystem::exists(folder.Data("applist/Stella.ini")));
  EXPECT_EQ(FindAppsReportText(report, core.Messages()),
            "Apps que ya existían, sin cambios: \"Stella\"");
}

TEST_F(FindAppsTest, AMalformedDefinitionIsReportedByNameAndSkipped) {
  WriteFile(folder.Data("sys/emulators/Broken.ini"), "[Emulator]\r\nName=Broken\r\n");
  Core& core = folder.Start();
  const FindAppsReport report = core.FindApps();
  EXPECT_EQ(report.added, std::vector<std::string>{"Stella"});
  EXPECT_EQ(FindAppsReportText(report, core.Messages()),
            "Apps agregadas: \"Stella\"\nDefinición de emulador omitida: " +
                folder.Data("sys/emulators/Broken.ini") +
                ": no nombra ningún programa ni núcleo de RetroArch");
}

TEST_F(FindAppsTest, AKnownEmulatorAddedAloneGetsTheRecordFindingWrites) {
  Core& core = folder.Start();
  std::vector<KnownEmulator> known = core.KnownEmulators("atari 2600");
  ASSERT_EQ(known.size(), 1u);
  EXPECT_EQ(known[0].state, KnownEmulator::State::Found);
  ASSERT_TRUE(known[0].found);
  EXPECT_TRUE(core.AddFoundApp(*known[0].found));
  EXPECT_EQ(ReadFile(folder.Data("applist/Stella.ini")), StellaRecord());
  EXPECT_EQ(core.IndexOfApp("Stella"), 0) << "the catalog is reloaded";
  EXPECT_TRUE(folder.messages.shown.empty());

  known = core.KnownEmulators("");
  ASSERT_EQ(known.size(), 2u);
  EXPECT_EQ(known[0].state, KnownEmulator::State::Listed);
  EXPECT_EQ(known[1].name, "Mednafen");
  EXPECT_EQ(known[1].state, KnownEmulator::State::Missing);
  EXPECT_EQ(known[1].home_page, "https://mednafen.github.io/");
}

TEST_F(FindAppsTest, AKnownEmulatorThatCannotBeSavedIsExplained) {
  std::filesystem::remove_all(folder.Data("applist"));
  WriteFile(folder.Data("applist"), "");
  Core& core = folder.Start();
  const std::vector<KnownEmulator> known = core.KnownEmulators("Atari 2600");
  ASSERT_EQ(known.size(), 1u);
  EXPECT_FALSE(core.AddFoundApp(*known[0].found));
  ASSERT_EQ(folder.messages.shown.size(), 1u);
  EXPECT_EQ(folder.messages.shown[0].kind, MessageKind::Failure);
  EXPECT_TRUE(folder.messages.shown[0].text.starts_with("No se puede guardar \"" +
                                                        folder.Data("applist/Stella.ini") + "\". "))
      << folder.messages.shown[0].text;
}

TEST_F(FindAppsTest, CommandLineRunsAndSucceedsEvenFindingNothing) {
  folder.platform.emulator_places = {};
  Core& core = folder.Start();
  bool succeeded = false;
  EXPECT_TRUE(core.ProcessCommandLine({"-FindApps"}, succeeded));
  EXPECT_TRUE(succeeded);
  ASSERT_EQ(folder.messages.shown.size(), 1u);
  EXPECT_EQ(folder.messages.shown[0].text, "No se encontró ningún emulador conocido.");
  EXPECT_EQ(folder.messages.shown[0].kind, MessageKind::Information);
}

// Without its definitions nothing can be looked for: that is what is told, not that nothing
// was found, and the action fails.
TEST_F(FindAppsTest, CommandLineWithoutTheDefinitionsFolderSaysItIsMissing) {
  std::filesystem::remove_all(folder.Data("sys/emulators"));
  Core& core = folder.Start();
  bool succeeded = true;
  EXPECT_TRUE(core.ProcessCommandLine({"-FindApps"}, succeeded));
  EXPECT_FALSE(succeeded);
  ASSERT_EQ(folder.messages.shown.size(), 1u);
  EXPECT_EQ(folder.messages.shown[0].text,
            "No se pueden buscar emuladores: falta la carpeta de sus definiciones \"" +
                core.GetEmulatorsFolderPath() + "\".");
  EXPECT_EQ(folder.messages.shown[0].kind, MessageKind::Failure);
  EXPECT_FALSE(std::filesystem::exists(folder.Data("applist/Stella.ini")));
}

TEST_F(FindAppsTest, FirstStartFindsOnceForThisDataFolder) {
  Core& core = folder.Start();
  const std::optional<FindAppsReport> report = core.FindAppsAtFirstStart();
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->added, std::vector<std::string>{"Stella"});
  EXPECT_EQ(ReadFile(folder.Data("applist/Stella.ini")), StellaRecord());
  EXPECT_TRUE(folder.messages.shown.empty()) << "the window shows the report";
  EXPECT_EQ(ReadFile(folder.Data("sys/valmora.ini")), "[VLM]\r\nFindAppsDone=True\r\n");

  // A user who deleted every found app does not get them back.
  std::filesystem::remove(folder.Data("applist/Stella.ini"));
  core.LoadApps();
  EXPECT_FALSE(core.FindAppsAtFirstStart().has_value());
  EXPECT_FALSE(std::filesystem::exists(folder.Data("applist/Stella.ini")));
}

TEST_F(FindAppsTest, FirstStartLeavesACatalogWithAppsAlone) {
  WriteFile(folder.Data("applist/Other.ini"), "[VLM]\r\nAppName=Other\r\n");
  Core& core = folder.Start();
  EXPECT_FALSE(core.FindAppsAtFirstStart().has_value());
  EXPECT_FALSE(std::filesystem::exists(folder.Data("applist/Stella.ini")));
  EXPECT_FALSE(std::filesystem::exists(folder.Data("sys/valmora.ini")));
  EXPECT_TRUE(folder.messages.shown.empty());
}

// As for a user starting a copy that root unpacked: nothing found could be stored, nor that
// it looked, so looking would only repeat at every start.
TEST_F(FindAppsTest, FirstStartDoesNotLookInADataFolderThatCannotBeWritten) {
  Core& core = folder.Start();
  EXPECT_EQ(core.DataFolderWriteFailure(), "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Data("applist")),
                          std::filesystem::directory_iterator()),
            0)
      << "the check leaves nothing behind";
  if (!testing::PermissionBitsHold()) {
    GTEST_SKIP() << "folder permissions do not hold for this process";
  }
  for (const char* name : {"sys", "applist"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path locked = folder.root.path() / "valmora" / name;
    std::filesystem::permissions(locked, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_EQ(core.DataFolderWriteFailure(),
              "Valmora no puede escribir en su carpeta de datos \"" + folder.root.Join("valmora") +
                  "\": Permission denied. No se guardará nada de lo que cambies, ni se buscarán "
                  "emuladores. Copia Valmora a una carpeta tuya, o pide permiso de escritura en "
                  "esa carpeta.");
    EXPECT_FALSE(core.FindAppsAtFirstStart().has_value());
    EXPECT_FALSE(std::filesystem::exists(folder.Data("applist/Stella.ini")));
    EXPECT_FALSE(std::filesystem::exists(folder.Data("sys/valmora.ini")));
    EXPECT_TRUE(folder.messages.shown.empty());
    std::filesystem::permissions(locked, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
  }
}

}  // namespace
}  // namespace valmora
