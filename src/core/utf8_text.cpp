#include "utf8_text.h"

#include <unicode/utf8.h>

#include <cstdint>
#include <cstring>

namespace valmora {

bool IsValidUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  // Most text read (every record of the catalog) is ASCII, which eight bytes at a time tell.
  int32_t ascii = 0;
  for (uint64_t word = 0; ascii + 8 <= length; ascii += 8) {
    std::memcpy(&word, bytes + ascii, 8);
    if ((word & 0x8080808080808080U) != 0) {
      break;
    }
  }
  for (int32_t offset = ascii; offset < length;) {
    UChar32 c;
    U8_NEXT(bytes, offset, length, c);
    if (c < 0) {
      return false;
    }
  }
  return true;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) {
    text.remove_prefix(kByteOrderMark.size());
  }
  return text;
}

}  // namespace valmora
