#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/disc_data.h"

namespace valmora {

// An entry of an ISO 9660 directory: its name without the ";1" of its version (nor the dot of
// a name without extension), where its data begins (a sector number) and its size.
struct IsoDirectoryEntry {
  std::string name;
  uint64_t first_sector = 0;
  uint64_t size = 0;
  bool is_folder = false;
};

// The entries of the root directory of the ISO 9660 volume that the disc holds, found through
// its primary volume descriptor at sector 16; none when it holds no such volume.
std::vector<IsoDirectoryEntry> ReadIsoRootDirectory(DiscData& disc);

}  // namespace valmora
