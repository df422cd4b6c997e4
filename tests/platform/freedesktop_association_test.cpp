// Registers for real into temporary XDG folders and asks the desktop's own tools what they
// make of it: GIO for the type of a file and for opening it, xdg-mime for the default handler.

#include "platform/posix/freedesktop_association.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/file_access.h"
#include "platform/posix/freedesktop_files.h"
#include "support/child_process.h"
#include "support/data_folder.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using testing::DataFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ReadFile;
using testing::RunChild;
using ::testing::StartsWith;
using testing::TempFolder;
using testing::WriteFile;

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

class FreedesktopRegistration : public ::testing::Test {
 protected:
  static constexpr const char* kSvgIcon = "hicolor/scalable/apps/valmora.svg";
  static constexpr const char* kPngIcon = "hicolor/48x48/apps/valmora.png";

  FreedesktopRegistration() {
    folders.user_data = desktop.path() / "data";
    folders.user_config = desktop.path() / "config";
    folders.data_dirs = {machine_data, "/usr/share"};
    // The program's name asks for the quoting of the desktop entry rules; the program records
    // how the desktop started it. Two characters are left out: a double quote, which the
    // command line cannot carry, and "%", since GIO looks for the program before it turns
    // "%%" back into "%" and so ignores such an entry.
    program = folder.root.Join("valmora $HOME 'x' \\z launcher");
    WriteFile(program,
              "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.opened\"\n");
    fs::permissions(program, fs::perms::owner_all);
    folder.platform.program_file_path = program;
    folder.platform.real_file_association = [this] {
      return CreateFreedesktopAssociation(folders);
    };
    folders.icons = fs::path(folder.Data("sys/icons"));
    WriteFile((folders.icons / kSvgIcon).string(), "<svg/>");
    WriteFile((folders.icons / kPngIcon).string(), std::string("\x89PNG\r\n\x1a\n\0", 9));
    WriteFile(folder.Data("syslist/a.ini"),
              "[VLM]\r\nSysName=Home Computer\r\nSysExtensions=.hcx\r\n");
    WriteFile(folder.Data("syslist/b.ini"), "[VLM]\r\nSysName=NES\r\nSysExtensions=.nes,.rom\r\n");
  }

  // Registers as the command line does; the result is what it could not do.
  std::string Register() {
    std::string failure = "unset";
    core().RegisterFileAssociation(&failure);
    return failure;
  }

  Core& core() { return m_started ? folder.core() : (m_started = true, folder.Start()); }

  // The environment of a session whose folders are the temporary ones.
  std::vector<std::string> Session() const {
    const char* path = std::getenv("PATH");
    return {"PATH=" + std::string(path != nullptr ? path : "/usr/bin:/bin"),
            "HOME=" + (desktop.path() / "home").string(),
            "XDG_DATA_HOME=" + folders.user_data.string(),
            "XDG_CONFIG_HOME=" + folders.user_config.string(),
            "XDG_DATA_DIRS=" + machine_data.string() + ":/usr/share",
            "XDG_CONFIG_DIRS=" + machine_config.string(),
            "GIO_USE_VFS=local",
            "LANG=C.UTF-8"};
  }

  testing::ChildOutcome Tool(const std::string& tool, const std::vector<std::string>& arguments) {
    return RunChild(tool, arguments, desktop.path(), Session());
  }

  // A file with a few bytes that no content rule recognises, so its name decides its type.
  std::string File(const std::string& name) {
    const std::string path = Utf8FromPath(desktop.path() / "files" / name);
    WriteFile(path, std::string("\x01\x02\x03\x04 data", 9));
    return path;
  }

  std::string ContentType(const std::string& name) {
    const std::string out = Tool("gio", {"info", "-a", "standard::content-type", File(name)}).out;
    const std::string key = "standard::content-type: ";
    const size_t at = out.find(key);
    return at == std::string::npos ? out : Trimmed(out.substr(at + key.size()));
  }

  std::string DefaultFor(const std::string& type) {
    return Trimmed(Tool("xdg-mime", {"query", "default", type}).out);
  }

  // Opens the file as a file manager does and returns the arguments the program was given.
  std::string OpenAsFileManager(const std::string& path) {
    const testing::ChildOutcome opened = Tool("gio", {"open", path});
    EXPECT_EQ(opened.status, 0) << opened.err;
    return Arguments();
  }

