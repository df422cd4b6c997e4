#pragma once

#include <string>
#include <vector>

namespace valmora {

// Tags and extensions are kept sorted by the one comparison that ignores letter case, the
// comparison by which they are matched.
void SortNames(std::vector<std::string>& names);

}  // namespace valmora
