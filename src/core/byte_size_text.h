#pragma once

#include <cstdint>
#include <string>

namespace valmora {

// A number of bytes as people read it: "512 bytes", "3.4 MB", "1.2 GB" (powers of 1000).
std::string ByteSizeText(uint64_t bytes);

}  // namespace valmora
