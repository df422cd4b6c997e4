#pragma once

#include <string_view>
#include <vector>

namespace valmora::fuzzing {

// Fuzz inputs that carry several texts keep them apart with NUL bytes.
inline std::vector<std::string_view> SplitAtNul(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t nul = text.find('\0'); nul != std::string_view::npos; nul = text.find('\0', start)) {
    parts.push_back(text.substr(start, nul - start));
    start = nul + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace valmora::fuzzing
