#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace valmora::testing {

// One entry of a package made for a test.
struct PackageEntry {
  PackageEntry(std::string entry_name, std::string entry_data = {}, bool entry_stored = false,
               std::optional<uint8_t> made_on = std::nullopt, uint32_t entry_attributes = 0)
      : name(std::move(entry_name)),
        data(std::move(entry_data)),
        stored(entry_stored),
        system(made_on),
        attributes(entry_attributes) {}

  std::string name;
  std::string data;
  bool stored = false;
  // The system that made the entry and its external attributes (a Unix mode in the high 16
  // bits); the reader's defaults when not given.
  std::optional<uint8_t> system;
  uint32_t attributes = 0;
};

// Writes a ZIP archive with these entries, in this order, through libzip itself; throws
// when that fails.
void WritePackage(const std::string& path, const std::vector<PackageEntry>& entries);

// Unix external attributes: the mode in the high 16 bits.
constexpr uint32_t UnixAttributes(uint32_t mode) {
  return mode << 16;
}

}  // namespace valmora::testing
