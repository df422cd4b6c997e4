#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace valmora {

// Unsigned numbers of `width` bytes stored at `offset` of `bytes`, which the caller has made
// sure are there. Cartridges and ISO 9660 store theirs least significant byte first, compressed
// disc images most significant first.
inline uint64_t LittleEndianAt(std::string_view bytes, size_t offset, size_t width) {
  uint64_t value = 0;
  for (size_t i = width; i > 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[offset + i - 1]);
  }
  return value;
}

inline uint64_t BigEndianAt(std::string_view bytes, size_t offset, size_t width) {
  uint64_t value = 0;
  for (size_t i = 0; i < width; ++i) {
    value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
  }
  return value;
}

}  // namespace valmora
