#include "core/iso9660_root.h"

#include <algorithm>
#include <string_view>

#include "core/byte_fields.h"

namespace valmora {
namespace {

constexpr uint64_t kPrimaryDescriptorSector = 16;
constexpr size_t kRootRecord = 156;
// Game discs keep few names in their root; a damaged size must not make a read of megabytes.
constexpr uint64_t kMostRootSectors = 8;

// A directory record: its length, then the extent's first sector and size (both byte orders,
// the little-endian half first), its flags, and the name after its length.
constexpr size_t kExtent = 2;
constexpr size_t kDataLength = 10;
constexpr size_t kFlags = 25;
constexpr size_t kNameLength = 32;
constexpr size_t kName = 33;
constexpr unsigned kFolderFlag = 0x02;

std::string PlainName(std::string_view name) {
  name = name.substr(0, name.find(';'));
  if (name.ends_with('.')) {
    name.remove_suffix(1);
  }
  return std::string(name);
}

}  // namespace

std::vector<IsoDirectoryEntry> ReadIsoRootDirectory(DiscData& disc) {
  const std::string descriptor =
      disc.Read(kPrimaryDescriptorSector * kDataSectorSize, kRootRecord + kName);
  if (descriptor.size() < kRootRecord + kName || descriptor[0] != 1 ||
      descriptor.substr(1, 5) != "CD001") {
    return {};
  }
  const uint64_t root_sector = LittleEndianAt(descriptor, kRootRecord + kExtent, 4);
  const uint64_t root_size = std::min(LittleEndianAt(descriptor, kRootRecord + kDataLength, 4),
                                      kMostRootSectors * kDataSectorSize);
  const std::string records =
      disc.Read(root_sector * kDataSectorSize, static_cast<size_t>(root_size));

  std::vector<IsoDirectoryEntry> entries;
  size_t position = 0;
  while (position < records.size()) {
    const size_t length = static_cast<unsigned char>(records[position]);
    if (length == 0) {
      // Records never cross a sector's end: the rest of this sector is padding.
      position = (position / kDataSectorSize + 1) * kDataSectorSize;
      continue;
    }
    if (length < kName || position + length > records.size()) {
      break;
    }
    const std::string_view record = std::string_view(records).substr(position, length);
    const size_t name_length = static_cast<unsigned char>(record[kNameLength]);
    // The folder itself and its parent are named by one byte, 0 and 1.
    const bool self_or_parent = name_length == 1 && static_cast<unsigned char>(record[kName]) <= 1;
    if (kName + name_length <= length && name_length > 0 && !self_or_parent) {
      entries.push_back({PlainName(record.substr(kName, name_length)),
                         LittleEndianAt(record, kExtent, 4), LittleEndianAt(record, kDataLength, 4),
                         (static_cast<unsigned char>(record[kFlags]) & kFolderFlag) != 0});
    }
    position += length;
  }
  return entries;
}

}  // namespace valmora
