#include "core/disc_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/file_access.h"
#include "support/temp_folder.h"

namespace valmora {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

std::vector<FolderEntry> Files(const std::vector<std::string>& names) {
  std::vector<FolderEntry> entries;
  for (const std::string& name : names) {
    entries.push_back({name, false});
  }
  return entries;
}

TEST(FindDiscSetAmong, SiblingsThatDifferInTheDiscNumberAloneMakeASet) {
  struct Case {
    const char* name;
    std::string chosen;
    std::vector<FolderEntry> entries;
    // The playlist's name and the discs in order; no name for no set.
    std::string playlist;
    std::vector<std::string> discs;
  };
  const std::vector<std::string> two_discs = {"Myst (Disc 1).cue", "Myst (Disc 2).cue"};
  const auto with = [](std::vector<std::string> names, std::vector<FolderEntry> more) {
    std::vector<FolderEntry> entries = Files(names);
    entries.insert(entries.end(), more.begin(), more.end());
    return entries;
  };
  const Case cases[] = {
      {"two discs, their tracks and other games beside them", "Myst (Disc 2).cue",
       with(two_discs,
            Files({"Myst (Disc 1).bin", "Myst (Disc 2).bin", "Riven (Disc 1).cue", "Myst.txt"})),
       "Myst.m3u", two_discs},
      {"the word in any letter case, with the number of discs",
       "Myst (DISC 1 Of 2).cue",
       Files({"Myst (disc 2 of 2).cue", "Myst (DISC 1 Of 2).cue"}),
       "Myst.m3u",
       {"Myst (DISC 1 Of 2).cue", "Myst (disc 2 of 2).cue"}},
      {"what follows the parenthesis stays in the playlist's name",
       "Myst (Disc 1) (USA).chd",
       Files({"Myst (Disc 1) (USA).chd", "Myst (Disc 2) (USA).chd", "Myst (Disc 3) (Europe).chd"}),
       "Myst (USA).m3u",
       {"Myst (Disc 1) (USA).chd", "Myst (Disc 2) (USA).chd"}},
      {"the last parenthesis counts",
       "Myst (Disc 1) (Disc 2).cue",
       Files({"Myst (Disc 1) (Disc 2).cue", "Myst (Disc 1) (Disc 1).cue"}),
       "Myst (Disc 1).m3u",
       {"Myst (Disc 1) (Disc 1).cue", "Myst (Disc 1) (Disc 2).cue"}},
      {"an extension in another letter case", "Myst (Disc 1).cue",
       Files({"Myst (Disc 1).cue", "Myst (Disc 2).CUE"}), "Myst.m3u",
       std::vector<std::string>{"Myst (Disc 1).cue", "Myst (Disc 2).CUE"}},
      {"numbers in their order, not in the names'",
       "Saga (Disc 1).iso",
       Files({"Saga (Disc 10).iso", "Saga (Disc 9).iso", "Saga (Disc 2).iso", "Saga (Disc 1).iso"}),
       "Saga.m3u",
       {"Saga (Disc 1).iso", "Saga (Disc 2).iso", "Saga (Disc 9).iso", "Saga (Disc 10).iso"}},
      {"one disc alone",
       "Myst (Disc 1).cue",
       Files({"Myst (Disc 1).cue", "Myst (Disc 1).bin"}),
       "",
       {}},
      {"a playlist already there",
       "Myst (Disc 1).cue",
       with(two_discs, Files({"Myst.m3u"})),
       "",
       {}},
      {"a playlist in another letter case",
       "Myst (Disc 1).cue",
       with(two_discs, Files({"myst.M3U"})),
       "",
       {}},
      {"a folder of the playlist's name",
       "Myst (Disc 1).cue",
       with(two_discs, {{"Myst.m3u", true}}),
       "",
       {}},
      {"the other disc a folder",
       "Myst (Disc 1).cue",
       {{"Myst (Disc 1).cue", false}, {"Myst (Disc 2).cue", true}},
       "",
       {}},
      {"the chosen file not in the folder", "Myst (Disc 3).cue", Files(two_discs), "", {}},
      {"two files for one disc",
       "Myst (Disc 1).cue",
       with(two_discs, Files({"Myst (Disc 01).cue"})),
       "",
       {}},
      {"nothing left of the name", "(Disc 1).cue", Files({"(Disc 1).cue", "(Disc 2).cue"}), "", {}},
      {"another number of discs",
       "Myst (Disc 1 of 2).cue",
       Files({"Myst (Disc 1 of 2).cue", "Myst (Disc 2 of 3).cue"}),
       "",
       {}},
      {"another game",
       "Myst (Disc 1).cue",
       Files({"Myst (Disc 1).cue", "Myth (Disc 2).cue"}),
       "",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<DiscSet> set = FindDiscSetAmong("/games", c.chosen, c.entries);
    if (c.playlist.empty()) {
      EXPECT_FALSE(set.has_value());
      continue;
    }
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->playlist, WithDelimiter("/games") + c.playlist);
    EXPECT_EQ(set->discs, c.discs);
  }
}

TEST(FindDiscSetAmong, NamesThatDoNotNumberADiscAreNoSet) {
  // Each beside the name it would have as another disc.
  const std::pair<const char*, const char*> names[] = {
      {"Myst.cue", "Myst 2.cue"},
      {"Myst (Disk 1).cue", "Myst (Disk 2).cue"},
      {"Myst (Side 1).cue", "Myst (Side 2).cue"},
      {"Myst Disc 1.cue", "Myst Disc 2.cue"},
      {"Myst [Disc 1].cue", "Myst [Disc 2].cue"},
      {"Myst (Disc1).cue", "Myst (Disc2).cue"},
      {"Myst (Disc one).cue", "Myst (Disc two).cue"},
      {"Myst (Disc 1 of).cue", "Myst (Disc 2 of).cue"},
      {"Myst (Disc 1", "Myst (Disc 2"},
      {"Myst (Disc 1000).cue", "Myst (Disc 1001).cue"},
  };
  for (const auto& [chosen, other] : names) {
    SCOPED_TRACE(chosen);
    EXPECT_FALSE(FindDiscSetAmong("/games", chosen, Files({chosen, other})).has_value());
  }
}

TEST(DiscSet, WrittenBesideTheDiscsOneFileNameALineAndThenNoLongerOffered) {
  TempFolder folder;
  for (const char* disc : {"Myst (Disc 3).cue", "Myst (Disc 1).cue", "Myst (Disc 2).cue"}) {
    WriteFile(folder.Join(disc), "");
  }
  const std::optional<DiscSet> set = FindDiscSet(folder.Join("Myst (Disc 2).cue"));
  ASSERT_TRUE(set.has_value());
  EXPECT_EQ(set->playlist, folder.Join("Myst.m3u"));
  std::string reason;
  ASSERT_TRUE(WritePlaylist(*set, reason)) << reason;
  EXPECT_EQ(ReadFile(set->playlist), "Myst (Disc 1).cue\nMyst (Disc 2).cue\nMyst (Disc 3).cue\n");
  EXPECT_FALSE(FindDiscSet(folder.Join("Myst (Disc 1).cue")).has_value());
  EXPECT_FALSE(FindDiscSet(folder.Join("Riven (Disc 1).cue")).has_value());
}

TEST(DiscSet, AFolderThatCannotTakeThePlaylistSaysWhy) {
  TempFolder folder;
  const DiscSet set{folder.Join("gone/Myst.m3u"), {"Myst (Disc 1).cue", "Myst (Disc 2).cue"}};
  std::string reason;
  EXPECT_FALSE(WritePlaylist(set, reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_FALSE(std::filesystem::exists(folder.Join("gone")));
}

}  // namespace
}  // namespace valmora
