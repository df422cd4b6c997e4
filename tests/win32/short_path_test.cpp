// Short (8.3) names from the system, which templates hand to apps that cannot take blanks.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "core/file_access.h"
#include "platform/platform.h"
#include "platform/win32/win32_services.h"
#include "support/temp_folder.h"

namespace valmora {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// The volume and the file's number on it: equal for two paths of one file.
std::pair<DWORD, uint64_t> FileIdentity(const std::string& path) {
  const HANDLE handle = CreateFileW(WideFromUtf8(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known =
      handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &information);
  CloseHandle(handle);
  EXPECT_TRUE(known) << path;
  return {information.dwVolumeSerialNumber,
          (uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

class ShortPath : public ::testing::Test {
 protected:
  TempFolder place;
  std::unique_ptr<Platform> platform = CreateSystemPlatform();
};

// Wine makes up hashed short names rather than Windows' "~1" ones, so the test holds to what
// every short name promises: no blanks, and the same file.
TEST_F(ShortPath, ALongNameWithBlanksGetsAShortFormOfTheSameFile) {
  const std::string folder = place.Join("Long Folder Name With Blanks");
  const std::string file = folder + "\\A long file name with blanks.rom";
  WriteFile(file, "rom bytes");

  for (const std::string& path : {file, folder}) {
    SCOPED_TRACE(path);
    const std::string short_path = platform->ShortPathName(path);
    ASSERT_FALSE(short_path.empty());
    EXPECT_NE(short_path, path);
    EXPECT_EQ(short_path.find(' '), std::string::npos) << short_path;
    EXPECT_EQ(FileIdentity(short_path), FileIdentity(path));
  }
  EXPECT_EQ(ReadFile(platform->ShortPathName(file)), "rom bytes");
}

TEST_F(ShortPath, AMissingPathHasNone) {
  EXPECT_EQ(platform->ShortPathName(place.Join("no such file.rom")), "");
  EXPECT_EQ(platform->ShortPathName(place.Join("no such folder/game.rom")), "");
}

}  // namespace
}  // namespace valmora
