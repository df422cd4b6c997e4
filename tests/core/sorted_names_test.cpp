#include "core/sorted_names.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace valmora {
namespace {

using Names = std::vector<std::string>;

// Names equal but for letter case keep the order they were stored in, in short lists and in
// lists long enough to be sorted another way.
TEST(SortNames, IgnoresLetterCaseAndKeepsTheOrderOfEquals) {
  Names long_list;
  Names long_sorted;
  for (char letter = 't'; letter >= 'a'; --letter) {
    long_list.push_back(std::string(".") + letter);
    long_list.push_back(std::string(".") + static_cast<char>(letter - 'a' + 'A'));
  }
  for (char letter = 'a'; letter <= 't'; ++letter) {
    long_sorted.push_back(std::string(".") + letter);
    long_sorted.push_back(std::string(".") + static_cast<char>(letter - 'a' + 'A'));
  }
  const struct {
    Names names;
    Names sorted;
  } cases[] = {
      {{}, {}},
      {{".nes"}, {".nes"}},
      {{".nes", ".FDS", ".bin"}, {".bin", ".FDS", ".nes"}},
      {{".bin", ".FDS", ".nes"}, {".bin", ".FDS", ".nes"}},
      {{".ROM", ".rom", ".a", ".Rom"}, {".a", ".ROM", ".rom", ".Rom"}},
      {long_list, long_sorted},
  };
  for (const auto& [names, sorted] : cases) {
    Names sorting = names;
    SortNames(sorting);
    EXPECT_EQ(sorting, sorted) << testing::PrintToString(names);
  }
}

}  // namespace
}  // namespace valmora
