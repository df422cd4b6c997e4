#include "sorted_names.h"

#include <algorithm>

#include "text_compare.h"

namespace valmora {

void SortNames(std::vector<std::string>& names) {
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return LessTextIgnoringCase(a, b);
  });
}

bool HoldsName(const std::vector<std::string>& sorted_names, std::string_view name) {
  return std::binary_search(
      sorted_names.begin(), sorted_names.end(), name,
      [](std::string_view a, std::string_view b) { return LessTextIgnoringCase(a, b); });
}

}  // namespace valmora
