#include "file_name.h"

#include "text_compare.h"

namespace valmora {

std::string_view ExtensionOf(std::string_view file_name) {
  const size_t last = file_name.find_last_of(".\\/:");
  if (last == std::string_view::npos || file_name[last] != '.') {
    return {};
  }
  return file_name.substr(last);
}

bool HasExtension(std::string_view file_name, std::string_view extension) {
  return SameAsciiIgnoringCase(ExtensionOf(file_name), extension);
}

}  // namespace valmora
