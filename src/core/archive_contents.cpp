#include "core/archive_contents.h"

namespace valmora {

std::optional<std::string> ReadUpTo(size_t size,
                                    const std::function<int64_t(char* buffer, size_t size)>& read) {
  std::string data(size, '\0');
  size_t filled = 0;
  while (filled < size) {
    const int64_t count = read(data.data() + filled, size - filled);
    if (count < 0) {
      return std::nullopt;
    }
    if (count == 0) {
      break;
    }
    filled += static_cast<size_t>(count);
  }
  data.resize(filled);
  return data;
}

}  // namespace valmora
