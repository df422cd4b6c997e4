// INI files are replaced in one step on Windows too: a new file beside the old one, moved over
// it, with the old one whole whenever that cannot be done.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ini_file.h"
#include "platform/win32/win32_services.h"
#include "support/temp_folder.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

constexpr char kOld[] = "[VLM]\r\nColor=clRed\r\nDebug=1\r\n";
constexpr char kNew[] = "[VLM]\r\nColor=clBlue\r\nDebug=1\r\n";

class IniReplace : public ::testing::Test {
 protected:
  IniReplace() { WriteFile(file, kOld); }

  // Writes a new colour into the file as the program does; the reason when that failed.
  bool SaveBlue(std::string& reason) {
    IniFile ini = IniFile::Open(file);
    ini.WriteString("VLM", "Color", "clBlue");
    return ini.Save(reason);
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
      names.push_back(Utf8FromWide(entry.path().filename().wstring()));
    }
    return names;
  }

  DWORD Attributes() const { return GetFileAttributesW(WideFromUtf8(file).c_str()); }

  TempFolder folder;
  const std::string file = folder.Join("valmora.ini");
};

TEST_F(IniReplace, TheNewFileTakesTheOldOnesPlace) {
  std::string reason;
  ASSERT_TRUE(SaveBlue(reason)) << reason;
  EXPECT_EQ(ReadFile(file), kNew);
  EXPECT_THAT(Names(), ElementsAre("valmora.ini")) << "no temporary file is left";
}

// Another program holds the file open without letting it be replaced: the save fails with the
// system's reason, and the old file stays as it was, with nothing left beside it.
TEST_F(IniReplace, AFileHeldByAnotherProgramStaysWhole) {
  const HANDLE holder = CreateFileW(WideFromUtf8(file).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  std::string reason;
  EXPECT_FALSE(SaveBlue(reason));
  CloseHandle(holder);
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(ReadFile(file), kOld);
  EXPECT_THAT(Names(), ElementsAre("valmora.ini"));
}

TEST_F(IniReplace, TheFileKeepsItsHiddenMark) {
  ASSERT_TRUE(SetFileAttributesW(WideFromUtf8(file).c_str(), FILE_ATTRIBUTE_HIDDEN));
  std::string reason;
  ASSERT_TRUE(SaveBlue(reason)) << reason;
  EXPECT_EQ(ReadFile(file), kNew);
  EXPECT_NE(Attributes() & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_THAT(Names(), ElementsAre("valmora.ini"));
}

TEST_F(IniReplace, AReadOnlyFileIsLeftAsItIs) {
  ASSERT_TRUE(SetFileAttributesW(WideFromUtf8(file).c_str(), FILE_ATTRIBUTE_READONLY));
  std::string reason;
  EXPECT_FALSE(SaveBlue(reason));
  EXPECT_EQ(reason, SystemErrorText(ERROR_ACCESS_DENIED));
  EXPECT_EQ(ReadFile(file), kOld);
  EXPECT_THAT(Names(), ElementsAre("valmora.ini"));
  SetFileAttributesW(WideFromUtf8(file).c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
}  // namespace valmora
