#include "platform/free_space.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace valmora {
namespace {

// A first installation asks about a data folder that does not exist yet.
TEST(FreeSpace, AFolderNotYetMadeIsAnsweredForByItsNearestParent) {
  testing::TempFolder folder;
  const std::optional<uint64_t> existing = FreeSpaceOfFolder(folder.Text());
  const std::optional<uint64_t> missing = FreeSpaceOfFolder(folder.Join("valmora/app/emu"));
  ASSERT_TRUE(existing.has_value());
  ASSERT_TRUE(missing.has_value());
  EXPECT_GT(*missing, 0u);
}

}  // namespace
}  // namespace valmora
