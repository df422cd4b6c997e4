#include "sorted_names.h"

#include <algorithm>

#include "text_compare.h"

namespace valmora {

void SortNames(std::vector<std::string>& names) {
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return LessTextIgnoringCase(a, b);
  });
}

}  // namespace valmora
