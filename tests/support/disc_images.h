#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace valmora::testing {

// A name in the root directory of a test's ISO 9660 volume: a folder (its content unused) or a
// file whose content begins at `sector`, or right after the entries before it when 0.
struct IsoRootEntry {
  std::string name;
  std::string content;
  bool is_folder = false;
  uint32_t sector = 0;
};

// An ISO 9660 volume of 2048-byte sectors: a primary volume descriptor at sector 16 and a
// root directory at sector 18 that holds `entries`.
std::string IsoVolume(const std::vector<IsoRootEntry>& entries);

// The same sectors as an image of raw 2352-byte sectors: each behind a sync pattern and a
// header of mode 1 or 2 (a mode 2 one's subheader too), its error codes left zero.
std::string RawSectors(std::string_view sectors, int mode);

// `size` zero bytes with `bytes` written over them from `offset`.
std::string BytesAt(size_t size, size_t offset, std::string_view bytes);

}  // namespace valmora::testing