  // Runs the Exec value of a desktop entry's action with the file, as GIO runs an entry's own
  // Exec value, and returns the arguments the program was given.
  std::string RunAction(const std::string& exec, const std::string& path) {
    const fs::path entry = desktop.path() / "launch" / "action.desktop";
    WriteFile(entry.string(),
              "[Desktop Entry]\nType=Application\nName=Action\nExec=" + exec + "\n");
    const testing::ChildOutcome launched = Tool("gio", {"launch", entry.string(), path});
    EXPECT_EQ(launched.status, 0) << launched.err;
    return Arguments();
  }

  // The arguments the program recorded when it was last started, which it forgets.
  std::string Arguments() {
    const std::string record = program + ".opened";
    for (int wait = 0; wait < 1000 && !fs::exists(record); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string arguments = ReadFile(record);
    fs::remove(record);
    return arguments;
  }

  // The files a registration writes (not the caches the tools build), with their contents.
  std::map<std::string, std::string> Written() const {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(desktop.path())) {
      const fs::path& path = entry.path();
      if (path.extension() == ".desktop" || path.parent_path().filename() == "packages" ||
          path.parent_path().filename() == "apps" || path.filename() == "mimeapps.list") {
        files[path.string()] = ReadFile(path.string());
      }
    }
    return files;
  }

  std::vector<MimeTypeDeclaration> Package(const fs::path& data) const {
    return ParseMimePackage(ReadFile((data / "mime/packages/valmora.xml").string()));
  }

  TempFolder desktop;
  const fs::path machine_data = desktop.path() / "machine" / "share";
  const fs::path machine_config = desktop.path() / "machine" / "xdg";
  FreedesktopFolders folders;
  DataFolder folder;
  std::string program;

 private:
  bool m_started = false;
};

