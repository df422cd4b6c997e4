#include "core/ini_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/access_rights.h"
#include "support/temp_folder.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFallback = "<fallback>";

struct LayoutCase {
  const char* name;
  std::string text;
  std::string expected;
};

TEST(IniFileText, IsLaidOutAnewWithCrLf) {
  const LayoutCase cases[] = {
      {"empty text", "", ""},
      {"LF line ends", "[S]\nA=1\nB=2\n", "[S]\r\nA=1\r\nB=2\r\n"},
      {"CR line ends", "[S]\rA=1\rB=2", "[S]\r\nA=1\r\nB=2\r\n"},
      {"no line end at the end", "[S]\r\nA=1", "[S]\r\nA=1\r\n"},
      {"blanks and control characters around lines", "  \t[S] \x01\r\n\t A = 1 \x7F\r\n",
       "[S]\r\nA=1\r\n"},
      {"blanks inside a value stay", "[S]\r\nA =  a  b  \r\n", "[S]\r\nA=a  b\r\n"},
      {"empty lines", "\r\n\r\n[S]\r\n\r\n \t \r\nA=1\r\n\r\n", "[S]\r\nA=1\r\n"},
      {"one empty line between sections, none at the end", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n\r\n\r\n",
       "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
      {"empty sections", "[A]\r\n\r\n\r\n[B]\r\n", "[A]\r\n\r\n[B]\r\n"},
      {"comments stay in place", "[S]\r\n; first\r\nA=1\r\n  ;second  \r\nB=2\r\n",
       "[S]\r\n; first\r\nA=1\r\n;second\r\nB=2\r\n"},
      {"line without equals sign stays", "[S]\r\nJust some text\r\nA=1\r\n",
       "[S]\r\nJust some text\r\nA=1\r\n"},
      {"empty values", "[S]\r\nA=\r\nB =   \r\n", "[S]\r\nA=\r\nB=\r\n"},
      {"duplicates stay", "[S]\r\nA=1\r\na=2\r\n\r\n[s]\r\nA=3\r\n",
       "[S]\r\nA=1\r\na=2\r\n\r\n[s]\r\nA=3\r\n"},
      {"lines before the first section are dropped", "Stray=1\r\ntext\r\n[S]\r\nA=1\r\n",
       "[S]\r\nA=1\r\n"},
      {"lines from the first comment on are kept",
       "Stray=1\r\n; Valmora settings\r\nKept=2\r\n\r\n;more\r\n[S]\r\nA=1\r\n",
       "; Valmora settings\r\nKept=2\r\n;more\r\n[S]\r\nA=1\r\n"},
      {"byte-order mark", "\xEF\xBB\xBF[S]\r\nA=1\r\n", "[S]\r\nA=1\r\n"},
      {"UTF-8 kept byte for byte", "[Sección]\r\nNombre = Ñandú \r\nÚltimo=ú\r\n",
       "[Sección]\r\nNombre=Ñandú\r\nÚltimo=ú\r\n"},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IniFile::FromText(c.text).ToText(), c.expected);
  }
}

