#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_read.h"
#include "support/access_rights.h"
#include "support/temp_folder.h"

namespace valmora {
namespace {

using testing::TempFolder;
using testing::WriteFile;

// Small enough that a file past it costs the test little.
constexpr uint64_t kMostBytes = 100'000;

struct Outcome {
  bool read = false;
  bool missing = false;
  ReadProblem problem = ReadProblem::kNone;
  std::string bytes;
  std::string reason;
  bool operator==(const Outcome&) const = default;
};

std::vector<Outcome> Outcomes(const std::vector<std::string>& paths,
                              void (*read)(std::span<const std::string>, uint64_t,
                                           const TakeFileRead&)) {
  std::vector<Outcome> outcomes;
  read(paths, kMostBytes, [&](size_t position, FileRead& outcome) {
    EXPECT_EQ(position, outcomes.size()) << "outcomes come in the order of the paths";
    outcomes.push_back(
        {outcome.read, outcome.missing, outcome.problem, outcome.bytes, outcome.reason});
  });
  return outcomes;
}

// Reading many files at once must give each one exactly what reading it alone gives, whatever
// its size or state, and in the order asked, across more files than are read in one batch.
TEST(ReadFilesInBatches, GivesWhatReadingEachFileAloneGives) {
  TempFolder folder;
  const std::vector<std::pair<std::string, std::string>> files = {
      {"record.ini", "[VLM]\r\nAppName=Emu\r\n"},
      {"empty.ini", ""},
      {"page.ini", std::string(4096, 'p')},
      {"page and one.ini", std::string(4097, 'q')},
      {"long.ini", std::string(70'000, 'r')},
      {"ñandú/otro.ini", "[VLM]\r\nSysName=Ñandú\r\n"},
      {"over.ini", std::string(kMostBytes + 1, 'o')},
  };
  std::vector<std::string> paths;
  for (int round = 0; round < 30; ++round) {
    for (const auto& [name, bytes] : files) {
      const std::string path = folder.Join(std::to_string(round) + "/" + name);
      // Text files tell their round apart; the others keep their exact sizes.
      WriteFile(path, name.ends_with(".ini") && bytes.starts_with("[")
                          ? bytes + std::to_string(round)
                          : bytes);
      paths.push_back(path);
    }
    paths.push_back(folder.Join(std::to_string(round) + "/missing.ini"));
    paths.push_back(folder.Join(std::to_string(round) + "/ñandú"));  // a folder
    paths.push_back(folder.Join(std::to_string(round) + "/record.ini/below.ini"));
  }
  std::filesystem::permissions(folder.path() / "7" / "record.ini", std::filesystem::perms::none);
  constexpr size_t kPerRound = 10;

  const std::vector<Outcome> together = Outcomes(paths, ReadFilesInBatches);
  EXPECT_EQ(together, Outcomes(paths, ReadFilesOneByOne));
  ASSERT_EQ(together.size(), paths.size());
  EXPECT_EQ(together[0].bytes, "[VLM]\r\nAppName=Emu\r\n0");
  EXPECT_EQ(together[4].bytes.size(), 70'000u);
  EXPECT_EQ(together[6].problem, ReadProblem::kTooLarge);
  EXPECT_TRUE(together[7].missing);
  EXPECT_EQ(together[8].problem, ReadProblem::kNotRegularFile);
  EXPECT_FALSE(together[8].reason.empty());
  if (testing::PermissionBitsHold()) {
    const Outcome& unreadable = together[7 * kPerRound];
    EXPECT_FALSE(unreadable.read);
    EXPECT_FALSE(unreadable.missing);
    EXPECT_FALSE(unreadable.reason.empty());
  }
}

TEST(ReadFilesInBatches, NoPathsGiveNoOutcomes) {
  EXPECT_TRUE(Outcomes({}, ReadFilesInBatches).empty());
}

}  // namespace
}  // namespace valmora
