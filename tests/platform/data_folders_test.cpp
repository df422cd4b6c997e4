#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/posix/posix_services.h"
#include "support/access_rights.h"
#include "support/temp_folder.h"

namespace valmora {
namespace {

using testing::TempFolder;

TEST(PosixUserDataFolder, FollowsXdgDataHomeAndHome) {
  struct Case {
    const char* name;
    const char* data_home;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME set", "/data/alba", "/home/alba", "/data/alba/valmora"},
      {"XDG_DATA_HOME unset", "", "/home/alba", "/home/alba/.local/share/valmora"},
      {"XDG_DATA_HOME relative: ignored", "data", "/home/alba", "/home/alba/.local/share/valmora"},
      {"XDG_DATA_HOME set without HOME", "/data/alba", "", "/data/alba/valmora"},
      {"neither", "", "", ""},
      {"HOME relative", "", "alba", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PosixUserDataFolder(c.data_home, c.home), c.expected);
  }
}

TEST(PosixFolderWritable, AFolderOrWhereItWouldBeMade) {
  const TempFolder folder;
  std::filesystem::create_directories(folder.path() / "install" / "valmora");
  EXPECT_TRUE(PosixFolderWritable(folder.Join("install/valmora")));
  EXPECT_TRUE(PosixFolderWritable(folder.Join("install/missing")));
  if (!testing::PermissionBitsHold()) {
    GTEST_SKIP() << "permissions do not keep this user out";
  }
  std::filesystem::permissions(folder.path() / "install", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  std::filesystem::permissions(folder.path() / "install" / "valmora",
                               std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_FALSE(PosixFolderWritable(folder.Join("install/valmora")));
  EXPECT_FALSE(PosixFolderWritable(folder.Join("install/missing")));
  std::filesystem::permissions(folder.path() / "install", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

}  // namespace
}  // namespace valmora
