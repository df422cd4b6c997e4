// Reading many files may take them one by one, in batches or on several threads, as the timing
// of the first files decides; whichever way is taken, each file must come once with exactly
// what reading it alone gives.

#include "core/many_files_read.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace valmora {
namespace {

using testing::TempFolder;
using testing::WriteFile;

// Below the size of some of the files.
constexpr uint64_t kMostBytes = 8'000;

struct Outcome {
  int times = 0;
  FileRead read;
};

std::vector<Outcome> ReadAll(const std::vector<std::string>& paths) {
  std::vector<Outcome> outcomes(paths.size());
  std::mutex guard;
  ReadManyFiles(paths, kMostBytes, [&](size_t position, FileRead& outcome) {
    const std::lock_guard lock(guard);
    ASSERT_LT(position, outcomes.size());
    ++outcomes[position].times;
    outcomes[position].read = std::move(outcome);
  });
  return outcomes;
}

// Enough files that reading them takes long beside starting a batch reader or a thread on any
// machine, so that every way gets its turn; and a handful, read before any other way is tried.
TEST(ReadManyFiles, HandsEachFileWhatReadingItAloneGivesOnce) {
  for (const int count : {0, 5, 3'000}) {
    TempFolder folder;
    std::vector<std::string> paths;
    for (int number = 0; number < count; ++number) {
      paths.push_back(
          folder.Join(std::to_string(number % 100) + "/" + std::to_string(number) + ".ini"));
      switch (number % 50) {
        case 7:  // missing
          break;
        case 8:  // a folder
          WriteFile(paths.back() + "/below.ini", "");
          break;
        case 9:  // longer than a batch reads at once
          WriteFile(paths.back(), std::string(6'000, 'x') + std::to_string(number));
          break;
        case 10:  // longer than its limit
          WriteFile(paths.back(), std::string(9'000, 'y') + std::to_string(number));
          break;
        default:
          WriteFile(paths.back(), "[VLM]\r\nAppName=" + std::to_string(number) + "\r\n");
      }
    }

    const std::vector<Outcome> outcomes = ReadAll(paths);
    ASSERT_EQ(outcomes.size(), paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
      SCOPED_TRACE(paths[i]);
      const FileRead alone = ReadFileBytes(paths[i], kMostBytes);
      EXPECT_EQ(outcomes[i].times, 1);
      EXPECT_EQ(outcomes[i].read.read, alone.read);
      EXPECT_EQ(outcomes[i].read.missing, alone.missing);
      EXPECT_EQ(outcomes[i].read.problem, alone.problem);
      EXPECT_EQ(outcomes[i].read.bytes, alone.bytes);
      EXPECT_EQ(outcomes[i].read.reason, alone.reason);
    }
  }
}

}  // namespace
}  // namespace valmora
