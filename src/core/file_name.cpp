#include "file_name.h"

namespace valmora {

std::string_view ExtensionOf(std::string_view file_name) {
  const size_t last = file_name.find_last_of(".\\/:");
  if (last == std::string_view::npos || file_name[last] != '.') {
    return {};
  }
  return file_name.substr(last);
}

}  // namespace valmora
