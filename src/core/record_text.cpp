#include "record_text.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "utf8_text.h"

namespace valmora {
namespace {

void AppendUtf8(char32_t c, std::string& text) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// UTF-16 after its byte-order mark, little- or big-endian, as UTF-8; false for a lone half of
// a surrogate pair or an odd byte at the end.
bool Utf8FromUtf16(std::string_view units, bool little_endian, std::string& text) {
  if (units.size() % 2 != 0) {
    return false;
  }
  const auto unit = [&](size_t at) {
    const auto first = static_cast<uint8_t>(units[at]);
    const auto second = static_cast<uint8_t>(units[at + 1]);
    return static_cast<char16_t>(little_endian ? first | second << 8 : first << 8 | second);
  };
  text.reserve(units.size());
  for (size_t at = 0; at < units.size(); at += 2) {
    const char16_t high = unit(at);
    if (high < 0xD800 || high > 0xDFFF) {
      AppendUtf8(high, text);
      continue;
    }
    if (high > 0xDBFF || at + 2 >= units.size()) {
      return false;
    }
    const char16_t low = unit(at + 2);
    if (low < 0xDC00 || low > 0xDFFF) {
      return false;
    }
    AppendUtf8(0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (low - 0xDC00), text);
    at += 2;
  }
  return true;
}

}  // namespace

bool MakeRecordText(std::string& bytes) {
  const std::string_view view(bytes);
  const bool little_endian = view.starts_with("\xFF\xFE");
  if (little_endian || view.starts_with("\xFE\xFF")) {
    std::string text;
    if (!Utf8FromUtf16(view.substr(2), little_endian, text) ||
        text.find('\0') != std::string::npos) {
      return false;
    }
    bytes = std::move(text);
    return true;
  }
  return std::memchr(bytes.data(), 0, bytes.size()) == nullptr && IsValidUtf8(bytes);
}

}  // namespace valmora
