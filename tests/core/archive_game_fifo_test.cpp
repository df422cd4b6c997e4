// A FIFO named like an archive: opening it to read would wait for a writer that never comes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/archive_game.h"
#include "support/temp_folder.h"

namespace valmora {
namespace {

TEST(FindGameInArchive, AFifoIsUnknownAndNeverWaitedOn) {
  testing::TempFolder folder;
  const std::string path = folder.Join("Game.zip");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(FindGameInArchive(path, 4096, [](std::string_view) { return true; }).kind,
            ArchiveGame::Kind::Unknown);
}

}  // namespace
}  // namespace valmora
