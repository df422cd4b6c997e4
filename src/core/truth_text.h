#pragma once

#include <optional>
#include <string_view>

namespace valmora {

// "True" or "False" in any letter case, or a decimal number where anything but zero is true.
std::optional<bool> ReadTruthText(std::string_view text);

inline std::string_view WriteTruthText(bool value) {
  return value ? "True" : "False";
}

}  // namespace valmora
