// A system-wide install as its users meet it: the data folder beside the program cannot be
// written, and each user's own folder is made from it and follows it.

#include "core/shipped_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "core/core.h"
#include "core/file_access.h"
#include "support/access_rights.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using testing::FakePlatform;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Every entry below `folder` with its size, permissions and last write time.
std::map<std::string, std::string> Listing(const fs::path& folder) {
  std::map<std::string, std::string> listing;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    listing[entry.path().string()] =
        (entry.is_regular_file() ? std::to_string(entry.file_size()) : "folder") + " " +
        std::to_string(static_cast<int>(entry.status().permissions())) + " " +
        std::to_string(entry.last_write_time().time_since_epoch().count());
  }
  return listing;
}

void SetWritable(const fs::path& folder, bool writable) {
  const auto options = writable ? fs::perm_options::add : fs::perm_options::remove;
  fs::permissions(folder, fs::perms::owner_write, options);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    fs::permissions(entry.path(), fs::perms::owner_write, options);
  }
}

class ShippedFiles : public ::testing::Test {
 protected:
  ShippedFiles() {
    WriteFile(Shipped("syslist/NES.ini"), "[VLM]\r\nSysName=NES\r\nSysExtensions=.nes\r\n");
    WriteFile(Shipped("syslist/SNES.ini"), "[VLM]\r\nSysName=SNES\r\nSysExtensions=.sfc\r\n");
    WriteFile(Shipped("sys/emulators/nestopia.ini"), "[Emulator]\r\nName=Nestopia\r\n");
    WriteFile(Shipped("sys/i18n/valmora.en.po"), "msgid \"\"\nmsgstr \"\"\n");
    WriteFile(Shipped("sys/skins/VLM/header.png"), "picture");
    WriteFile(Shipped("sys/icons/valmora.svg"), "<svg/>");
    fs::create_directories(PathFromUtf8(Shipped("applist")));
    fs::create_directories(PathFromUtf8(Shipped("app")));
    platform.program_file_path = install.Join("valmora-launcher");
    platform.read_only_folders = {install.Join("valmora")};
    platform.user_data_folder = home.Join(".local/share/valmora");
  }

  std::string Shipped(const std::string& relative) const {
    return install.Join("valmora/" + relative);
  }
  std::string Users(const std::string& relative) const {
    return home.Join(".local/share/valmora/" + relative);
  }
  void Follow() const {
    FollowShippedFiles(install.path() / "valmora", home.path() / ".local/share/valmora");
  }
  // A new version's file, written later than the one it replaces.
  void Ship(const std::string& relative, const std::string& bytes) const {
    const fs::path file = PathFromUtf8(Shipped(relative));
    const fs::file_time_type before =
        fs::exists(file) ? fs::last_write_time(file) : fs::file_time_type::clock::now();
    WriteFile(Shipped(relative), bytes);
    fs::last_write_time(file, before + std::chrono::hours(1));
  }

  TempFolder install;
  TempFolder home;
  FakePlatform platform;
};

TEST_F(ShippedFiles, TheFirstStartMakesTheUsersFolderAndWritesNothingIntoTheInstall) {
  // What the user already has is never replaced.
  WriteFile(Users("syslist/SNES.ini"), "[VLM]\r\nSysName=Super NES\r\nSysExtensions=.smc\r\n");
  const bool read_only = testing::PermissionBitsHold();
  if (read_only) {
    SetWritable(install.path(), false);
  }
  const auto before = Listing(install.path());

  const std::unique_ptr<Core> core = InitializeCore(platform);

  EXPECT_EQ(Listing(install.path()), before);
  if (read_only) {
    SetWritable(install.path(), true);
  }
  EXPECT_EQ(core->GetDataFolderPath(), Users(""));
  std::vector<std::string> systems;
  core->ListSystems(systems);
  EXPECT_THAT(systems, ::testing::ElementsAre("NES", "Super NES"));
  for (const char* copied : {"syslist/NES.ini", "sys/emulators/nestopia.ini",
                             "sys/i18n/valmora.en.po", "sys/skins/VLM/header.png"}) {
    EXPECT_EQ(ReadFile(Users(copied)), ReadFile(Shipped(copied))) << copied;
  }
  EXPECT_TRUE(IsExistingFolder(Users("applist")));
  EXPECT_TRUE(IsExistingFolder(Users("app")));
  // The program's icons are read from the install.
  EXPECT_FALSE(fs::exists(PathFromUtf8(Users("sys/icons"))));
  EXPECT_EQ(core->DataFolderWriteFailure(), "");
}

TEST_F(ShippedFiles, ANewVersionReachesCopiesTheUserLeftAsTheyWere) {
  Follow();
  WriteFile(Users("sys/emulators/nestopia.ini"), "[Emulator]\r\nName=My Nestopia\r\n");
  fs::remove(PathFromUtf8(Users("syslist/SNES.ini")));
  WriteFile(Users("syslist/Mine.ini"), "[VLM]\r\nSysName=Mine\r\n");
  Ship("sys/i18n/valmora.en.po", "msgid \"\"\nmsgstr \"\"\n\nmsgid \"Nuevo\"\nmsgstr \"New\"\n");
  Ship("sys/emulators/nestopia.ini", "[Emulator]\r\nName=Nestopia UE\r\n");
  Ship("syslist/SNES.ini", "[VLM]\r\nSysName=SNES\r\nSysExtensions=.sfc;.smc\r\n");
  Ship("syslist/Mine.ini", "[VLM]\r\nSysName=Shipped Mine\r\n");
  Ship("sys/emulators/mesen.ini", "[Emulator]\r\nName=Mesen\r\n");

  Follow();

  EXPECT_EQ(ReadFile(Users("sys/i18n/valmora.en.po")), ReadFile(Shipped("sys/i18n/valmora.en.po")))
      << "an unchanged copy follows";
  EXPECT_EQ(ReadFile(Users("sys/emulators/mesen.ini")), "[Emulator]\r\nName=Mesen\r\n")
      << "a new file arrives";
  EXPECT_EQ(ReadFile(Users("sys/emulators/nestopia.ini")), "[Emulator]\r\nName=My Nestopia\r\n")
      << "a changed copy stays";
  EXPECT_EQ(ReadFile(Users("syslist/Mine.ini")), "[VLM]\r\nSysName=Mine\r\n")
      << "the user's own file stays";
  EXPECT_FALSE(fs::exists(PathFromUtf8(Users("syslist/SNES.ini")))) << "a deleted copy stays so";
  EXPECT_EQ(ReadFile(Users("syslist/NES.ini")), ReadFile(Shipped("syslist/NES.ini")));

  // Once copied, the new version is the copy the user has not changed.
  Ship("sys/i18n/valmora.en.po", "msgid \"\"\nmsgstr \"\"\n# third\n");
  Follow();
  EXPECT_EQ(ReadFile(Users("sys/i18n/valmora.en.po")), "msgid \"\"\nmsgstr \"\"\n# third\n");
}

}  // namespace
}  // namespace valmora