TEST(IniFileText, ReadsTheFirstMatchIgnoringCaseOfAToZ) {
  const IniFile ini = IniFile::FromText(
      "Stray=before the sections\r\n"
      "[VLM]\r\n"
      "  Color = clRed  \r\n"
      "color=second\r\n"
      "Quoted=\"a b\"\r\n"
      "Empty=\r\n"
      "Equals=a=b\r\n"
      "Semicolon=a;b\r\n"
      ";Commented=1\r\n"
      "NoEquals\r\n"
      "Spaced =  x  y \r\n"
      "[vlm]\r\n"
      "OnlyInSecond=1\r\n"
      "[Other]\r\n"
      "Color=$00FF0000\r\n"
      "[Sección]\r\n"
      "Name=Ñandú\r\n");
  const struct {
    const char* name;
    const char* section;
    const char* key;
    std::string expected;
  } cases[] = {
      {"exact names", "VLM", "Color", "clRed"},
      {"section in another case", "vlm", "Color", "clRed"},
      {"first of two keys differing in case", "VLM", "COLOR", "clRed"},
      {"other section", "OTHER", "color", "$00FF0000"},
      {"quotes are kept", "VLM", "Quoted", "\"a b\""},
      {"empty value is not the fallback", "VLM", "Empty", ""},
      {"split at the first equals sign", "VLM", "Equals", "a=b"},
      {"semicolon inside a value", "VLM", "Semicolon", "a;b"},
      {"blanks inside a value", "VLM", "Spaced", "x  y"},
      {"comment is not a key", "VLM", ";Commented", kFallback},
      {"commented-out key", "VLM", "Commented", kFallback},
      {"line without equals sign", "VLM", "NoEquals", kFallback},
      {"absent key", "VLM", "Debug", kFallback},
      {"absent section", "Settings", "Color", kFallback},
      {"key of a later section with the same name", "VLM", "OnlyInSecond", kFallback},
      {"line before the sections", "VLM", "Stray", kFallback},
      {"UTF-8 value", "Sección", "Name", "Ñandú"},
      {"only A to Z ignore case", "SECCIóN", "NAME", "Ñandú"},
      {"other letters keep their case", "SECCIÓN", "Name", kFallback},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ini.ReadString(c.section, c.key, kFallback), c.expected);
  }
}

struct WriteCase {
  const char* name;
  std::string text;
  const char* section;
  const char* key;
  const char* value;
  std::string expected;
};

