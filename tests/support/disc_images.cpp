#include "support/disc_images.h"

#include <algorithm>

namespace valmora::testing {
namespace {

constexpr size_t kSector = 2048;
constexpr uint32_t kRootSector = 18;

// ISO 9660 writes its numbers in both byte orders: the little-endian half first.
void PutBothOrders(std::string& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[offset + i] = static_cast<char>(value >> (8 * i));
    bytes[offset + 7 - i] = static_cast<char>(value >> (8 * i));
  }
}

std::string DirectoryRecord(std::string_view name, uint32_t sector, uint32_t size, bool is_folder) {
  std::string record(33 + name.size() + (name.size() % 2 == 0 ? 1 : 0), '\0');
  record[0] = static_cast<char>(record.size());
  PutBothOrders(record, 2, sector);
  PutBothOrders(record, 10, size);
  record[25] = is_folder ? 2 : 0;
  record[32] = static_cast<char>(name.size());
  record.replace(33, name.size(), name);
  return record;
}

void PutSector(std::string& image, uint32_t sector, std::string_view bytes) {
  const size_t end = sector * kSector + bytes.size();
  image.resize(std::max(image.size(), (end + kSector - 1) / kSector * kSector), '\0');
  image.replace(sector * kSector, bytes.size(), bytes);
}

}  // namespace

std::string IsoVolume(const std::vector<IsoRootEntry>& entries) {
  std::string image;
  std::string root = DirectoryRecord(std::string_view("\0", 1), kRootSector, kSector, true) +
                     DirectoryRecord("\x01", kRootSector, kSector, true);
  uint32_t next_sector = kRootSector + 1;
  for (const IsoRootEntry& entry : entries) {
    const uint32_t sector = entry.sector != 0 ? entry.sector : next_sector;
    const uint32_t size = entry.is_folder ? kSector : static_cast<uint32_t>(entry.content.size());
    root += DirectoryRecord(entry.is_folder ? entry.name : entry.name + ";1", sector, size,
                            entry.is_folder);
    PutSector(image, sector, entry.is_folder ? std::string(kSector, '\0') : entry.content);
    next_sector = std::max<uint32_t>(next_sector, sector + (size + kSector - 1) / kSector);
  }
  std::string descriptor(kSector, '\0');
  descriptor.replace(0, 7,
                     "\x01"
                     "CD001\x01");
  descriptor.replace(156, 34,
                     DirectoryRecord(std::string_view("\0", 1), kRootSector, kSector, true));
  PutSector(image, 16, descriptor);
  PutSector(image, 17,
            "\xFF"
            "CD001\x01");
  PutSector(image, kRootSector, root);
  return image;
}

std::string RawSectors(std::string_view sectors, int mode) {
  std::string image;
  for (size_t first = 0; first < sectors.size(); first += kSector) {
    const size_t number = first / kSector + 150;  // the two seconds before the first sector
    std::string raw(2352, '\0');
    std::fill_n(raw.begin() + 1, 10, '\xFF');
    const auto bcd = [](size_t value) { return static_cast<char>(value / 10 * 16 + value % 10); };
    raw[12] = bcd(number / 75 / 60);
    raw[13] = bcd(number / 75 % 60);
    raw[14] = bcd(number % 75);
    raw[15] = static_cast<char>(mode);
    const std::string_view data = sectors.substr(first, kSector);
    raw.replace(mode == 2 ? 24 : 16, data.size(), data);
    image += raw;
  }
  return image;
}

std::string BytesAt(size_t size, size_t offset, std::string_view bytes) {
  std::string result(size, '\0');
  result.replace(offset, bytes.size(), bytes);
  return result;
}

}  // namespace valmora::testing
