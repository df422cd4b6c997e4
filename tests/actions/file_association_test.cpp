#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/data_folder.h"

namespace valmora {
namespace {

using testing::DataFolder;
using ::testing::ElementsAre;
using testing::WriteFile;

// What tells one registration from another: extension, type name and where it goes.
struct Registered {
  std::string ExtData;
  std::string ExtName;
  std::string ExtNameNoSpaces;
  bool RegisterForAllUsers;

  bool operator==(const Registered&) const = default;
  friend void PrintTo(const Registered& r, std::ostream* out) {
    *out << r.ExtData << " " << r.ExtName << "|" << r.ExtNameNoSpaces
         << (r.RegisterForAllUsers ? " all users" : " this user");
  }
};

std::vector<Registered> Summary(const std::vector<FileAssociationProperties>& registered) {
  std::vector<Registered> summary;
  for (const FileAssociationProperties& p : registered) {
    summary.push_back({p.ExtData, p.ExtName, p.ExtNameNoSpaces, p.RegisterForAllUsers});
  }
  return summary;
}

class RegisterFileAssociationTest : public ::testing::Test {
 protected:
  RegisterFileAssociationTest() {
    // Listed in file-name order: Home Computer, then NES, then one without extensions.
    WriteFile(folder.Data("syslist/a.ini"),
              "[VLM]\r\nSysName=Home Computer\r\nSysExtensions=.tap,.DSK\r\n");
    WriteFile(folder.Data("syslist/b.ini"), "[VLM]\r\nSysName=NES\r\nSysExtensions=.nes,.rom\r\n");
    WriteFile(folder.Data("syslist/c.ini"), "[VLM]\r\nSysName=Empty\r\nSysExtensions=\r\n");
    program = folder.platform.program_file_path;
  }