TEST(IniFileText, WritesInPlaceOrAtTheEndOfTheSection) {
  const WriteCase cases[] = {
      {"into empty text", "", "VLM", "Color", "clRed", "[VLM]\r\nColor=clRed\r\n"},
      {"replaces in place keeping the spelling and the comments",
       "[vlm]\r\n; colour\r\ncolor=clRed\r\nDebug=1\r\n", "VLM", "Color", "$0000008B",
       "[vlm]\r\n; colour\r\ncolor=$0000008B\r\nDebug=1\r\n"},
      {"new key at the end of its section, after its comments",
       "[A]\r\nx=1\r\n; tail\r\n\r\n[B]\r\ny=2\r\n", "a", "z", "3",
       "[A]\r\nx=1\r\n; tail\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
      {"new section at the end of the file", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "C", "k", "v",
       "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nk=v\r\n"},
      {"empty value", "[S]\r\nA=1\r\n", "S", "A", "", "[S]\r\nA=\r\n"},
      {"new key with an empty value", "[S]\r\n", "S", "B", "", "[S]\r\nB=\r\n"},
      {"first of duplicate keys", "[S]\r\nA=1\r\nA=2\r\n", "S", "a", "9", "[S]\r\nA=9\r\nA=2\r\n"},
      {"first of duplicate sections", "[S]\r\nA=1\r\n[S]\r\nA=2\r\nB=3\r\n", "S", "B", "9",
       "[S]\r\nA=1\r\nB=9\r\n\r\n[S]\r\nA=2\r\nB=3\r\n"},
      {"line without equals sign is not a key", "[S]\r\nA\r\n", "S", "A", "1",
       "[S]\r\nA\r\nA=1\r\n"},
      {"commented-out key is not a key", "[S]\r\n;A=0\r\n", "S", "A", "1",
       "[S]\r\n;A=0\r\nA=1\r\n"},
      {"kept lines before the sections stay first", "; Valmora\r\n[S]\r\nA=1\r\n", "T", "B", "2",
       "; Valmora\r\n[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n"},
      {"quotes are written as given", "", "S", "A", "\"a b\"", "[S]\r\nA=\"a b\"\r\n"},
      {"UTF-8 value", "", "Sección", "Nombre", "Ñandú", "[Sección]\r\nNombre=Ñandú\r\n"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    IniFile ini = IniFile::FromText(c.text);
    ini.WriteString(c.section, c.key, c.value);
    EXPECT_EQ(ini.ReadString(c.section, c.key, kFallback), c.value);
    EXPECT_EQ(ini.ToText(), c.expected);
  }
}

// A line break written into a value would add a line of its own to the file, which the next
// read would take for another key or section.
TEST(IniFileText, LineBreaksInAWriteStayOnOneLine) {
  IniFile ini = IniFile::FromText("[S]\r\nA=1\r\n");
  ini.WriteString("S", "A", "x\r\nInjected=1");
  ini.WriteString("S", "B", "y\n[Evil]\rKey=2");
  const std::string text = ini.ToText();

  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 3) << text;
  const IniFile reread = IniFile::FromText(text);
  EXPECT_EQ(reread.ReadString("S", "Injected", kFallback), kFallback);
  EXPECT_EQ(reread.ReadString("Evil", "Key", kFallback), kFallback);
  EXPECT_THAT(reread.ReadString("S", "A", kFallback), ::testing::StartsWith("x"));
  EXPECT_THAT(reread.ReadString("S", "B", kFallback), ::testing::EndsWith("Key=2"));
}

// Every file test works on real files in a folder of its own.
class IniFileOnDisk : public ::testing::Test {
 protected:
  // The names in the folder, so that a stray temporary file shows.
  static std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  testing::TempFolder m_folder;
  const std::string m_file = m_folder.Join("valmora.ini");
};

TEST_F(IniFileOnDisk, MissingFileOpensEmptyAndSaveCreatesIt) {
  IniFile ini = IniFile::Open(m_file);
  EXPECT_EQ(ini.Path(), m_file);
  EXPECT_EQ(ini.ToText(), "");
  EXPECT_EQ(ini.ReadString("VLM", "Color", "$0000008B"), "$0000008B");

  ini.WriteString("VLM", "Color", "$0000008B");
  std::string reason;
  ASSERT_TRUE(ini.Save(reason)) << reason;

  EXPECT_EQ(testing::ReadFile(m_file), "[VLM]\r\nColor=$0000008B\r\n");
  EXPECT_THAT(Names(m_folder.path()), ::testing::ElementsAre("valmora.ini"));
}

TEST_F(IniFileOnDisk, OpenReadsTheFileAndSaveRewritesItWhole) {
  // Written by hand: no CRLF, a byte-order mark, blanks; the same value is written back.
  testing::WriteFile(m_file, "\xEF\xBB\xBF; mine\n[vlm]\n  color = clRed \nDebug=1\n\n[X]\ny=2");
  IniFile ini = IniFile::Open(m_file);
  EXPECT_EQ(ini.ReadString("VLM", "Color", kFallback), "clRed");

  ini.WriteString("VLM", "Color", "clRed");
  std::string reason;
  ASSERT_TRUE(ini.Save(reason)) << reason;

  EXPECT_EQ(testing::ReadFile(m_file),
            "; mine\r\n[vlm]\r\ncolor=clRed\r\nDebug=1\r\n\r\n[X]\r\ny=2\r\n");
}

TEST_F(IniFileOnDisk, SaveWithoutWritesLeavesEverythingAsItWas) {
  IniFile missing = IniFile::Open(m_file);
  std::string reason;
  EXPECT_TRUE(missing.Save(reason));
  EXPECT_FALSE(fs::exists(m_file));

  const std::string by_hand = "[VLM]\n  Color = clRed \n";
  testing::WriteFile(m_file, by_hand);
  IniFile existing = IniFile::Open(m_file);
  EXPECT_EQ(existing.ReadString("VLM", "Color", kFallback), "clRed");
  EXPECT_TRUE(existing.Save(reason));
  EXPECT_EQ(testing::ReadFile(m_file), by_hand);
}

TEST_F(IniFileOnDisk, FolderInPlaceOfTheFileCannotBeOpened) {
  fs::create_directory(m_file);
  try {
    IniFile::Open(m_file);
    FAIL() << "a folder opened as a file";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr(m_file));
  }
}

TEST_F(IniFileOnDisk, UnreadableFileCannotBeOpened) {
  if (!testing::PermissionBitsHold()) {
    GTEST_SKIP() << "read permission does not hold for this process";
  }
  testing::WriteFile(m_file, "[VLM]\r\nColor=clRed\r\n");
  fs::permissions(m_file, fs::perms::none);
  try {
    IniFile::Open(m_file);
    FAIL() << "a file without read permission opened";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr(m_file));
  }
}

