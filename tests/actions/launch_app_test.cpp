/*
 * Checks how Core::LaunchApp turns the app records on disk, an app name and an optional file into
 * one started process or into messages for the user. Each test writes its records and programs
 * into a DataFolder, sets up the fake platform, calls Start() to get a Core, launches, and then
 * reads what the message sink and the platform recorded. The expectations together fix an order:
 * entries are filled, the file and then the program are checked, the debug report is shown, and
 * the process starts. Files are real ones on disk, while process starts, short paths and the
 * search path come from the fake platform.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/comma_text.h"
#include "core/file_access.h"
#include "support/data_folder.h"

namespace valmora {
namespace {

using testing::DataFolder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordingSink;
using testing::WriteFile;

constexpr char d = kPathDelimiter;

// Builds the text of one record with CRLF line ends. Only the parameters are encoded, through
// WriteCommaText; name, folder and executable go in as they are, so a line break in one of them
// would split the record.
std::string AppRecordText(const std::string& name, const std::string& folder, bool full_path,
                          const std::string& executable,
                          const std::vector<std::string>& parameters) {
  return "[VLM]\r\nAppName=" + name + "\r\nAppFolder=" + folder +
         "\r\nAppFolderFullPath=" + (full_path ? "True" : "False") +
         "\r\nAppExecutable=" + executable + "\r\nAppParameters=" + WriteCommaText(parameters) +
         "\r\n";
}

std::string Missing(const std::string& path) {
  return "El archivo \"" + path + "\" no existe.";
}

// Fits only records that name a folder. A bare program name without a folder gets a different
// text, spelled out in the test that launches "Nowhere".
std::string ProgramMissing(const std::string& app, const std::string& program,
                           const std::string& folder) {
  return "No se encuentra el programa de la aplicación \"" + app + "\": \"" + program +
         "\" no está en la carpeta \"" + folder + "\".";
}

// The constructor writes an existing file to launch, so a test that wants the missing-file message
// must build its own path. Records go in before Start() in all the tests here.
class LaunchAppTest : public ::testing::Test {
 protected:
  LaunchAppTest() {
    // The space and the "ñ" make the path one that must reach the program whole, as a single
    // argument. The folder keeps its trailing delimiter because the launch reports the file's
    // folder in that form, and the short-path tables are keyed by it.
    rom_folder = folder.root.Join("Roms ñ") + d;
    rom = rom_folder + "game one.rom";
    WriteFile(rom, "rom");
  }

  // An app record with its executable in place; records are listed in file-name order.
  void AddApp(const std::string& file, const std::string& name, const std::string& app_folder,
              bool full_path, const std::string& executable,
              const std::vector<std::string>& parameters = {"%1:s"}) {
    WriteFile(folder.Data("applist/" + file),
              AppRecordText(name, app_folder, full_path, executable, parameters));
    // A relative folder lies below the apps folder, a full one stands by itself. The delimiter is
    // added even when the folder already ends in one; the file system reads the doubled delimiter
    // as one, so the program still lands in the right place.
    const std::string base = full_path ? app_folder : AppsFolder() + app_folder;
    WriteFile(base + d + executable, "program");
  }

  std::string AppsFolder() const { return folder.Data("app") + d; }

  // Hands out the live list rather than a copy, so a test can clear it between launches and count
  // only what the next one adds.
  std::vector<RecordingSink::Shown>& shown() { return folder.messages.shown; }
  std::vector<testing::FakePlatform::StartedProcess>& started() { return folder.platform.started; }

  DataFolder folder;
  std::string rom_folder;
  std::string rom;
};

// The record has an empty name too, so a plain comparison of names would find it and start its
// program. With debug on, even a report would show up in the messages.
TEST_F(LaunchAppTest, EmptyNameDoesNothing) {
  AddApp("1.ini", "", "Emu", false, "emu");
  Core& core = folder.Start();
  core.SetDebug(true);
  EXPECT_FALSE(core.LaunchApp("", rom));
  EXPECT_THAT(shown(), IsEmpty());
  EXPECT_THAT(started(), IsEmpty());
}

// A record's program and folder, and where a launch should find the program and run it.
struct ProgramCase {
  const char* name;
  std::string app_folder;
  bool full_path;
  // May be a plain file name, a path relative to the app's folder, a full path, or a name to be
  // found on the search path.
  std::string executable;
  std::string expected_executable;
  std::string expected_folder;
};

// The working folder is the record's folder as written, not the one that holds the program:
// "bin/emu" in "Sub" runs in "Sub". No file is given, so the default "%1:s" entry is dropped and
// the arguments come out empty.
TEST_F(LaunchAppTest, ExecutableAndWorkingFolderComeFromTheRecord) {
  const std::string full = folder.root.Join("Full Emu");
  const ProgramCase cases[] = {
      {"relative to the apps folder", "Emu", false, "emu", AppsFolder() + "Emu" + d + "emu",
       AppsFolder() + "Emu"},
      {"full path", full, true, "emu", full + d + "emu", full},
      {"executable in a subfolder", "Sub", false, std::string("bin") + d + "emu",
       AppsFolder() + "Sub" + d + "bin" + d + "emu", AppsFolder() + "Sub"},
      {"a folder ending in the delimiter gets no second one", std::string("Slash") + d, false,
       "emu", AppsFolder() + "Slash" + d + "emu", AppsFolder() + "Slash" + d},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    AddApp(std::to_string(i) + ".ini", cases[i].name, cases[i].app_folder, cases[i].full_path,
           cases[i].executable);
  }
  Core& core = folder.Start();
  for (const ProgramCase& c : cases) {
    SCOPED_TRACE(c.name);
    started().clear();
    EXPECT_TRUE(core.LaunchApp(c.name, ""));
    ASSERT_EQ(started().size(), 1u);
    EXPECT_EQ(started()[0].executable, c.expected_executable);
    EXPECT_EQ(started()[0].folder, c.expected_folder);
    EXPECT_THAT(started()[0].arguments, IsEmpty());
  }
  EXPECT_THAT(shown(), IsEmpty());
}

// A full path in the executable wins over the record's folder, which then only sets the working
// folder; without a folder the program's own is used. A bare name is sought in the apps folder
// first and then on the search path, and runs in the apps folder either way.
TEST_F(LaunchAppTest, ProgramByFullPathOrBareNameNeedsNoFolder) {
  const std::string opt = folder.root.Join("opt");
  const std::string full = opt + d + "emu.sh";
  WriteFile(full, "program");
  const std::string own = AppsFolder() + "own";
  WriteFile(own, "program");
  // "own" exists in both places with different paths, so the expected executable shows which place
  // was searched first.
  folder.platform.programs_on_path = {{"stella", "/usr/games/stella"}, {"own", "/usr/bin/own"}};
  const ProgramCase cases[] = {
      {"full path alone runs in its folder", "", false, full, full, opt},
      {"full path beside a folder", folder.root.Join("work"), true, full, full,
       folder.root.Join("work")},
      {"bare name on the search path", "", false, "stella", "/usr/games/stella", AppsFolder()},
      {"no folder, full-path flag", "", true, "stella", "/usr/games/stella", AppsFolder()},
      {"the apps folder's own program comes first", "", false, "own", own, AppsFolder()},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Written directly because AddApp would also create a program below the apps folder. "stella"
    // would then be found there and the search path would go untested.
    WriteFile(folder.Data("applist/" + std::to_string(i) + ".ini"),
              AppRecordText(cases[i].name, cases[i].app_folder, cases[i].full_path,
                            cases[i].executable, {"%1:s"}));
  }
  WriteFile(folder.Data("applist/9.ini"), AppRecordText("Nowhere", "", false, "nowhere", {}));
  Core& core = folder.Start();
  for (const ProgramCase& c : cases) {
    SCOPED_TRACE(c.name);
    started().clear();
    EXPECT_TRUE(core.LaunchApp(c.name, rom));
    ASSERT_EQ(started().size(), 1u);
    EXPECT_EQ(started()[0].executable, c.expected_executable);
    EXPECT_EQ(started()[0].folder, c.expected_folder);
    EXPECT_THAT(started()[0].arguments, ElementsAre(rom));
  }
  EXPECT_THAT(shown(), IsEmpty());

  started().clear();
  EXPECT_FALSE(core.LaunchApp("Nowhere", rom));
  EXPECT_THAT(folder.messages.Texts(),
              ElementsAre("No se encuentra el programa de la aplicación \"Nowhere\": \"nowhere\" "
                          "no está en la carpeta de aplicaciones ni en la ruta de búsqueda del "
                          "sistema (PATH)."));
  EXPECT_THAT(started(), IsEmpty());
}

// The values are 0 the app's folder, 1 the file, 2 the file's folder, 3 the short file name and 4
// the short folder. One entry stays one argument whatever it contains: "%2:s%3:s" joins two
// values, "-dir %0:s" keeps its space, and "100%%" becomes "100%".
TEST_F(LaunchAppTest, TemplateIsFilledWithTheFiveValues) {
  AddApp("1.ini", "Emu", "Emu", false, "emu",
         {"-rom", "%1:s", "%2:s%3:s", "-dir %0:s", "%4:s", "--", "100%%"});
  folder.platform.short_paths = {{rom, "SHORT~1.ROM"}, {rom_folder, "SHORT~1/"}};
  Core& core = folder.Start();
  EXPECT_TRUE(core.LaunchApp("Emu", rom));
  ASSERT_EQ(started().size(), 1u);
  EXPECT_THAT(started()[0].arguments,
              ElementsAre("-rom", rom, rom_folder + "SHORT~1.ROM", "-dir " + AppsFolder() + "Emu",
                          "SHORT~1/", "--", "100%"));
  EXPECT_THAT(shown(), IsEmpty());
}

// An entry that uses any of the values 1 to 4 goes as a whole, so "--dir=%2:s" leaves no bare
// "--dir=" behind. Unnumbered "%s" counts from value 0 afresh in each entry, which is why the lone
// "%s" gives the working folder. "core.so" exists nowhere in the folder, yet a core named without
// a path does not stop the launch.
TEST_F(LaunchAppTest, NoFileDropsOnlyTheEntriesThatCarryIt) {
  AddApp("1.ini", "Emu", "Emu", false, "emu",
         {"-L", "core.so", "%1:s", "--dir=%2:s", "%3:s", "%4:s", "-fullscreen", "--home=%0:s", "%s",
          "%s%s", "100%%"});
  Core& core = folder.Start();
  EXPECT_TRUE(core.LaunchApp("Emu", ""));
  ASSERT_EQ(started().size(), 1u);
  const std::string working = AppsFolder() + "Emu";
  // "%s%s" takes value 0 and then the file.
  EXPECT_THAT(started()[0].arguments,
              ElementsAre("-L", "core.so", "-fullscreen", "--home=" + working, working, "100%"));
  EXPECT_THAT(shown(), IsEmpty());
}

// The file and the program are checked independently, so one launch can give two messages, the
// file's first. Both must be regular files; a folder at the path fails as well.
TEST_F(LaunchAppTest, MissingFileAndExecutableAreEachReported) {
  AddApp("1.ini", "Emu", "Emu", false, "emu");
  WriteFile(folder.Data("applist/2.ini"), AppRecordText("Gone", "Gone", false, "gone", {"%1:s"}));
  // With an empty executable the program path is just the folder plus a delimiter. The folder
  // exists because the first record put its program there, so the launch meets a folder instead of
  // nothing.
  WriteFile(folder.Data("applist/3.ini"), AppRecordText("Folder", "Emu", false, "", {"%1:s"}));
  const std::string gone = ProgramMissing("Gone", "gone", AppsFolder() + "Gone");
  const std::string missing_rom = rom_folder + "missing.rom";
  struct Case {
    const char* name;
    const char* app;
    std::string file;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"missing file", "Emu", missing_rom, {Missing(missing_rom)}},
      {"a folder is not a file", "Emu", rom_folder, {Missing(rom_folder)}},
      {"missing executable", "Gone", rom, {gone}},
      {"a folder is not an executable",
       "Folder",
       rom,
       {"La aplicación \"Folder\" no puede iniciarse: \"" + AppsFolder() + "Emu" + kPathDelimiter +
        "\" es una carpeta, no un programa."}},
      {"both missing, file first", "Gone", missing_rom, {Missing(missing_rom), gone}},
      {"missing executable without a file", "Gone", "", {gone}},
  };
  Core& core = folder.Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown().clear();
    EXPECT_FALSE(core.LaunchApp(c.app, c.file));
    // Compares the whole list, so an extra message or a changed order fails the case.
    EXPECT_EQ(folder.messages.Texts(), c.messages);
    for (const RecordingSink::Shown& message : shown()) {
      EXPECT_EQ(message.kind, MessageKind::Failure);
    }
  }
  EXPECT_THAT(started(), IsEmpty());
}

// The program that loads it would fail on its own, in words that name neither the app nor the
// file it could not find.
TEST_F(LaunchAppTest, AGoneCoreKeepsTheProgramFromStarting) {
  const std::string cores = folder.root.Join("cores");
  const std::string core_file = cores + d + "nestopia_libretro.so";
  AddApp("1.ini", "RetroArch (Nestopia)", folder.root.Join("bin"), true, "retroarch",
         {"--verbose", "-L", core_file, "%1:s"});
  Core& core = folder.Start();
  EXPECT_FALSE(core.LaunchApp("RetroArch (Nestopia)", rom));
  EXPECT_THAT(folder.messages.Texts(),
              ElementsAre("No se encuentra el núcleo que carga la aplicación \"RetroArch "
                          "(Nestopia)\": \"nestopia_libretro.so\" no está en la carpeta \"" +
                          cores + "\"."));
  EXPECT_THAT(started(), IsEmpty());

  // The same Core now succeeds without another Start(), so the core file is looked up at each
  // launch and not remembered from the start.
  WriteFile(core_file, "core");
  EXPECT_TRUE(core.LaunchApp("RetroArch (Nestopia)", rom));
  ASSERT_EQ(started().size(), 1u);
  EXPECT_THAT(started()[0].arguments, ElementsAre("--verbose", "-L", core_file, rom));
}

// Records of the same name merge into a single start: their arguments are joined in catalog order,
// here "-a", the file, "-b", while program and working folder come from the last one. Names are
// compared with case, so "twin" adds no "-case".
TEST_F(LaunchAppTest, EveryRecordOfTheNameTakesPartInCatalogOrder) {
  AddApp("1.ini", "Twin", "First", false, "first", {"-a", "%1:s"});
  AddApp("2.ini", "twin", "Other", false, "other", {"-case"});
  AddApp("3.ini", "Twin", "Second", false, "second", {"-b"});
  WriteFile(folder.Data("applist/4.ini"), AppRecordText("Half", "Lost", false, "lost", {"-c"}));
  AddApp("5.ini", "Half", "Found", false, "found", {"-d"});
  Core& core = folder.Start();

  EXPECT_TRUE(core.LaunchApp("Twin", rom));
  ASSERT_EQ(started().size(), 1u);
  EXPECT_EQ(started()[0].executable, AppsFolder() + "Second" + d + "second");
  EXPECT_EQ(started()[0].folder, AppsFolder() + "Second");
  EXPECT_THAT(started()[0].arguments, ElementsAre("-a", rom, "-b"));

  // A failed check of an earlier record holds even though the later one is whole.
  EXPECT_FALSE(core.LaunchApp("Half", rom));
  // The list was not cleared, so the count of one is still the "Twin" start and "Half" added
  // nothing.
  EXPECT_EQ(started().size(), 1u);
  EXPECT_THAT(folder.messages.Texts(),
              ElementsAre(ProgramMissing("Half", "lost", AppsFolder() + "Lost")));
}

TEST_F(LaunchAppTest, DebugReportIsShownBeforeTheStart) {
  AddApp("1.ini", "Emu", "Emu", false, "emu", {"-rom", "%1:s"});
  folder.platform.short_paths = {{rom, "SF"}, {rom_folder, "SD"}};
  Core& core = folder.Start();
  core.SetDebug(true);
  const std::string executable = AppsFolder() + "Emu" + d + "emu";
  const std::string working = AppsFolder() + "Emu";

  EXPECT_TRUE(core.LaunchApp("Emu", rom));
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].kind, MessageKind::Information);
  // Filled arguments stand one to a line, then a blank line, then the five values under their
  // placeholders. A value that is empty keeps its label, as the launch without a file shows next.
  EXPECT_EQ(shown()[0].text, "Executable: " + executable + "\r\nParameters: -rom\r\n" + rom +
                                 "\r\n\r\n%0:s AppFolder: " + working + "\r\n%1:s FileName: " +
                                 rom + "\r\n%2:s FileFolder: " + rom_folder +
                                 "\r\n%3:s ShortFileName: SF\r\n%4:s ShortFileFolder: SD");

  shown().clear();
  EXPECT_TRUE(core.LaunchApp("Emu", ""));
  EXPECT_THAT(folder.messages.Texts(),
              ElementsAre("Executable: " + executable +
                          "\r\nParameters: -rom\r\n\r\n%0:s AppFolder: " + working +
                          "\r\n%1:s FileName: \r\n%2:s FileFolder: \r\n%3:s ShortFileName: "
                          "\r\n%4:s ShortFileFolder: "));
  EXPECT_EQ(started().size(), 2u);

  // Failed checks come first; the report still follows, and nothing starts.
  shown().clear();
  const std::string missing_rom = rom_folder + "missing.rom";
  EXPECT_FALSE(core.LaunchApp("Emu", missing_rom));
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_EQ(shown()[0].text, Missing(missing_rom));
  // After the failed file check the parameter list is blank: not even "-rom", which needs no file,
  // is listed.
  EXPECT_TRUE(shown()[1].text.starts_with("Executable: " + executable + "\r\nParameters: \r\n"));
  EXPECT_EQ(started().size(), 2u);
}

// Backslash, slash and colon all count as separators whatever the platform, and the last of them
// ends the folder and stays in it. In "/roms/a:b/game.rom" that is the slash after "b", in
// "/roms/a/b:game.rom" the colon.
TEST_F(LaunchAppTest, FileFolderEndsAtTheLastSeparatorOfAnyKind) {
  AddApp("1.ini", "Emu", "Emu", false, "emu");
  Core& core = folder.Start();
  core.SetDebug(true);
  struct Case {
    const char* file;
    const char* file_folder;
  };
  const Case cases[] = {
      {"C:\\Roms\\game.rom", "C:\\Roms\\"},
      {"C:\\Roms/sub\\game.rom", "C:\\Roms/sub\\"},
      {"/roms/a:b/game.rom", "/roms/a:b/"},
      {"/roms/a/b:game.rom", "/roms/a/b:"},
      {"D:game.rom", "D:"},
      {"game.rom", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    shown().clear();
    core.LaunchApp("Emu", c.file);
    // These files are never created, so each launch first reports the missing file and the debug
    // report comes second. The search text runs on into the next label, so a folder that is too
    // long would not match.
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_NE(shown()[1].text.find(std::string("\r\n%2:s FileFolder: ") + c.file_folder +
                                   "\r\n%3:s ShortFileName: "),
              std::string::npos)
        << shown()[1].text;
  }
}

// Values run from 0 to 4, so "%7:s" has nothing to take. One such entry ends the whole launch,
// although "-a" could be filled, and the message quotes the entry.
TEST_F(LaunchAppTest, UnfillableEntryAbandonsTheLaunch) {
  // The executable is missing too: its check and the report are never reached.
  WriteFile(folder.Data("applist/1.ini"),
            AppRecordText("Emu", "Lost", false, "lost", {"-a", "%7:s"}));
  Core& core = folder.Start();
  core.SetDebug(true);
  EXPECT_FALSE(core.LaunchApp("Emu", rom));
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].kind, MessageKind::Failure);
  EXPECT_NE(shown()[0].text.find("\"%7:s\""), std::string::npos) << shown()[0].text;
  EXPECT_THAT(started(), IsEmpty());
}

// All checks pass here, and the failure comes from the platform's start itself. Its text is
// appended to the program's full path, and the launch returns false.
TEST_F(LaunchAppTest, RefusedStartIsShownWithTheSystemsText) {
  AddApp("1.ini", "Emu", "Emu", false, "emu");
  folder.platform.start_error = "Exec format error";
  Core& core = folder.Start();
  EXPECT_FALSE(core.LaunchApp("Emu", rom));
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text,
            "No se puede iniciar \"" + AppsFolder() + "Emu" + d + "emu\": Exec format error");
  EXPECT_EQ(shown()[0].kind, MessageKind::Failure);
}

}  // namespace
}  // namespace valmora
