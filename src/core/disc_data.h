#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/content_with_head.h"

namespace valmora {

// The bytes of user data in a disc's data sector, whatever frames an image keeps around them.
inline constexpr uint32_t kDataSectorSize = 2048;

// Where each sector's user data lies in a disc track as its image stores it.
struct SectorLayout {
  uint32_t sector_size = kDataSectorSize;
  uint32_t data_offset = 0;
};

// The layout of a track that begins with `first_sector`: raw 2352-byte sectors when it starts
// with the sync pattern, their mode byte telling where the data begins; 2048-byte sectors of
// data alone otherwise.
SectorLayout LayoutOfFirstSector(std::string_view first_sector);

// The user data of a disc track's sectors as one run of bytes, sector after sector, so that a
// file system's sector numbers and offsets apply as they are written.
class DiscData {
 public:
  DiscData(ContentWithHead& track, SectorLayout layout) : m_track(track), m_layout(layout) {}

  // The data from `offset` (a sector number times kDataSectorSize, plus a place within it):
  // fewer bytes where the track ends.
  std::string Read(uint64_t offset, size_t size);

 private:
  ContentWithHead& m_track;
  SectorLayout m_layout;
};

}  // namespace valmora
