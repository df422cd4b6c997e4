#include "sorted_names.h"

#include <algorithm>

#include "text_compare.h"

namespace valmora {

void SortNames(std::vector<std::string>& names) {
  const auto less = [](const std::string& a, const std::string& b) {
    return LessTextIgnoringCase(a, b);
  };
  // Lists are short, a few tags or extensions, and std::stable_sort takes memory for its work
  // whatever their length; moving each name back past those greater keeps the order of equals
  // without it.
  constexpr size_t kShortList = 16;
  if (names.size() > kShortList) {
    std::stable_sort(names.begin(), names.end(), less);
    return;
  }
  for (auto next = names.begin(); next != names.end(); ++next) {
    std::rotate(std::upper_bound(names.begin(), next, *next, less), next, next + 1);
  }
}

}  // namespace valmora
