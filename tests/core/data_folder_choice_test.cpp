#include "core/data_folder_choice.h"

#include <gtest/gtest.h>

#include "core/file_access.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

namespace valmora {
namespace {

using testing::FakePlatform;
using testing::TempFolder;
using testing::WriteFile;

TEST(ChooseDataFolder, PortableWhereItCanWriteOrIsAskedToAndTheUsersOwnOtherwise) {
  const char d = kPathDelimiter;
  struct Case {
    const char* name;
    bool writable;
    bool marker;
    bool user_folder;
    bool per_user;
  };
  const Case cases[] = {
      {"writable: portable", true, false, true, false},
      {"writable with the marker", true, true, true, false},
      {"read-only with the marker: portable even so", false, true, true, false},
      {"read-only: the user's own", false, false, true, true},
      {"read-only, and the system names no folder of the user's", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder program;
    const TempFolder home;
    const std::string shipped = program.Text() + "valmora";
    if (c.marker) {
      WriteFile(program.Join("valmora/portable"), "");
    }
    FakePlatform platform;
    if (!c.writable) {
      platform.read_only_folders = {shipped};
    }
    if (c.user_folder) {
      platform.user_data_folder = home.Text() + "share" + d + "valmora";
    }
    const DataFolderChoice choice = ChooseDataFolder(platform, program.Text());
    if (c.per_user) {
      EXPECT_EQ(choice.root_folder, home.Text() + "share" + d);
      EXPECT_EQ(choice.name, "valmora");
      EXPECT_EQ(choice.shipped_folder, shipped);
    } else {
      EXPECT_EQ(choice.root_folder, program.Text());
      EXPECT_EQ(choice.name, "valmora");
      EXPECT_EQ(choice.shipped_folder, "");
    }
  }
}

}  // namespace
}  // namespace valmora
