#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/disc_data.h"

namespace valmora {

// The first file that a ".m3u" playlist names, as written: its first line that is neither
// blank nor a "#" comment, without the blanks around it. Empty when there is none.
std::string FirstPlaylistEntry(std::string_view text);

// The first data track of a ".cue" sheet: the file its FILE line names (as written), the
// layout of its sectors, and where its INDEX 01 begins in that file.
struct CueDataTrack {
  std::string file;
  SectorLayout layout;
  uint64_t start = 0;
};

// Nothing when the sheet has no data track with a file and an INDEX 01.
std::optional<CueDataTrack> FirstCueDataTrack(std::string_view text);

}  // namespace valmora
