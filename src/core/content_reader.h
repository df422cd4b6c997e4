#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace valmora {

// How much of a game file's beginning identification reads at once: every cartridge header
// lies inside it, and so do a disc image's system area and its volume descriptor.
inline constexpr size_t kContentHeadSize = 64 * 1024;

// The bytes of a game file, read a part at a time: identification looks at a few places of
// files that may be gigabytes long.
class ContentReader {
 public:
  virtual ~ContentReader() = default;
  // The bytes from `offset`: fewer at the end, none past it or when reading fails.
  virtual std::string Read(uint64_t offset, size_t size) = 0;
  // The size of the whole content in bytes.
  virtual uint64_t Size() = 0;
};

}  // namespace valmora