TEST_F(FreedesktopRegistration, ForTheUserEachFileGetsItsTypeAndValmoraAsItsHandler) {
  EXPECT_EQ(Register(), "");
  struct Case {
    const char* file;
    const char* type;
    const char* handler;
  };
  const Case cases[] = {
      {"Emu Pack.valmora", "application/x-valmora-package", "valmora-package.desktop"},
      {"game.rom", "application/x-valmora-rom-file", "valmora.desktop"},
      {"GAME.ROM", "application/x-valmora-rom-file", "valmora.desktop"},
      {"tape.hcx", "application/x-valmora-hcx-file", "valmora.desktop"},
      {"dump.bin", "application/x-valmora-bin-file", "valmora.desktop"},
      // Types that the system already has are used, not redefined.
      {"game.nes", "application/x-nes-rom", "valmora.desktop"},
      {"disc.iso", "application/x-cd-image", "valmora.desktop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(ContentType(c.file), c.type);
    EXPECT_EQ(DefaultFor(c.type), c.handler);
  }

  // The description keeps the name as written. ".nes" went to the installed type, and ".rom"
  // has one type, described by whatever registered it last.
  std::vector<std::pair<std::string, std::string>> types;
  for (const MimeTypeDeclaration& type : Package(folders.user_data)) {
    types.emplace_back(type.type + " " + type.comment, type.globs.empty() ? "" : type.globs[0]);
    EXPECT_LE(type.globs.size(), 1u);
  }
  EXPECT_THAT(
      types,
      ElementsAre(std::pair{"application/x-valmora-package Valmora", "*.valmora"},
                  std::pair{"application/x-valmora-hcx-file Home Computer", "*.hcx"},
                  std::pair{"application/x-valmora-rom-file Memoria de Solo Lectura", "*.rom"},
                  std::pair{"application/x-valmora-bin-file Archivo Binario", "*.bin"}));

  // Both entries show the program's icons, which now stand in the user's icon theme.
  for (const char* entry : {"valmora.desktop", "valmora-package.desktop"}) {
    const fs::path file = folders.user_data / "applications" / entry;
    const testing::ChildOutcome valid = Tool("desktop-file-validate", {file.string()});
    EXPECT_EQ(valid.status, 0) << entry << "\n" << valid.out << valid.err;
    EXPECT_THAT(ReadFile(file.string()), HasSubstr("\nIcon=valmora\n")) << entry;
  }
  // Games offer to be played at once, in the user's language; packages do not.
  const std::string entry = ReadFile((folders.user_data / "applications/valmora.desktop").string());
  EXPECT_THAT(entry, HasSubstr("\nActions=Play;\n"));
  EXPECT_THAT(entry, HasSubstr("\n\n[Desktop Action Play]\nName=Jugar\nExec=" +
                               DesktopExec({program, "-Play", "%1"}) + "\n"));
  const std::string package_entry =
      ReadFile((folders.user_data / "applications/valmora-package.desktop").string());
  EXPECT_THAT(package_entry, Not(HasSubstr("Actions=")));
  EXPECT_THAT(package_entry, Not(HasSubstr("[Desktop Action")));
  for (const char* icon : {kSvgIcon, kPngIcon}) {
    EXPECT_EQ(ReadFile((folders.user_data / "icons" / icon).string()),
              ReadFile((folders.icons / icon).string()))
        << icon;
  }
  EXPECT_FALSE(fs::exists(machine_data)) << "only root registers for all users";
}

TEST_F(FreedesktopRegistration, DoubleClickInstallsPackagesAndOpensOtherFiles) {
  EXPECT_EQ(Register(), "");
  const std::string package = File("Emu Pack.valmora");
  EXPECT_EQ(OpenAsFileManager(package), "-InstallApp\n" + package + "\n");
  const std::string rom = File("game.rom");
  EXPECT_EQ(OpenAsFileManager(rom), rom + "\n");
}

TEST_F(FreedesktopRegistration, ThePlayActionPlaysTheFile) {
  EXPECT_EQ(Register(), "");
  const std::string entry = ReadFile((folders.user_data / "applications/valmora.desktop").string());
  const std::string group = "\n[Desktop Action Play]\n";
  const size_t at = entry.find(group);
  ASSERT_NE(at, std::string::npos) << entry;
  EXPECT_EQ(entry.find(group, at + 1), std::string::npos) << "one action for all the types";
  const size_t exec = entry.find("\nExec=", at);
  ASSERT_NE(exec, std::string::npos) << entry;
  const size_t value = exec + 6;
  const std::string action_exec = entry.substr(value, entry.find('\n', value) - value);
  const std::string rom = File("game.rom");
  EXPECT_EQ(RunAction(action_exec, rom), "-Play\n" + rom + "\n");

  // A file's menu offers the applications of its type: playing is one of them, as an entry of
  // its own that the menus of applications do not show.
  const fs::path play_entry = folders.user_data / "applications/valmora_play.desktop";
  const testing::ChildOutcome valid = Tool("desktop-file-validate", {play_entry.string()});
  EXPECT_EQ(valid.status, 0) << valid.out << valid.err;
  EXPECT_THAT(ReadFile(play_entry.string()), HasSubstr("\nName=Jugar\n"));
  EXPECT_THAT(ReadFile(play_entry.string()), HasSubstr("\nNoDisplay=true\n"));
  EXPECT_THAT(Tool("gio", {"mime", "application/x-valmora-rom-file"}).out,
              HasSubstr("valmora_play.desktop"));
  EXPECT_EQ(Tool("gio", {"launch", play_entry.string(), rom}).status, 0);
  EXPECT_EQ(Arguments(), "-Play\n" + rom + "\n");
}

TEST_F(FreedesktopRegistration, RegisteringAgainChangesNothing) {
  EXPECT_EQ(Register(), "");
  const std::map<std::string, std::string> first = Written();
  EXPECT_EQ(first.size(), 7u) << "three desktop entries, the package, two icons and mimeapps.list";
  EXPECT_EQ(Register(), "");
  EXPECT_EQ(Written(), first);
}

TEST_F(FreedesktopRegistration, ForAllUsersWritesTheMachineFoldersOnly) {
  folders.machine_data = machine_data;
  folders.machine_config = machine_config;
  EXPECT_EQ(Register(), "");
  EXPECT_FALSE(fs::exists(folders.user_data));
  EXPECT_FALSE(fs::exists(folders.user_config));
  EXPECT_TRUE(fs::exists(machine_config / "mimeapps.list"));
  for (const fs::path& file :
       {machine_data / "applications/valmora.desktop", machine_data / "icons" / kPngIcon}) {
    EXPECT_NE(fs::status(file).permissions() & fs::perms::others_read, fs::perms::none)
        << file << ": every user reads it";
  }

  EXPECT_EQ(ContentType("Emu Pack.valmora"), "application/x-valmora-package");
  EXPECT_EQ(DefaultFor("application/x-valmora-package"), "valmora-package.desktop");
  EXPECT_EQ(DefaultFor("application/x-valmora-rom-file"), "valmora.desktop");
}

TEST_F(FreedesktopRegistration, WhenTheMachineFoldersCannotBeWrittenTheUserGetsIt) {
  WriteFile((desktop.path() / "not a folder").string(), "");
  folders.machine_data = desktop.path() / "not a folder" / "share";
  folders.machine_config = desktop.path() / "not a folder" / "xdg";
  EXPECT_EQ(Register(), "");
  EXPECT_EQ(ContentType("Emu Pack.valmora"), "application/x-valmora-package");
  EXPECT_EQ(DefaultFor("application/x-valmora-package"), "valmora-package.desktop");
  EXPECT_TRUE(fs::exists(folders.user_data / "applications/valmora-package.desktop"));
}

TEST_F(FreedesktopRegistration, ExtensionThatGetsAnInstalledTypeIsThenAssociatedThroughIt) {
  EXPECT_EQ(Register(), "");
  ASSERT_EQ(ContentType("tape.hcx"), "application/x-valmora-hcx-file");

  // Another program arrives with a type of its own for the extension.
  WriteFile((machine_data / "mime/packages/other.xml").string(),
            "<?xml version=\"1.0\"?>\n"
            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <mime-type type=\"application/x-hcx-tape\"><comment>HCX tape</comment>"
            "<glob pattern=\"*.hcx\"/></mime-type>\n</mime-info>\n");
  ASSERT_EQ(Tool("update-mime-database", {(machine_data / "mime").string()}).status, 0);

  EXPECT_EQ(Register(), "");
  EXPECT_EQ(ContentType("tape.hcx"), "application/x-hcx-tape");
  EXPECT_EQ(DefaultFor("application/x-hcx-tape"), "valmora.desktop");
  for (const MimeTypeDeclaration& type : Package(folders.user_data)) {
    EXPECT_NE(type.type, "application/x-valmora-hcx-file") << "declared by the first run only";
  }
}

TEST_F(FreedesktopRegistration, ANewRegistrationReplacesWhatAnEarlierOneWrote) {
  // The user's own defaults, and one that an older version wrote under a translated name.
  const fs::path mimeapps = folders.user_config / "mimeapps.list";
  WriteFile(mimeapps.string(),
            "[Default Applications]\ntext/plain=editor.desktop;\n"
            "application/x-nes-rom=other.desktop;\n"
            "application/x-valmora-archivo-binario=valmora.desktop;\n");
  EXPECT_EQ(Register(), "");
  ASSERT_EQ(DefaultFor("application/x-nes-rom"), "valmora.desktop");

  // In English, after NES left the catalog.
  fs::remove(folder.Data("syslist/b.ini"));
  core().LoadSystems();
  std::string diagnostic;
  ASSERT_TRUE(core().Messages().TranslateFromFile(VALMORA_ENGLISH_CATALOGUE, diagnostic));
  EXPECT_EQ(Register(), "");

  EXPECT_EQ(ContentType("dump.bin"), "application/x-valmora-bin-file");
  EXPECT_EQ(DefaultFor("application/x-valmora-bin-file"), "valmora.desktop");
  std::vector<std::string> types;
  for (const MimeTypeDeclaration& type : Package(folders.user_data)) {
    types.push_back(type.type + " " + type.comment);
  }
  EXPECT_THAT(types, ElementsAre("application/x-valmora-package Valmora",
                                 "application/x-valmora-hcx-file Home Computer",
                                 "application/x-valmora-bin-file Binary File",
                                 "application/x-valmora-rom-file Read-Only Memory"));
  // What follows are the types this machine has for ".iso".
  const std::string defaults = ReadFile(mimeapps.string());
  EXPECT_THAT(defaults, StartsWith("[Default Applications]\ntext/plain=editor.desktop;\n"
                                   "application/x-nes-rom=other.desktop;\n"
                                   "application/x-valmora-package=valmora-package.desktop;\n"
                                   "application/x-valmora-hcx-file=valmora.desktop;\n"
                                   "application/x-valmora-rom-file=valmora.desktop;\n"
                                   "application/x-valmora-bin-file=valmora.desktop;\n"
                                   "application/x-cd-image=valmora.desktop;\n"));
  EXPECT_THAT(defaults, Not(HasSubstr("archivo")));
  const std::string entry = ReadFile((folders.user_data / "applications/valmora.desktop").string());
  EXPECT_THAT(entry, HasSubstr("\nMimeType=application/x-valmora-hcx-file;application/"
                               "x-valmora-bin-file;application/x-valmora-rom-file;application/"
                               "x-cd-image;"));
  EXPECT_THAT(entry, Not(HasSubstr("x-nes-rom")));
  EXPECT_THAT(entry, HasSubstr("\n[Desktop Action Play]\nName=Play\n"));
}

TEST_F(FreedesktopRegistration, WithoutIconsTheEntriesNameNone) {
  folders.icons = desktop.path() / "no icons here";
  EXPECT_EQ(Register(), "");
  for (const char* entry : {"valmora.desktop", "valmora-package.desktop"}) {
    const fs::path file = folders.user_data / "applications" / entry;
    EXPECT_THAT(ReadFile(file.string()), Not(HasSubstr("Icon="))) << entry;
    EXPECT_EQ(Tool("desktop-file-validate", {file.string()}).status, 0) << entry;
  }
  EXPECT_FALSE(fs::exists(folders.user_data / "icons"));
}

// The second verb as the component is given it: an action name that a desktop entry can carry,
// and a display name that falls back to that name.
TEST_F(FreedesktopRegistration, TheSecondVerbIsAnActionOfTheEntry) {
  const std::unique_ptr<FileAssociation> association = CreateFreedesktopAssociation(folders);
  FileAssociation& fa = *association;
  fa.RegisterForAllUsers = false;
  fa.AppName = fa.AppNameNoSpaces = "Valmora";
  fa.ExtData = ".hcx";
  fa.ExtName = fa.ExtNameNoSpaces = "Home Computer";
  fa.CmdNameNoSpaces = "Open";
  fa.CmdData = "\"" + program + "\" \"%1\"";
  fa.Cmd2NameNoSpaces = "Play it";
  fa.Cmd2Data = "\"" + program + "\" -Play \"%1\"";
  RegistrationFailure failure;
  EXPECT_FALSE(fa.Register(failure));
  EXPECT_EQ(failure.problem, RegistrationProblem::CannotNameFileType);
  EXPECT_EQ(failure.subject, "Play it");

  fa.Cmd2NameNoSpaces = "Play";
  fa.Cmd2Data = "";
  EXPECT_FALSE(fa.Register(failure));
  EXPECT_EQ(failure.problem, RegistrationProblem::EmptyCommand);

  fa.Cmd2Data = "\"" + program + "\" -Play \"%1\"";
  EXPECT_TRUE(fa.Register(failure)) << failure.subject;
  const fs::path file = folders.user_data / "applications/valmora.desktop";
  EXPECT_THAT(ReadFile(file.string()), HasSubstr("\n[Desktop Action Play]\nName=Play\nExec="));
  const testing::ChildOutcome valid = Tool("desktop-file-validate", {file.string()});
  EXPECT_EQ(valid.status, 0) << valid.out << valid.err;

  // Without a second verb the entry has no action.
  fa.Cmd2NameNoSpaces = "";
  const std::unique_ptr<FileAssociation> plain = CreateFreedesktopAssociation(folders);
  static_cast<FileAssociationProperties&>(*plain) = fa;
  EXPECT_TRUE(plain->Register(failure)) << failure.subject;
  EXPECT_THAT(ReadFile(file.string()), Not(HasSubstr("Action")));
}

TEST_F(FreedesktopRegistration, WhatCannotBeRegisteredIsExplained) {
  WriteFile(folder.Data("syslist/a.ini"),
            "[VLM]\r\nSysName=Home Computer\r\nSysExtensions=.hcx,hcx\r\n");
  EXPECT_EQ(Register(),
            "No se pueden registrar los archivos \"hcx\" (Home Computer).\n"
            "\"hcx\" no es una extensión de archivo");
  EXPECT_EQ(ContentType("tape.hcx"), "application/x-valmora-hcx-file");

  // Nothing at all can be written for the user.
  folders.user_config = desktop.path() / "not a folder";
  WriteFile(folders.user_config.string(), "");
  const std::string failure = Register();
  EXPECT_THAT(failure, StartsWith("No se pueden registrar los archivos \".valmora\" (Valmora).\n"));
  EXPECT_THAT(failure, HasSubstr("no se puede crear la carpeta \"" + folders.user_config.string() +
                                 "\": Not a directory"));
}

}  // namespace
}  // namespace valmora
