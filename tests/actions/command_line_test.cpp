#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "actions/command_line_parse.h"
#include "core/file_access.h"
#include "support/data_folder.h"
#include "support/help_text.h"

namespace valmora {
namespace {

using testing::HelpTextWith;
using Action = CommandLineRequest::Action;
using testing::DataFolder;
using ::testing::IsEmpty;
using testing::ReadFile;
using testing::WriteFile;

TEST(ParseCommandLine, FirstArgumentChoosesTheActionAndTheRestAreValuesByPosition) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    Action action;
    std::vector<std::string> values;
  };
  const std::vector<std::string> seven_empty(7);
  const Case cases[] = {
      {"no argument", {}, Action::None, {}},
      {"a ROM file", {"/roms/game.rom"}, Action::None, {}},
      {"a package",
       {"/home/ana/Emu Pack.valmora"},
       Action::InstallApp,
       {"/home/ana/Emu Pack.valmora"}},
      {"a Windows package path",
       {"D:\\Packs\\emu.valmora"},
       Action::InstallApp,
       {"D:\\Packs\\emu.valmora"}},
      {"package extension in another case", {"/home/ana/emu.VALMORA"}, Action::None, {}},
      {"extension of a folder, not of the file", {"C:\\x.valmora\\readme"}, Action::None, {}},
      {"package followed by the help switch",
       {"emu.valmora", "-?"},
       Action::InstallApp,
       {"emu.valmora"}},
      {"switch in lower case", {"-registerapp", "Emu"}, Action::None, {}},
      {"-RegisterFileAssociation",
       {"-RegisterFileAssociation", "-?"},
       Action::RegisterFileAssociation,
       {}},
      {"-RegisterApp without values", {"-RegisterApp"}, Action::RegisterApp, seven_empty},
      {"-RegisterApp with some values",
       {"-RegisterApp", "Emu", "emu"},
       Action::RegisterApp,
       {"Emu", "emu", "", "", "", "", ""}},
      {"-RegisterApp ignores values past the seventh",
       {"-RegisterApp", "1", "2", "3", "4", "5", "6", "7", "8"},
       Action::RegisterApp,
       {"1", "2", "3", "4", "5", "6", "7"}},
      {"-RegisterSys",
       {"-RegisterSys", "Home Computer", ".dsk, .tap", "x"},
       Action::RegisterSys,
       {"Home Computer", ".dsk, .tap"}},
      {"-RegisterSys without values", {"-RegisterSys"}, Action::RegisterSys, {"", ""}},
      {"-InstallApp", {"-InstallApp", "/p/emu.zip", "x"}, Action::InstallApp, {"/p/emu.zip"}},
      {"-InstallApp without a file", {"-InstallApp"}, Action::InstallApp, {""}},
      {"help first wins over what follows", {"-?", "-RegisterFileAssociation"}, Action::Help, {}},
      {"--version", {"--version", "-?"}, Action::Version, {}},
      {"version with one dash", {"-version"}, Action::None, {}},
      {"an empty first argument", {"", "-?"}, Action::None, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandLineRequest request = ParseCommandLine(c.arguments);
    EXPECT_EQ(request.action, c.action);
    EXPECT_EQ(request.values, c.values);
  }
}

TEST(CommandLineHelp, SixLinesJoinedByCrLfWithTheCurrentTexts) {
  MessageTable messages;
  EXPECT_EQ(CommandLineHelp(messages, "/opt/Valmora/valmora"),
            HelpTextWith("/opt/Valmora/valmora"));

  testing::TempFolder folder;
  const std::string po = folder.Join("en.po");
  WriteFile(po, "#: uresourcestring.rsparamayuda\nmsgid \"x\"\nmsgstr \"Shows this help.\"\n");
  std::string diagnostic;
  ASSERT_TRUE(messages.TranslateFromFile(po, diagnostic));
  EXPECT_TRUE(CommandLineHelp(messages, "d").starts_with("[-?] Shows this help.\r\n[-Register"));
}

class ProcessCommandLineTest : public ::testing::Test {
 protected:
  // Runs the command line on the started core; the action's outcome goes to `succeeded`.
  bool Process(const std::vector<std::string>& arguments) {
    succeeded = !succeeded;  // so that a result left unset shows
    return folder.core().ProcessCommandLine(arguments, succeeded);
  }

  DataFolder folder;
  bool succeeded = false;
};

TEST_F(ProcessCommandLineTest, NormalStartDoesNothing) {
  folder.Start();
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{}, {"/roms/game.rom"}, {"-registerapp"}}) {
    EXPECT_FALSE(Process(arguments));
    EXPECT_TRUE(succeeded);
  }
  EXPECT_THAT(folder.messages.shown, IsEmpty());
  EXPECT_THAT(folder.platform.registered, IsEmpty());
  EXPECT_TRUE(std::filesystem::is_empty(folder.Data("applist")));
}

