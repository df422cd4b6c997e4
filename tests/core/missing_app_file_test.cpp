// What keeps an app from starting, as the apps list and a launch tell it: its program or the
// core its parameters load, looked for in real folders.

#include "core/missing_app_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/catalog_records.h"
#include "core/file_access.h"
#include "core/messages.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

namespace valmora {
namespace {

using testing::FakePlatform;
using testing::TempFolder;
using testing::WriteFile;

constexpr char d = kPathDelimiter;

TEST(CoreFileOf, IsTheFullPathAfterTheCoreSwitch) {
  struct Case {
    const char* name;
    std::vector<std::string> parameters;
    std::string expected;
  };
  // A full path on the system the test runs on.
  const std::string core = std::filesystem::absolute("a_libretro.so").string();
  const Case cases[] = {
      {"after -L", {"--verbose", "-L", core, "%1:s"}, core},
      {"after --libretro", {"--libretro", core}, core},
      {"joined with =", {"--libretro=" + core, "%1:s"}, core},
      {"no switch", {"-rom", core}, ""},
      {"the switch last", {"%1:s", "-L"}, ""},
      {"a name for the program to look up", {"-L", "nestopia"}, ""},
      {"a path that changes with the file", {"-L", "%2:s/core.so"}, ""},
      {"a longer switch is another", {"--libretro-dir=/cores"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CoreFileOf(c.parameters), c.expected);
  }
}

class MissingAppFileTest : public ::testing::Test {
 protected:
  AppRecord App(const std::string& AppFolder, const std::string& AppExecutable,
                std::vector<std::string> AppParameters = {"%1:s"}) {
    return {"Emu", AppFolder, true, AppExecutable, "", std::move(AppParameters), {}};
  }

  std::optional<std::string> Explained(const AppRecord& app) {
    AppFileCheck check(platform, apps_folder);
    const std::optional<MissingAppFile> missing = check.FindMissingFile(app);
    if (!missing) {
      return std::nullopt;
    }
    return MissingAppFileText(messages, app.AppName, *missing);
  }

  TempFolder root;
  FakePlatform platform;
  const MessageTable messages;
  const std::string apps_folder = root.Join("app") + d;
  const std::string games = root.Join("games");
  const std::string cores = root.Join("cores");
};

TEST_F(MissingAppFileTest, NamesTheAppTheFileAndTheFolderItWasLookedFor) {
  WriteFile(games + d + "retroarch", "program");
  WriteFile(cores + d + "here_libretro.so", "core");
  const std::string gone_core = cores + d + "gone_libretro.so";
  struct Case {
    const char* name;
    AppRecord app;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"program and core in place",
       App(games, "retroarch", {"-L", cores + d + "here_libretro.so", "%1:s"}), std::nullopt},
      // Found emulators are recorded with their folder's final delimiter.
      {"program gone from a folder ending in the delimiter", App(games + d, "nestopia"),
       "No se encuentra el programa de la aplicación \"Emu\": \"nestopia\" no está en la "
       "carpeta \"" +
           games + "\"."},
      {"program given by its full path", App("", games + d + "mednafen"),
       "No se encuentra el programa de la aplicación \"Emu\": \"mednafen\" no está en la "
       "carpeta \"" +
           games + "\"."},
      {"bare name the search path does not know", App("", "stella"),
       "No se encuentra el programa de la aplicación \"Emu\": \"stella\" no está en la carpeta "
       "de aplicaciones ni en la ruta de búsqueda del sistema (PATH)."},
      {"core gone", App(games, "retroarch", {"-L", gone_core, "%1:s"}),
       "No se encuentra el núcleo que carga la aplicación \"Emu\": \"gone_libretro.so\" no está "
       "en la carpeta \"" +
           cores + "\"."},
      {"a folder where the program should be", App(root.Text(), "games"),
       "La aplicación \"Emu\" no puede iniciarse: \"" + games +
           "\" es una carpeta, no un programa."},
      {"a folder given as the program's full path", App("", games),
       "La aplicación \"Emu\" no puede iniciarse: \"" + games +
           "\" es una carpeta, no un programa."},
      {"a folder is not a core", App(games, "retroarch", {"-L", cores, "%1:s"}),
       "No se encuentra el núcleo que carga la aplicación \"Emu\": \"cores\" no está en la "
       "carpeta \"" +
           Utf8FromPath(root.path()) + "\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Explained(c.app), c.expected);
  }
}

// The apps of RetroArch's cores share its program, which one look answers for them all.
TEST_F(MissingAppFileTest, AListLooksAtASharedProgramOnce) {
  const std::string program = games + d + "retroarch";
  WriteFile(program, "program");
  WriteFile(cores + d + "a_libretro.so", "core");
  WriteFile(cores + d + "b_libretro.so", "core");
  AppFileCheck check(platform, apps_folder);
  EXPECT_FALSE(check.FindMissingFile(App(games, "retroarch", {"-L", cores + d + "a_libretro.so"})));
  std::filesystem::remove(PathFromUtf8(program));
  EXPECT_FALSE(check.FindMissingFile(App(games, "retroarch", {"-L", cores + d + "b_libretro.so"})));
  // A new check looks again.
  EXPECT_TRUE(AppFileCheck(platform, apps_folder).FindMissingFile(App(games, "retroarch")));
}

}  // namespace
}  // namespace valmora
