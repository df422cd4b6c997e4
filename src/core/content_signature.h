#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace valmora {

// Bytes that a system's games carry at a fixed place, and the system's name as the starter
// catalog writes it.
struct ContentSignature {
  std::string_view system;
  uint64_t offset;
  std::string_view bytes;
};

// The system of the first signature of `table` whose bytes `bytes` holds at its offset, or empty.
std::string_view FirstSignatureMatched(std::span<const ContentSignature> table,
                                       std::string_view bytes);

}  // namespace valmora
