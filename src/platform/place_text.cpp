#include "platform/place_text.h"

namespace valmora {

std::string JoinedParts(std::span<const std::string> parts, char delimiter) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) {
      text += delimiter;
    }
    text += part;
  }
  return text;
}

}  // namespace valmora
