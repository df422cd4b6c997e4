#include "core/playlist_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace valmora {
namespace {

TEST(FirstCueDataTrack, FindsTheFirstDataTrackItsLayoutAndStart) {
  const struct {
    const char* name;
    std::string sheet;
    std::optional<std::string> file;
    uint32_t sector_size = 0;
    uint32_t data_offset = 0;
    uint64_t start = 0;
  } cases[] = {
      {"cooked sectors, unquoted name, numbers without zeros",
       "FILE g.iso BINARY\nTRACK 1 MODE1/2048\nINDEX 1 00:00:00\n", "g.iso", 2048, 0, 0},
      {"raw mode 1 after a pregap, lower case",
       "file \"g.bin\" binary\n  track 01 mode1/2352\n    index 00 00:00:00\n"
       "    index 01 01:02:03\n",
       "g.bin", 2352, 16, ((60 + 2) * 75 + 3) * 2352},
      {"raw mode 2", "FILE \"g.bin\" BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:00:00\n", "g.bin",
       2352, 24, 0},
      {"mode 2 without sync and header",
       "FILE \"g.bin\" BINARY\nTRACK 01 MODE2/2336\nINDEX 01 00:00:10\n", "g.bin", 2336, 8,
       10 * 2336},
      {"audio tracks before the data track in one file",
       "REM from a drive\nFILE \"all tracks.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n"
       "TRACK 02 MODE1/2352\nINDEX 00 00:10:00\nINDEX 01 00:12:00\n",
       "all tracks.bin", 2352, 16, 12 * 75 * 2352},
      {"audio only", "FILE \"a.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", std::nullopt},
      {"data track without INDEX 01", "FILE \"g.bin\" BINARY\nTRACK 01 MODE1/2048\n", std::nullopt},
      {"track before any file", "TRACK 01 MODE1/2048\nINDEX 01 00:00:00\n", std::nullopt},
      {"a time that is no time", "FILE g.iso BINARY\nTRACK 1 MODE1/2048\nINDEX 1 soon\n",
       std::nullopt},
      {"not a sheet", "\x89PNG\r\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<CueDataTrack> track = FirstCueDataTrack(c.sheet);
    ASSERT_EQ(track.has_value(), c.file.has_value());
    if (track) {
      EXPECT_EQ(track->file, *c.file);
      EXPECT_EQ(track->layout.sector_size, c.sector_size);
      EXPECT_EQ(track->layout.data_offset, c.data_offset);
      EXPECT_EQ(track->start, c.start);
    }
  }
}

}  // namespace
}  // namespace valmora
