// The portable folder as people get it: laid out by `cmake --install`, or unpacked from the
// release archive that CPack makes, and the program in it at work on its own data folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_folder.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using testing::ChildOutcome;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ReadFile;
using testing::RunChild;
using testing::RunWithoutDisplay;
using testing::TempFolder;
using testing::WriteFile;

ChildOutcome RunTool(const std::string& program, const std::vector<std::string>& arguments,
                     const fs::path& folder) {
  return RunChild(program, arguments, folder, testing::Environment({}));
}

size_t FilesIn(const fs::path& folder) {
  size_t count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    count += entry.is_regular_file() ? 1 : 0;
  }
  return count;
}

// What every portable folder holds, and a record the installed program registers landing in
// that folder's own data folder.
void ExpectWorkingPortableFolder(const fs::path& top, const fs::path& elsewhere) {
  for (const char* file : {"valmora-launcher", "README.md", "valmora/sys/i18n/valmora.en.po",
                           "valmora/sys/i18n/valmora.es.po", "valmora/sys/i18n/valmora.pot",
                           "valmora/sys/i18n/qtbase_es.qm", "valmora/sys/skins/VLM/header.png",
                           "valmora/sys/icons/hicolor/scalable/apps/valmora.svg",
                           "valmora/sys/icons/hicolor/48x48/apps/valmora.png",
                           "valmora/sys/icons/hicolor/256x256/apps/valmora.png",
                           "valmora/sys/metainfo/org.valmora.Valmora.metainfo.xml"}) {
    EXPECT_TRUE(fs::is_regular_file(top / file)) << file;
  }
  for (const char* folder : {"valmora/applist", "valmora/app"}) {
    EXPECT_TRUE(fs::is_directory(top / folder)) << folder;
  }
  EXPECT_EQ(FilesIn(top / "valmora/syslist"), FilesIn(VALMORA_STARTER_CATALOG));

  // Qt and the other libraries that a desktop may lack come from the folder itself.
  const ChildOutcome libraries = RunTool("ldd", {(top / "valmora-launcher").string()}, top);
  EXPECT_EQ(libraries.status, 0) << libraries.err;
  EXPECT_THAT(libraries.out, Not(HasSubstr("not found")));
  for (const char* library :
       {"libQt6Widgets.so.6", "libQt6Core.so.6", "libzip.so.4", "libarchive.so.13"}) {
    EXPECT_THAT(libraries.out, HasSubstr(library + std::string(" => ") + (top / "lib").string()));
  }
  for (const char* file :
       {"qt.conf", "lib/plugins/platforms/libqxcb.so", "lib/licenses/libqt6core6.txt",
        "lib/licenses/qt6-translations-l10n.txt"}) {
    EXPECT_TRUE(fs::is_regular_file(top / file)) << file;
  }

  const ChildOutcome registered = RunWithoutDisplay(top / "valmora-launcher", elsewhere,
                                                    {"-RegisterSys", "Home Computer", ".hcx"});
  EXPECT_EQ(registered.status, 0) << registered.out << registered.err;
  EXPECT_EQ(ReadFile((top / "valmora/syslist/Home Computer.ini").string()),
            "[VLM]\r\nSysName=Home Computer\r\nSysExtensions=.hcx\r\n");
}

TEST(PortableFolder, InstallLaysItOutAndKeepsWhatTheUserChanged) {
  TempFolder prefix;
  TempFolder elsewhere;
  const fs::path top = prefix.path() / "Valmora";
  const std::vector<std::string> install = {"--install", VALMORA_BUILD_DIR, "--prefix",
                                            top.string()};
  const ChildOutcome installed = RunTool(VALMORA_CMAKE, install, elsewhere.path());
  ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
  ExpectWorkingPortableFolder(top, elsewhere.path());
  EXPECT_FALSE(fs::exists(fs::path(VALMORA_BUILD_DIR) / "qt.conf"))
      << "it would point the program in the build tree at plugins that only the portable "
         "folder has";

  // Installing over the folder again brings back what is missing and leaves the user's own.
  const fs::path starter = top / "valmora/syslist/Nintendo Entertainment System.ini";
  WriteFile(starter.string(), "[VLM]\r\nSysName=NES\r\nSysExtensions=.nes\r\n");
  fs::remove(top / "valmora/sys/skins/VLM/header.png");
  const ChildOutcome again = RunTool(VALMORA_CMAKE, install, elsewhere.path());
  ASSERT_EQ(again.status, 0) << again.out << again.err;
  EXPECT_EQ(ReadFile(starter.string()), "[VLM]\r\nSysName=NES\r\nSysExtensions=.nes\r\n");
  EXPECT_TRUE(fs::is_regular_file(top / "valmora/sys/skins/VLM/header.png"));
  EXPECT_TRUE(fs::is_regular_file(top / "valmora/syslist/Home Computer.ini"));
}

TEST(PortableFolder, ReleaseArchiveUnpacksIntoIt) {
  TempFolder packages;
  TempFolder unpacked;
  const ChildOutcome packed =
      RunTool(VALMORA_CPACK,
              {"-G", "TGZ", "--config", std::string(VALMORA_BUILD_DIR) + "/CPackConfig.cmake", "-B",
               packages.path().string()},
              packages.path());
  ASSERT_EQ(packed.status, 0) << packed.out << packed.err;
  const fs::path archive = packages.path() / (std::string(VALMORA_PACKAGE_NAME) + ".tar.gz");
  ASSERT_TRUE(fs::is_regular_file(archive)) << packed.out;

  const ChildOutcome untar = RunTool("tar", {"-xzf", archive.string()}, unpacked.path());
  ASSERT_EQ(untar.status, 0) << untar.err;
  ExpectWorkingPortableFolder(unpacked.path() / VALMORA_PACKAGE_NAME, packages.path());
}

}  // namespace
}  // namespace valmora
