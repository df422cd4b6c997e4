// The command line as scripts use it: the built program without a display, its output and its
// exit status. Every program that runs the command-line actions passes these.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/program_version.h"
#include "program/command_line_fixture.h"
#include "support/help_text.h"
#include "support/temp_folder.h"
#include "support/test_package.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using testing::ChildOutcome;
using testing::CommandLine;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using testing::HelpTextWith;
using testing::ReadFile;
using ::testing::StartsWith;
using testing::WriteFile;
using testing::WritePackage;

TEST_F(CommandLine, RegisterSwitchesWriteTheRecordAndSayNothing) {
  ChildOutcome outcome = Run({"-RegisterSys", "Home Computer", ".dsk,.tap"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out + outcome.err, "");
  EXPECT_EQ(ReadFile(Data("syslist/Home Computer.ini")),
            "[VLM]\r\nSysName=Home Computer\r\nSysExtensions=.dsk,.tap\r\n");

  WriteFile(Data("app/emu/emu"), "program");
  outcome = Run({"-RegisterApp", "Emu", "emu", "False", "emu", "", "%1:s", "Home Computer"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out + outcome.err, "");
  EXPECT_EQ(ReadFile(Data("applist/Emu.ini")),
            "[VLM]\r\nAppName=Emu\r\nAppFolder=emu\r\nAppFolderFullPath=False\r\n"
            "AppExecutable=emu\r\nAppParameters=%1:s\r\nAppTags=\"Home Computer\"\r\n");
}

TEST_F(CommandLine, RegisterAppWritesWhatItIsGivenAndWarnsOfWhatLooksWrong) {
  WriteFile(Data("syslist/NES.ini"), "[VLM]\r\nSysName=NES\r\n");
  const ChildOutcome outcome =
      Run({"-RegisterApp", "Emu", "", "yes", "no-such-emulator", "", "%1:s", "nes, Famicom"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err,
            "\"yes\" no es True ni False: la carpeta se toma como relativa a la carpeta de "
            "aplicaciones.\n"
            "Ningún sistema del catálogo se llama \"Famicom\".\n"
            "No se encuentra el programa \"no-such-emulator\": no está en la carpeta de "
            "aplicaciones ni en la ruta de búsqueda del sistema (PATH).\n");
  EXPECT_EQ(ReadFile(Data("applist/Emu.ini")),
            "[VLM]\r\nAppName=Emu\r\nAppFolderFullPath=yes\r\nAppExecutable=no-such-emulator\r\n"
            "AppParameters=%1:s\r\nAppTags=Famicom,nes\r\n");
}

// A script learns of them on standard error; the help has nothing to do with the catalog.
TEST_F(CommandLine, RecordFilesLeftOutAreToldOnStandardError) {
  WriteFile(Data("syslist/Zero.ini"), "[VLM]\r\n");
  fs::resize_file(Data("syslist/Zero.ini"), 2'000'000);
  const ChildOutcome outcome = Run({"-RegisterSys", "NES", ".nes"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err,
            "Valmora ha dejado fuera de sus listas 1 archivos de registro:\n"
            "\"syslist" +
                std::string(1, static_cast<char>(fs::path::preferred_separator)) +
                "Zero.ini\": ocupa 2,0 MB, demasiado para un archivo de su clase\n"
                "Todos los detalles están en \"" +
                Data("logs/left-out.log") + "\".\n");
  EXPECT_EQ(ReadFile(Data("syslist/NES.ini")), "[VLM]\r\nSysName=NES\r\nSysExtensions=.nes\r\n");

  EXPECT_EQ(Run({"-?"}).err, "");
}

TEST_F(CommandLine, RecordThatCannotBeWrittenExitsOneAndSaysWhy) {
  fs::remove(Data("applist"));
  WriteFile(Data("applist"), "");
  const ChildOutcome outcome = Run({"-RegisterApp", "Emu", "emu"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_THAT(outcome.err, HasSubstr(" \"" + Data("applist/Emu.ini") + "\".\n"));
}

TEST_F(CommandLine, HelpIsPrintedByteForByte) {
  const ChildOutcome outcome = Run({"-?", "-RegisterFileAssociation"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, HelpTextWith(folder.Join("valmora")) + "\n");
  EXPECT_EQ(outcome.err, "");
}

TEST_F(CommandLine, VersionIsOneLineOnStandardOutput) {
  const ChildOutcome outcome = Run({"--version", "-?"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, std::string(kProgramNameAndVersion) + "\n");
  // The name, a blank, then digits and dots alone up to the line's end.
  ASSERT_THAT(outcome.out, StartsWith("Valmora "));
  EXPECT_EQ(outcome.out.find_first_not_of("0123456789.", 8), outcome.out.size() - 1);
  EXPECT_EQ(outcome.err, "");
}

// The emulators are the ones on the search path it is given, found without starting them; a
// second run finds the record it wrote and leaves it alone.
TEST_F(CommandLine, FindAppsWritesRecordsForEmulatorsOnThePathAndExitsZero) {
  WriteFile(Data("sys/emulators/Fake Emu.ini"),
            "[Emulator]\r\nName=Fake Emu\r\nLinuxPrograms=fake-emu\r\n"
            "WindowsPrograms=fake-emu.exe\r\nParameters=%1:s\r\n");
  const std::string programs = elsewhere.Join("programs");
  WriteFile(programs + "/fake-emu", "#!/bin/sh\nexit 0\n");
  WriteFile(programs + "/fake-emu.exe", "");
  const std::vector<std::string> environment = testing::Environment(
      {"PATH", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {"PATH=" + programs});
  ChildOutcome outcome =
      testing::RunChild(program.string(), {"-FindApps"}, elsewhere.path(), environment);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "Apps agregadas: \"Fake Emu\"\n");
  EXPECT_THAT(ReadFile(Data("applist/Fake Emu.ini")), HasSubstr("AppName=Fake Emu\r\n"));

  outcome = testing::RunChild(program.string(), {"-FindApps"}, elsewhere.path(), environment);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "Apps que ya existían, sin cambios: \"Fake Emu\"\n");
}

TEST_F(CommandLine, PackagesInstallAndABrokenOneExitsOne) {
  const std::string package = elsewhere.Join("Emu Pack.valmora");
  WritePackage(package, {{"applist/Emu.ini", "[VLM]\r\nAppName=Emu\r\n"}});
  ChildOutcome outcome = Run({package, "-?"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "La aplicación \"Emu Pack\" ha sido instalada.\n");
  EXPECT_EQ(ReadFile(Data("applist/Emu.ini")), "[VLM]\r\nAppName=Emu\r\n");

  const std::string other = elsewhere.Join("other.zip");
  WritePackage(other, {{"syslist/NES.ini", "[VLM]\r\nSysName=NES\r\n"}});
  outcome = Run({"-InstallApp", other});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(fs::exists(Data("syslist/NES.ini")));

  const std::string broken = elsewhere.Join("broken.valmora");
  WriteFile(broken, "not a ZIP archive");
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"-InstallApp", broken}, {broken}, {"-InstallApp"}}) {
    SCOPED_TRACE(arguments.back());
    outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_THAT(outcome.err, HasSubstr("Hubo un error al instalar"));
  }
}

// A file played before goes to the app it was played with, named in full although it was given
// relative to the current folder, and becomes the newest file played.
TEST_F(CommandLine, PlayStartsTheRememberedAppAtOnceAndRemembersTheFileFirst) {
  AddGameWithTwoApps();
  const std::string game = (fs::canonical(elsewhere.path()) / "game.nes").string();
  const std::string played = "Played=2026-12-17T23:40:05Z\r\n";
  WriteFile(Data("sys/choices.ini"),
            "[File]\r\nPath=/games/other.nes\r\nSystem=NES\r\nApp=Emu A\r\n" + played +
                "[File]\r\nPath=" + game + "\r\nSystem=NES\r\nApp=Emu B\r\n" + played +
                "[System]\r\nName=NES\r\nApp=Emu A\r\n");

  const ChildOutcome outcome = Run({"-Play", "game.nes"});
  // Nothing is said; standard error is not looked at, since a build with AddressSanitizer
  // notes there how the app was started.
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(testing::ReadFileOnceItEndsWith(Received("Emu B"), "\n"), game + "\n");
  EXPECT_FALSE(fs::exists(Received("Emu A")));
  const std::string choices = ReadFile(Data("sys/choices.ini"));
  EXPECT_THAT(choices, StartsWith("[File]\r\nPath=" + game + "\r\nSystem=NES\r\nApp=Emu B\r\n"));
  EXPECT_THAT(choices, HasSubstr("[File]\r\nPath=/games/other.nes\r\n"));
  EXPECT_THAT(choices, EndsWith("[System]\r\nName=NES\r\nApp=Emu B\r\n"));
}

// Certain of the app, the program still cannot start it: the reason goes to standard error, as
// there is no window to show it in, and nothing is remembered of a play that did not happen.
TEST_F(CommandLine, PlayWhoseAppCannotStartExitsOneAndSaysWhy) {
  WriteFile(Data("syslist/NES.ini"), "[VLM]\r\nSysName=NES\r\nSysExtensions=.nes\r\n");
  WriteFile(Data("applist/Gone.ini"),
            "[VLM]\r\nAppName=Gone\r\nAppFolder=Gone\r\nAppFolderFullPath=False\r\n"
            "AppExecutable=gone-emu\r\nAppParameters=%1:s\r\nAppTags=NES\r\n");
  WriteFile(elsewhere.Join("game.nes"), "rom");
  const ChildOutcome outcome = Run({"-Play", "game.nes"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err,
            "No se encuentra el programa de la aplicación \"Gone\": \"gone-emu\" no está en la "
            "carpeta \"" +
                Data("app/Gone") + "\".\n");
  EXPECT_FALSE(fs::exists(Data("sys/choices.ini")));
}

}  // namespace
}  // namespace valmora
