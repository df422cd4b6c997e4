// The program with windows at the command line on Linux: a start that is not an action needs a
// display, and registration with the desktop lets a double-click install a package.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "program/command_line_fixture.h"
#include "support/temp_folder.h"
#include "support/test_package.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using testing::ChildOutcome;
using testing::CommandLine;
using ::testing::HasSubstr;
using testing::ReadFile;
using testing::RunChild;
using testing::WriteFile;
using testing::WritePackage;

TEST_F(CommandLine, AnythingElseIsANormalStartWhichNeedsADisplay) {
  const std::string package = elsewhere.Join("Emu.VALMORA");
  WritePackage(package, {{"applist/Emu.ini", "[VLM]\r\nAppName=Emu\r\n"}});
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"/roms/game.rom"}, {package}, {"-registerapp"}}) {
    SCOPED_TRACE(arguments[0]);
    const ChildOutcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err, HasSubstr("no hay pantalla"));
  }
  EXPECT_TRUE(fs::is_empty(Data("applist")));
}

// Two apps and neither of them the system's: the choice is the window's to show, which needs a
// display.
TEST_F(CommandLine, PlayWithoutACertainChoiceIsANormalStart) {
  AddGameWithTwoApps();
  const ChildOutcome outcome = Run({"-Play", "game.nes"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err, HasSubstr("no hay pantalla"));
  EXPECT_FALSE(fs::exists(Received("Emu A")));
  EXPECT_FALSE(fs::exists(Received("Emu B")));
}

// Registration with the desktop for the user who runs it, in temporary XDG folders. Root would
// register for every user, in the system's own folders, so root runs it as "nobody".
class DesktopRegistration : public CommandLine {
 protected:
  void SetUp() override {
    CommandLine::SetUp();
    if (::geteuid() == 0) {
      for (const fs::path& path : {folder.path(), elsewhere.path()}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path)) {
          ASSERT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0);
        }
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
      }
    }
  }

  std::vector<std::string> Session() const {
    const char* path = std::getenv("PATH");
    const fs::path home = elsewhere.path();
    return {"PATH=" + std::string(path != nullptr ? path : "/usr/bin:/bin"),
            "HOME=" + home.string(),
            "XDG_DATA_HOME=" + (home / "data").string(),
            "XDG_CONFIG_HOME=" + (home / "config").string(),
            "XDG_DATA_DIRS=/usr/share",
            "XDG_CONFIG_DIRS=" + (home / "no-config").string(),
            "GIO_USE_VFS=local",
            "LANG=C.UTF-8"};
  }

  // Runs a program of the session as the user it belongs to.
  ChildOutcome AsUser(const std::string& tool, const std::vector<std::string>& arguments) {
    if (::geteuid() != 0) {
      return RunChild(tool, arguments, elsewhere.path(), Session());
    }
    std::vector<std::string> as_nobody = {"--reuid=65534", "--regid=65534", "--clear-groups", tool};
    as_nobody.insert(as_nobody.end(), arguments.begin(), arguments.end());
    return RunChild("setpriv", as_nobody, elsewhere.path(), Session());
  }

  static constexpr uid_t kNobody = 65534;
};

TEST_F(DesktopRegistration, DoubleClickingAPackageThenInstallsIt) {
  WriteFile(Data("syslist/NES.ini"), "[VLM]\r\nSysName=NES\r\nSysExtensions=.nes\r\n");
  const ChildOutcome registered = AsUser(program.string(), {"-RegisterFileAssociation"});
  EXPECT_EQ(registered.status, 0) << registered.err;
  EXPECT_EQ(registered.out + registered.err, "");
  EXPECT_EQ(AsUser("xdg-mime", {"query", "default", "application/x-valmora-package"}).out,
            "valmora-package.desktop\n");
  EXPECT_EQ(AsUser("xdg-mime", {"query", "default", "application/x-nes-rom"}).out,
            "valmora.desktop\n");
  EXPECT_THAT(ReadFile(elsewhere.Join("data/applications/valmora-package.desktop")),
              HasSubstr("\nExec=" + program.string() + " -InstallApp %f\n"));

  const std::string package = elsewhere.Join("Emu Pack.valmora");
  WritePackage(package, {{"applist/Emu.ini", "[VLM]\r\nAppName=Emu\r\n"}});
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(package.c_str(), kNobody, kNobody), 0);
  }
  const ChildOutcome opened = AsUser("gio", {"open", package});
  EXPECT_EQ(opened.status, 0) << opened.err;
  // The desktop starts the program and does not wait for it.
  const std::string installed = Data("applist/Emu.ini");
  const std::string record = "[VLM]\r\nAppName=Emu\r\n";
  for (int wait = 0; wait < 1000 && ReadFile(installed) != record; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(ReadFile(installed), record);
}

}  // namespace
}  // namespace valmora
