#include "text_compare.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace valmora {
namespace {

// Invalid bytes map above every Unicode code point, keeping their own value.
constexpr int32_t kInvalidByteBase = 0x110000;

int32_t NextFolded(std::string_view text, int32_t& offset) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  // Names are mostly ASCII, whose folding is plain lower case; the catalog's load folds
  // every file name, tag and extension.
  if (const int32_t c = bytes[offset]; c < 0x80) {
    ++offset;
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
  }
  const auto length = static_cast<int32_t>(text.size());
  const int32_t start = offset;
  UChar32 c;
  U8_NEXT(bytes, offset, length, c);
  if (c < 0) {
    offset = start + 1;
    return kInvalidByteBase + bytes[start];
  }
  return u_foldCase(c, U_FOLD_CASE_DEFAULT);
}

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

int CompareTextIgnoringCase(std::string_view a, std::string_view b) {
  int32_t i = 0;
  int32_t j = 0;
  const auto a_length = static_cast<int32_t>(a.size());
  const auto b_length = static_cast<int32_t>(b.size());
  while (i < a_length && j < b_length) {
    const int32_t ca = NextFolded(a, i);
    const int32_t cb = NextFolded(b, j);
    if (ca != cb) {
      return ca < cb ? -1 : 1;
    }
  }
  if (i < a_length) {
    return 1;
  }
  return j < b_length ? -1 : 0;
}

std::string FoldedKey(std::string_view text) {
  // Each byte of the text gives at most one value.
  std::string key(3 * text.size(), '\0');
  size_t size = 0;
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t offset = 0; offset < length;) {
    const int32_t value = NextFolded(text, offset);
    key[size++] = static_cast<char>(value >> 16);
    key[size++] = static_cast<char>(value >> 8);
    key[size++] = static_cast<char>(value);
  }
  key.resize(size);
  return key;
}

bool SameAsciiIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace valmora
