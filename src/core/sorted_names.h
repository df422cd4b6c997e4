#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace valmora {

// Tags and extensions: sorted and searched with the one comparison that ignores letter case.
void SortNames(std::vector<std::string>& names);
bool HoldsName(const std::vector<std::string>& sorted_names, std::string_view name);

}  // namespace valmora