TEST_F(IniFileOnDisk, SaveIntoAMissingFolderFailsAndCreatesNothing) {
  const std::string file = m_folder.Join("missing/valmora.ini");
  IniFile ini = IniFile::Open(file);
  ini.WriteString("VLM", "Color", "clRed");
  std::string reason;
  EXPECT_FALSE(ini.Save(reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_THAT(Names(m_folder.path()), ::testing::IsEmpty());
}

TEST_F(IniFileOnDisk, SaveOverAReadOnlyFileFailsAndKeepsIt) {
  if (!testing::ReadOnlyFilesHold()) {
    GTEST_SKIP() << "read-only files do not hold for this process";
  }
  const std::string old_bytes = "[VLM]\r\nColor=clRed\r\n";
  testing::WriteFile(m_file, old_bytes);
  fs::permissions(m_file, fs::perms(0444));
  IniFile ini = IniFile::Open(m_file);
  ini.WriteString("VLM", "Color", "clBlue");

  std::string reason;
  EXPECT_FALSE(ini.Save(reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(testing::ReadFile(m_file), old_bytes);
  EXPECT_THAT(Names(m_folder.path()), ::testing::ElementsAre("valmora.ini"));
}

TEST_F(IniFileOnDisk, SaveIntoAReadOnlyFolderFailsAndKeepsTheFile) {
  if (!testing::PermissionBitsHold()) {
    GTEST_SKIP() << "folder permissions do not hold for this process";
  }
  const std::string file = m_folder.Join("sys/valmora.ini");
  const std::string old_bytes = "[VLM]\r\nColor=clRed\r\n";
  testing::WriteFile(file, old_bytes);
  const fs::path folder = fs::path(file).parent_path();
  fs::permissions(folder, fs::perms(0555));
  IniFile ini = IniFile::Open(file);
  ini.WriteString("VLM", "Color", "clBlue");

  std::string reason;
  EXPECT_FALSE(ini.Save(reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(testing::ReadFile(file), old_bytes);
  EXPECT_THAT(Names(folder), ::testing::ElementsAre("valmora.ini"));
}

TEST_F(IniFileOnDisk, SaveLeavesNoTemporaryFileAndKeepsPermissions) {
  testing::WriteFile(m_file, "[VLM]\r\nColor=clRed\r\n");
  fs::permissions(m_file, fs::perms(0640));
  IniFile ini = IniFile::Open(m_file);
  ini.WriteString("VLM", "Color", "clBlue");

  std::string reason;
  ASSERT_TRUE(ini.Save(reason)) << reason;

  EXPECT_EQ(testing::ReadFile(m_file), "[VLM]\r\nColor=clBlue\r\n");
  EXPECT_THAT(Names(m_folder.path()), ::testing::ElementsAre("valmora.ini"));
  EXPECT_EQ(fs::status(m_file).permissions() & fs::perms::mask, fs::perms(0640));
}

TEST_F(IniFileOnDisk, SaveThroughASymbolicLinkRewritesItsTarget) {
  const std::string target = m_folder.Join("records/real.ini");
  testing::WriteFile(target, "[VLM]\r\nSysName=Arcade\r\n");
  fs::create_symlink("records/real.ini", m_file);
  IniFile ini = IniFile::Open(m_file);
  EXPECT_EQ(ini.ReadString("VLM", "SysName", kFallback), "Arcade");
  ini.WriteString("VLM", "SysExtensions", ".rom");

  std::string reason;
  ASSERT_TRUE(ini.Save(reason)) << reason;

  EXPECT_TRUE(fs::is_symlink(m_file));
  EXPECT_EQ(fs::read_symlink(m_file), fs::path("records/real.ini"));
  EXPECT_EQ(testing::ReadFile(target), "[VLM]\r\nSysName=Arcade\r\nSysExtensions=.rom\r\n");
  EXPECT_THAT(Names(m_folder.path()), ::testing::ElementsAre("records", "valmora.ini"));
  EXPECT_THAT(Names(fs::path(target).parent_path()), ::testing::ElementsAre("real.ini"));
}

}  // namespace
}  // namespace valmora
