/*
 * Works out how a track stores its sectors and reads their user data as if nothing lay between
 * them.
 */
#include "core/disc_data.h"

#include <algorithm>

namespace valmora {

SectorLayout LayoutOfFirstSector(std::string_view first_sector) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the leading zero byte, at which a plain C string would end.
  constexpr std::string_view kSync = "\x00\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x00"sv;
  constexpr size_t kModeByte = 15;
  if (!first_sector.starts_with(kSync) || first_sector.size() <= kModeByte) {
    return {};
  }
  return {2352, first_sector[kModeByte] == 2 ? 24u : 16u};
}

std::string DiscData::Read(uint64_t offset, size_t size) {
  std::string data;
  while (data.size() < size) {
    const uint64_t sector = offset / kDataSectorSize;
    const uint64_t within = offset % kDataSectorSize;
    // Offset 5000 in a {2352, 24} layout is sector 2, byte 904: at most 1144 bytes, from track
    // position 5632.
    const size_t wanted =
        static_cast<size_t>(std::min<uint64_t>(size - data.size(), kDataSectorSize - within));
    const std::string part =
        m_track.Read(sector * m_layout.sector_size + m_layout.data_offset + within, wanted);
    data += part;
    if (part.size() < wanted) {
      break;
    }
    offset += wanted;
  }
  return data;
}

}  // namespace valmora
