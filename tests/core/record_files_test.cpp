#include "core/record_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/access_rights.h"
#include "support/temp_folder.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ListRecordFilesTest : public ::testing::Test {
 protected:
  void Create(const char* relative) { testing::WriteFile(m_folder.Join(relative), "[VLM]\r\n"); }

  // The files listed; what was left out is kept in m_left_out.
  std::vector<std::string> List(const std::string& folder) {
    m_left_out.clear();
    return ListRecordFiles(folder, m_left_out);
  }

  testing::TempFolder m_folder;
  std::vector<LeftOutFile> m_left_out;
};

TEST_F(ListRecordFilesTest, OwnFilesFirstThenSubfoldersDepthFirstInNameOrder) {
  for (const char* name : {"b.ini", "A.INI", "c.txt", ".hidden.ini", "Z/x.ini", "Z/deep/w.ini",
                           "Z/A.ini", "a_dir/y.ini"}) {
    Create(name);
  }

  EXPECT_THAT(
      List(m_folder.Text()),
      ElementsAre(m_folder.Join(".hidden.ini"), m_folder.Join("A.INI"), m_folder.Join("b.ini"),
                  m_folder.Join("a_dir/y.ini"), m_folder.Join("Z/A.ini"), m_folder.Join("Z/x.ini"),
                  m_folder.Join("Z/deep/w.ini")));
}

TEST_F(ListRecordFilesTest, FolderWithoutTrailingDelimiterGivesTheSamePaths) {
  Create("a.ini");
  Create("sub/b.ini");

  EXPECT_THAT(List(m_folder.Join("")),
              ElementsAre(m_folder.Join("a.ini"), m_folder.Join("sub/b.ini")));
}

TEST_F(ListRecordFilesTest, OnlyFilesEndingInIniCount) {
  for (const char* name : {"a.ini.bak", "ini", "b.Ini", "c.inix", "record.ini/inside.ini"}) {
    Create(name);
  }

  // A folder named like a record is walked, never listed itself.
  EXPECT_THAT(List(m_folder.Text()),
              ElementsAre(m_folder.Join("b.Ini"), m_folder.Join("record.ini/inside.ini")));
}

TEST_F(ListRecordFilesTest, LettersBeyondAsciiSortIgnoringCaseToo) {
  // In byte order the capital Ñ (C3 91) comes before the small ñ (C3 B1).
  Create("Ñb.ini");
  Create("ña.ini");

  EXPECT_THAT(List(m_folder.Text()), ElementsAre(m_folder.Join("ña.ini"), m_folder.Join("Ñb.ini")));
}

TEST_F(ListRecordFilesTest, NamesThatBeginAlikeSortByWhereTheyDiffer) {
  // Beginnings shared by every name, names that differ only past their first eight letters
  // after it, a name that begins another, and capitals that sort as small letters.
  const std::vector<std::string> in_order = {
      "emulator-1.ini",         "emulator-10.ini",        "emulator-100000001.ini",
      "emulator-100000002.ini", "emulator-10000000a.ini", "Emulator-10000000B.ini",
      "emulator-10000000c.ini", "Emulator-11.ini",        "emulator-2.ini",
      "Emulator-2 u.ini",       "emulator-20.ini",        "emulator-3.ini"};
  for (auto name = in_order.rbegin(); name != in_order.rend(); ++name) {
    Create(name->c_str());
  }
  Create("emulator-sub/a.ini");

  std::vector<std::string> expected;
  for (const std::string& name : in_order) {
    expected.push_back(m_folder.Join(name));
  }
  expected.push_back(m_folder.Join("emulator-sub/a.ini"));
  EXPECT_EQ(List(m_folder.Text()), expected);
}

TEST_F(ListRecordFilesTest, MissingFolderGivesNoFiles) {
  EXPECT_THAT(List(m_folder.Join("missing")), IsEmpty());
  EXPECT_THAT(List(m_folder.Join("missing/")), IsEmpty());
  EXPECT_THAT(m_left_out, IsEmpty());
}

// Back to a parent, to the folder itself, or to a folder already listed.
TEST_F(ListRecordFilesTest, FolderReachedAgainThroughALinkIsNotWalkedAgain) {
  Create("a.ini");
  Create("sub/b.ini");
  fs::create_directory_symlink("..", m_folder.path() / "sub" / "up");
  fs::create_directory_symlink(".", m_folder.path() / "itself");
  fs::create_directory_symlink("sub", m_folder.path() / "twin");

  EXPECT_THAT(List(m_folder.Text()),
              ElementsAre(m_folder.Join("a.ini"), m_folder.Join("sub/b.ini")));
}

TEST_F(ListRecordFilesTest, LinkToAFileCountsAndABrokenLinkDoesNot) {
  Create("kept/record.txt");
  fs::create_symlink(m_folder.path() / "kept" / "record.txt", m_folder.path() / "linked.ini");
  fs::create_symlink(m_folder.path() / "gone.ini", m_folder.path() / "broken.ini");

  EXPECT_THAT(List(m_folder.Text()), ElementsAre(m_folder.Join("linked.ini")));
  ASSERT_EQ(m_left_out.size(), 1u);
  EXPECT_EQ(m_left_out[0].path, m_folder.Join("broken.ini"));
  EXPECT_EQ(m_left_out[0].failure.problem, ReadProblem::kBrokenLink);
}

TEST_F(ListRecordFilesTest, UnreadableSubfolderIsPassedOverAndTold) {
  if (!testing::PermissionBitsHold()) {
    GTEST_SKIP() << "folder permissions do not hold for this process";
  }
  Create("a/x.ini");
  Create("b/y.ini");
  Create("c/z.ini");
  fs::permissions(m_folder.path() / "b", fs::perms::none);

  EXPECT_THAT(List(m_folder.Text()),
              ElementsAre(m_folder.Join("a/x.ini"), m_folder.Join("c/z.ini")));
  ASSERT_EQ(m_left_out.size(), 1u);
  EXPECT_EQ(m_left_out[0].path, m_folder.Join("b"));
  EXPECT_TRUE(m_left_out[0].is_folder);
  EXPECT_EQ(m_left_out[0].failure.problem, ReadProblem::kSystem);
}

}  // namespace
}  // namespace valmora
