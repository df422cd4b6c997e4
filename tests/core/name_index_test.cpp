#include "core/name_index.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace valmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Enough names for the index to grow many times over, each held by a few records, written in
// letter cases that differ from record to record; then made again with other names, as
// reloads do, each leaving nothing of the last.
TEST(NameIndex, FindsEveryNameOfAManyNamedCatalogWhateverItsCase) {
  constexpr size_t kNames = 3000;
  NameIndex index;
  for (const std::string kind : {"Name ", "Tag ", "Extension .", "System "}) {
    index.Clear();
    for (size_t position = 0; position < kNames + 1; ++position) {
      std::vector<std::string> names;
      if (position > 0) {
        names.push_back(kind + std::to_string(position - 1));
      }
      if (position < kNames) {
        names.push_back(kind + std::to_string(position));
        // The same name again in capitals: the record counts once.
        std::string capitals = kind + std::to_string(position);
        for (char& c : capitals) {
          c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        names.push_back(capitals);
      }
      index.Add(position, names);
    }
    index.Finish();
    for (size_t name = 0; name < kNames; ++name) {
      ASSERT_THAT(index.Find(kind + std::to_string(name)), ElementsAre(name, name + 1))
          << kind << name;
    }
    EXPECT_THAT(index.Find(kind + std::to_string(kNames)), IsEmpty());
    EXPECT_THAT(index.Find(""), IsEmpty());
  }
  EXPECT_THAT(index.Find("Name 5"), IsEmpty());
}

TEST(NameIndex, FindsNothingBeforeAnythingIsAdded) {
  NameIndex index;
  EXPECT_THAT(index.Find("NES"), IsEmpty());
  index.Clear();
  index.Finish();
  EXPECT_THAT(index.Find("NES"), IsEmpty());
}

}  // namespace
}  // namespace valmora
