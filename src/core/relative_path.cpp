#include "relative_path.h"

namespace valmora {

bool StaysInsideFolder(std::string_view relative) {
  if (relative.empty() || relative.find('\0') != std::string_view::npos) {
    return false;
  }
  if (relative.front() == '/' || relative.front() == '\\') {
    return false;
  }
  if (StartsWithDrive(relative)) {
    return false;
  }
  int depth = 0;
  while (!relative.empty()) {
    const size_t end = relative.find_first_of("/\\");
    const std::string_view segment = relative.substr(0, end);
    relative.remove_prefix(end == std::string_view::npos ? relative.size() : end + 1);
    if (segment == "..") {
      if (--depth < 0) {
        return false;
      }
    } else if (!segment.empty() && segment != ".") {
      ++depth;
    }
  }
  return true;
}

bool StartsWithDrive(std::string_view name) {
  const auto is_letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  return name.size() >= 2 && is_letter(name[0]) && name[1] == ':';
}

}  // namespace valmora