TEST_F(ProcessCommandLineTest, RegisterSwitchesWriteTheRecordSilently) {
  folder.Start();
  EXPECT_TRUE(Process({"-RegisterApp", "Emu", "emu", "False", "emu.exe", "", "-cart %1:s",
                       "NES,Arcade", "ignored"}));
  EXPECT_TRUE(succeeded);
  EXPECT_EQ(ReadFile(folder.Data("applist/Emu.ini")),
            "[VLM]\r\nAppName=Emu\r\nAppFolder=emu\r\nAppFolderFullPath=False\r\n"
            "AppExecutable=emu.exe\r\nAppParameters=-cart %1:s\r\nAppTags=Arcade,NES\r\n");

  EXPECT_TRUE(Process({"-RegisterSys", "Home Computer", ".dsk, .tap"}));
  EXPECT_TRUE(succeeded);
  EXPECT_EQ(ReadFile(folder.Data("syslist/Home Computer.ini")),
            "[VLM]\r\nSysName=Home Computer\r\nSysExtensions=.dsk,.tap\r\n");

  // Missing values are empty, and seven empty values leave nothing to write.
  EXPECT_TRUE(Process({"-RegisterApp"}));
  EXPECT_TRUE(succeeded);
  EXPECT_FALSE(std::filesystem::exists(folder.Data("applist/.ini")));

  EXPECT_THAT(folder.messages.shown, IsEmpty());
  EXPECT_THAT(folder.core().Apps(), IsEmpty()) << "the catalog in memory stays as it was";
}

TEST_F(ProcessCommandLineTest, RecordThatCannotBeWrittenIsExplainedAndFails) {
  // A file where the folder should be: no one, root included, can write beneath it.
  std::filesystem::remove(folder.Data("syslist"));
  WriteFile(folder.Data("syslist"), "");
  folder.Start();
  EXPECT_TRUE(Process({"-RegisterSys", "NES", ".nes"}));
  EXPECT_FALSE(succeeded);
  ASSERT_EQ(folder.messages.shown.size(), 1u);
  EXPECT_EQ(folder.messages.shown[0].kind, MessageKind::Failure);
  EXPECT_THAT(
      folder.messages.shown[0].text,
      ::testing::StartsWith("No se puede guardar \"" + folder.Data("syslist/NES.ini") + "\".\n"));

  EXPECT_TRUE(Process({"-RegisterApp", "../Emu", "emu"}));
  EXPECT_FALSE(succeeded);
  ASSERT_EQ(folder.messages.shown.size(), 2u);
  // The name is joined as it was given, its "/" kept also where the delimiter is "\".
  EXPECT_EQ(folder.messages.shown[1].text,
            "No se puede guardar \"" + folder.Data("applist") + kPathDelimiter +
                "../Emu.ini\".\nEl nombre \"../Emu\" pondría el registro fuera de su carpeta.");
}

TEST_F(ProcessCommandLineTest, HelpIsOneInformationMessage) {
  folder.Start();
  EXPECT_TRUE(Process({"-?", "-RegisterFileAssociation"}));
  EXPECT_TRUE(succeeded);
  ASSERT_EQ(folder.messages.shown.size(), 1u);
  EXPECT_EQ(folder.messages.shown[0].text, HelpTextWith(folder.root.Join("valmora")));
  EXPECT_EQ(folder.messages.shown[0].kind, MessageKind::Information);
  EXPECT_THAT(folder.platform.registered, IsEmpty());
}

TEST_F(ProcessCommandLineTest, RegisterFileAssociationIsSilentUnlessSomethingFails) {
  folder.Start();
  EXPECT_TRUE(Process({"-RegisterFileAssociation"}));
  EXPECT_TRUE(succeeded);
  EXPECT_THAT(folder.messages.shown, IsEmpty());
  EXPECT_EQ(folder.platform.registered.size(), 4u) << "the package, .bin, .rom and .iso";

  folder.platform.notify_failures = {
      {RegistrationProblem::ToolMissing, "update-mime-database", "shared-mime-info", {}}};
  EXPECT_TRUE(Process({"-RegisterFileAssociation"}));
  EXPECT_FALSE(succeeded);
  ASSERT_EQ(folder.messages.shown.size(), 1u);
  EXPECT_EQ(folder.messages.shown[0].kind, MessageKind::Failure);
  EXPECT_THAT(folder.messages.shown[0].text, ::testing::HasSubstr("update-mime-database"));
}

}  // namespace
}  // namespace valmora
