#include <gtest/gtest.h>

#include <filesystem>

#include "core/file_access.h"
#include "support/data_folder.h"

namespace valmora {
namespace {

using testing::DataFolder;
using testing::ReadFile;
using testing::WriteFile;

TEST(Folders, AreBuiltBesideTheProgramFile) {
  DataFolder folder;
  Core& core = folder.Start();
  const std::string root = folder.root.Text();
  const char d = kPathDelimiter;
  EXPECT_EQ(core.GetRootFolderPath(), root);
  EXPECT_EQ(core.GetDataFolderPath(), root + "valmora" + d);
  EXPECT_EQ(core.GetAppFolderPath(), root + "valmora" + d + "app" + d);
  EXPECT_EQ(core.GetSysFolderPath(), root + "valmora" + d + "sys" + d);
  EXPECT_EQ(core.GetAppListFolderPath(), root + "valmora" + d + "applist" + d);
  EXPECT_EQ(core.GetSysListFolderPath(), root + "valmora" + d + "syslist" + d);
}

TEST(Folders, AreJoinedAsTheyAre) {
  DataFolder folder;
  Core& core = folder.Start();
  core.SetAppFolder(std::string("apps") + kPathDelimiter);
  EXPECT_EQ(core.GetAppFolderPath(),
            core.GetDataFolderPath() + "apps" + kPathDelimiter + kPathDelimiter);
}

TEST(Settings, MissingFileGivesDefaultsExitWritesNothingAndSavingWritesColorOnly) {
  DataFolder folder;
  auto core = InitializeCore(folder.platform);
  EXPECT_EQ(core->Color(), 139);
  EXPECT_FALSE(core->Debug());
  EXPECT_FALSE(core->SettingsChanged());
  EXPECT_TRUE(core->SaveSettings());
  EXPECT_EQ(ReadFile(folder.Data("sys/valmora.ini")), "[VLM]\r\nColor=$0000008B\r\n");
  std::filesystem::remove(folder.Data("sys/valmora.ini"));
  FinalizeCore(std::move(core));
  EXPECT_FALSE(std::filesystem::exists(folder.Data("sys/valmora.ini")));
}

// Values that the program would write in another form (a colour by its name, a value that is
// no colour at all) stay as the user wrote them, byte for byte, in the same file.
TEST(Settings, ExitWithoutAChangeLeavesTheFileAsItIs) {
  DataFolder folder;
  const std::string settings = folder.Data("sys/valmora.ini");
  const char* const text = "[VLM]\nColor=255\nDebug=yes\n; mine\n";
  WriteFile(settings, text);
  // A second name for the file, which a replacement would leave on the old one.
  const std::string link = folder.Data("sys/same-file");
  std::filesystem::create_hard_link(settings, link);
  auto core = InitializeCore(folder.platform);
  core->SetColor(core->Color());
  FinalizeCore(std::move(core));
  EXPECT_EQ(ReadFile(settings), text);
  EXPECT_TRUE(std::filesystem::equivalent(settings, link));
}

TEST(Settings, MissingSysFolderWritesNothingAndSaysSo) {
  DataFolder folder;
  std::filesystem::remove(folder.root.path() / "valmora" / "sys");
  Core& core = folder.Start();
  std::string reason;
  EXPECT_FALSE(core.SaveSettings(&reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_FALSE(std::filesystem::exists(folder.root.path() / "valmora" / "sys"));
}

TEST(Settings, ColorAndDebugReadAndColorSavedBack) {
  struct Case {
    const char* name;
    const char* file;
    int32_t color;
    bool debug;
    const char* saved;
  };
  const Case cases[] = {
      {"named colour", "[VLM]\r\nColor=clRed\r\n", 255, false, "[VLM]\r\nColor=clRed\r\n"},
      {"decimal of a named colour", "[VLM]\nColor=255\n", 255, false, "[VLM]\r\nColor=clRed\r\n"},
      {"lower-case hexadecimal", "[VLM]\nColor=$00ff0000\n", 0xFF0000, false,
       "[VLM]\r\nColor=clBlue\r\n"},
      {"unnamed colour", "[VLM]\nColor=$00123456\n", 0x123456, false,
       "[VLM]\r\nColor=$00123456\r\n"},
      {"not a colour", "[VLM]\nColor=reddish\n", 139, false, "[VLM]\r\nColor=$0000008B\r\n"},
      {"names ignore case and keep their spelling", "[vlm]\ncolor=clred\ndebug=TRUE\n", 255, true,
       "[vlm]\r\ncolor=clRed\r\ndebug=TRUE\r\n"},
      {"debug true", "[VLM]\nDebug=true\n", 139, true,
       "[VLM]\r\nDebug=true\r\nColor=$0000008B\r\n"},
      {"debug one", "[VLM]\nDebug=1\n", 139, true, "[VLM]\r\nDebug=1\r\nColor=$0000008B\r\n"},
      {"debug zero", "[VLM]\nDebug=0\n", 139, false, "[VLM]\r\nDebug=0\r\nColor=$0000008B\r\n"},
      {"debug not truth", "[VLM]\nDebug=\n", 139, false, "[VLM]\r\nDebug=\r\nColor=$0000008B\r\n"},
      {"other keys, comments and sections survive",
       "; mine\n[Other]\nA = 1\n\n[VLM]\n; colour\nColor=clRed\nExtra=x\n", 255, false,
       "; mine\r\n[Other]\r\nA=1\r\n\r\n[VLM]\r\n; colour\r\nColor=clRed\r\nExtra=x\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolder folder;
    WriteFile(folder.Data("sys/valmora.ini"), c.file);
    Core& core = folder.Start();
    EXPECT_EQ(core.Color(), c.color);
    EXPECT_EQ(core.Debug(), c.debug);
    EXPECT_TRUE(core.SaveSettings());
    EXPECT_EQ(ReadFile(folder.Data("sys/valmora.ini")), c.saved);
  }
}

TEST(Settings, ColorChangeReachesTheFileAtExit) {
  DataFolder folder;
  auto core = InitializeCore(folder.platform);
  core->SetColor(0xFF0000);
  FinalizeCore(std::move(core));
  EXPECT_EQ(ReadFile(folder.Data("sys/valmora.ini")), "[VLM]\r\nColor=clBlue\r\n");
}

TEST(Settings, UnreadableFileGivesTheDefaultsSaysWhyAndIsNotWrittenOver) {
  DataFolder folder;
  WriteFile(folder.Data("applist/Emu.ini"), "[VLM]\r\nAppName=Emu\r\n");
  // A folder where the settings file should be cannot be read as one.
  std::filesystem::create_directory(folder.root.path() / "valmora" / "sys" / "valmora.ini");
  auto core = InitializeCore(folder.platform);
  const std::string settings = folder.Data("sys/valmora.ini");
  EXPECT_EQ(
      core->SettingsReadFailure().rfind("no se puede leer el archivo \"" + settings + "\": ", 0),
      0u)
      << core->SettingsReadFailure();
  EXPECT_EQ(core->Color(), 139);
  EXPECT_FALSE(core->Debug());
  EXPECT_EQ(core->Apps().size(), 1u) << "the rest of the start goes on";
  // Even a colour the user chose does not replace a file whose other keys could not be read.
  core->SetColor(255);
  std::string reason;
  EXPECT_FALSE(core->SaveSettings(&reason));
  EXPECT_EQ(reason, core->SettingsReadFailure());
  FinalizeCore(std::move(core));
  EXPECT_TRUE(std::filesystem::is_directory(settings));
}

TEST(Settings, SkippedSettingsGiveTheDefaultsWithoutLookingAtTheFile) {
  DataFolder folder;
  std::filesystem::create_directory(folder.root.path() / "valmora" / "sys" / "valmora.ini");
  auto core = CreateCoreOnChosenDataFolder(folder.platform);
  LoadCore(*core, SettingsUse::Skip);
  EXPECT_EQ(core->SettingsReadFailure(), "");
  EXPECT_EQ(core->Color(), 139);
  EXPECT_FALSE(core->SettingsChanged());
}

}  // namespace
}  // namespace valmora
