#include "truth_text.h"

#include "text_compare.h"

namespace valmora {

std::optional<bool> ReadTruthText(std::string_view text) {
  if (SameAsciiIgnoringCase(text, "True")) {
    return true;
  }
  if (SameAsciiIgnoringCase(text, "False")) {
    return false;
  }
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    digits.remove_prefix(1);
  }
  if (digits.empty()) {
    return std::nullopt;
  }
  for (char c : digits) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
  }
  // Any run of digits is a number; only its being zero matters, whatever its size.
  return digits.find_first_not_of('0') != std::string_view::npos;
}

}  // namespace valmora