  DataFolder folder;
  std::string program;
};

TEST_F(RegisterFileAssociationTest, PackageFirstThenEverySystemExtensionThenBinRomIso) {
  Core& core = folder.Start();
  std::string failure = "unset";
  EXPECT_TRUE(core.RegisterFileAssociation(&failure));
  EXPECT_EQ(failure, "");

  const std::vector<FileAssociationProperties>& registered = folder.platform.registered;
  EXPECT_THAT(
      Summary(registered),
      ElementsAre(Registered{".valmora", "Valmora", "Valmora", true},
                  Registered{".DSK", "Home Computer", "Home Computer", true},
                  Registered{".tap", "Home Computer", "Home Computer", true},
                  Registered{".nes", "NES", "NES", true}, Registered{".rom", "NES", "NES", true},
                  Registered{".bin", "Archivo Binario", "Archivo Binario", true},
                  Registered{".rom", "Memoria de Solo Lectura", "Memoria de Solo Lectura", true},
                  Registered{".iso", "ISO", "ISO", true}));

  const FileAssociationProperties& package = registered[0];
  EXPECT_EQ(package.AppName, "Valmora");
  EXPECT_EQ(package.AppDescription, "Valmora organiza tus emuladores.");
  EXPECT_EQ(package.AppNameNoSpaces, "Valmora");
  EXPECT_EQ(package.ExtIcon, program + ",0");
  EXPECT_EQ(package.CmdIcon, program + ",0");
  EXPECT_EQ(package.CmdName, "");
  EXPECT_EQ(package.CmdNameNoSpaces, "Open");
  EXPECT_EQ(package.CmdData, "\"" + program + "\" -InstallApp \"%1\"");
  // A package has nothing to play: no second verb.
  EXPECT_EQ(package.Cmd2NameNoSpaces, "");
  EXPECT_EQ(package.Cmd2Name, "");
  EXPECT_EQ(package.Cmd2Data, "");
  EXPECT_TRUE(package.AddAppToDefaultPrograms);
  EXPECT_TRUE(package.AddExtToDefaultPrograms);
  EXPECT_TRUE(package.RegisterAssociation);
  for (size_t i = 1; i < registered.size(); ++i) {
    SCOPED_TRACE(registered[i].ExtData);
    EXPECT_EQ(registered[i].CmdData, "\"" + program + "\" \"%1\"");
    EXPECT_EQ(registered[i].CmdNameNoSpaces, "Open");
    EXPECT_EQ(registered[i].Cmd2NameNoSpaces, "Play");
    EXPECT_EQ(registered[i].Cmd2Name, "Jugar");
    EXPECT_EQ(registered[i].Cmd2Data, "\"" + program + "\" -Play \"%1\"");
    EXPECT_FALSE(registered[i].AddAppToDefaultPrograms);
    EXPECT_TRUE(registered[i].AddExtToDefaultPrograms);
    EXPECT_TRUE(registered[i].RegisterAssociation);
    EXPECT_EQ(registered[i].AppNameNoSpaces, "Valmora");
    EXPECT_EQ(registered[i].ExtIcon, program + ",0");
  }
  EXPECT_EQ(folder.platform.shell_notifications, 1);
}

// Playlists, tables of contents and archives are read when handed over, never taken over.
TEST_F(RegisterFileAssociationTest, PlaylistsCueSheetsAndArchivesAreLeftToOtherPrograms) {
  WriteFile(folder.Data("syslist/d.ini"),
            "[VLM]\r\nSysName=Discs\r\nSysExtensions=.7z,.chd,.cue,.M3U,.zip\r\n");
  Core& core = folder.Start();
  ASSERT_TRUE(core.RegisterFileAssociation(nullptr));
  std::vector<std::string> discs;
  for (const FileAssociationProperties& p : folder.platform.registered) {
    if (p.ExtName == "Discs") {
      discs.push_back(p.ExtData);
    }
  }
  EXPECT_THAT(discs, ElementsAre(".chd"));
}

TEST_F(RegisterFileAssociationTest, RefusedMachineWideFallsBackToTheUserForEveryType) {
  folder.platform.refuse_registration =
      [](const FileAssociationProperties& p) -> std::optional<RegistrationFailure> {
    if (p.RegisterForAllUsers) {
      return RegistrationFailure{RegistrationProblem::NeedsRightsForAllUsers, {}, {}, {}};
    }
    return std::nullopt;
  };
  Core& core = folder.Start();
  std::string failure;
  core.RegisterFileAssociation(&failure);
  EXPECT_EQ(failure, "") << "the user's own registration is the usual outcome";

  const std::vector<Registered> summary = Summary(folder.platform.registered);
  ASSERT_EQ(summary.size(), 9u);
  EXPECT_EQ(summary[0], (Registered{".valmora", "Valmora", "Valmora", true}));
  EXPECT_EQ(summary[1], (Registered{".valmora", "Valmora", "Valmora", false}));
  for (size_t i = 2; i < summary.size(); ++i) {
    EXPECT_FALSE(summary[i].RegisterForAllUsers) << summary[i].ExtData;
  }
  EXPECT_EQ(folder.platform.registered[1].CmdData, "\"" + program + "\" -InstallApp \"%1\"");
  EXPECT_EQ(folder.platform.registered[1].Cmd2NameNoSpaces, "");
  EXPECT_EQ(folder.platform.registered[2].Cmd2NameNoSpaces, "Play");
  EXPECT_EQ(folder.platform.shell_notifications, 1);
}

TEST_F(RegisterFileAssociationTest, FailuresAreCollectedAndTheRestIsStillRegistered) {
  folder.platform.refuse_registration =
      [](const FileAssociationProperties& p) -> std::optional<RegistrationFailure> {
    if (p.ExtData == ".valmora" || p.ExtData == ".tap") {
      return RegistrationFailure{
          RegistrationProblem::CannotWrite, "/types/" + p.ExtData, {}, "Permission denied"};
    }
    return std::nullopt;
  };
  folder.platform.notify_failures = {
      {RegistrationProblem::ToolMissing, "update-desktop-database", "desktop-file-utils", {}},
      {RegistrationProblem::ToolFailed, "update-mime-database", "/types", "bad package"}};
  Core& core = folder.Start();
  std::string failure;
  EXPECT_TRUE(core.RegisterFileAssociation(&failure));
  EXPECT_EQ(failure,
            "No se pueden registrar los archivos \".valmora\" (Valmora).\n"
            "no se puede escribir el archivo \"/types/.valmora\": Permission denied\n"
            "No se pueden registrar los archivos \".tap\" (Home Computer).\n"
            "no se puede escribir el archivo \"/types/.tap\": Permission denied\n"
            "No se puede avisar al escritorio de los nuevos tipos de archivo.\n"
            "no se encuentra \"update-desktop-database\"; viene con el paquete "
            "\"desktop-file-utils\"\n"
            "\"update-mime-database\" falló con \"/types\": bad package");
  EXPECT_EQ(folder.platform.registered.size(), 9u);
}

TEST_F(RegisterFileAssociationTest, TextsAreTheCurrentTranslationsAndOnlyThePackageLosesBlanks) {
  WriteFile(folder.Data("sys/i18n/custom.po"),
            "#: uresourcestring.rsvlm_nombre\nmsgid \"x\"\nmsgstr \"Val Mora\"\n\n"
            "#: uresourcestring.rsvlm_descripcion\nmsgid \"x\"\nmsgstr \"Sorts emulators.\"\n\n"
            "#: uresourcestring.rsfileassocrom\nmsgid \"x\"\nmsgstr \"Read-Only Memory\"\n\n"
            "#: uresourcestring.rsjugar\nmsgid \"x\"\nmsgstr \"Play now\"\n");
  Core& core = folder.Start();
  std::string diagnostic;
  ASSERT_TRUE(core.Messages().TranslateFromFile(folder.Data("sys/i18n/custom.po"), diagnostic));
  core.RegisterFileAssociation();

  const std::vector<FileAssociationProperties>& registered = folder.platform.registered;
  ASSERT_EQ(registered.size(), 8u);
  EXPECT_EQ(registered[0].AppName, "Val Mora");
  EXPECT_EQ(registered[0].AppNameNoSpaces, "ValMora");
  EXPECT_EQ(registered[0].AppDescription, "Sorts emulators.");
  EXPECT_EQ(registered[0].ExtName, "Val Mora");
  EXPECT_EQ(registered[0].ExtNameNoSpaces, "ValMora");
  EXPECT_EQ(registered[1].ExtNameNoSpaces, "Home Computer");
  EXPECT_EQ(registered[6].ExtName, "Read-Only Memory");
  EXPECT_EQ(registered[6].ExtNameNoSpaces, "Read-Only Memory");
  EXPECT_EQ(registered[6].AppNameNoSpaces, "ValMora");
  // The second verb's display name keeps its blanks; its name is not translated.
  EXPECT_EQ(registered[6].Cmd2Name, "Play now");
  EXPECT_EQ(registered[6].Cmd2NameNoSpaces, "Play");
}

}  // namespace
}  // namespace valmora
