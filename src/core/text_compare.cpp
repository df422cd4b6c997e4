#include "text_compare.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace valmora {
namespace {

// Invalid bytes map above every Unicode code point, keeping their own value.
constexpr int32_t kInvalidByteBase = 0x110000;
// In a folded key an invalid byte follows this byte, which no UTF-8 text holds.
constexpr uint8_t kInvalidByteLead = 0xF8;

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
  std::string key;
  FoldKeyInto(text, key);
  return key;
}

void FoldKeyInto(std::string_view text, std::string& key) {
  // Most names are ASCII throughout, whose folding is plain lower case byte by byte.
  if (std::all_of(text.begin(), text.end(),
                  [](char c) { return static_cast<uint8_t>(c) < 0x80; })) {
    key.resize(text.size());
    std::transform(text.begin(), text.end(), key.begin(), AsciiLower);
    return;
  }
  // A code point's folding takes at most one byte more in UTF-8 than the code point itself
  // (U+023A folds to U+2C65), and an invalid byte takes two.
  key.resize(2 * text.size());
  auto* bytes = reinterpret_cast<uint8_t*>(key.data());
  int32_t size = 0;
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t offset = 0; offset < length;) {
    const int32_t value = NextFolded(text, offset);
    if (value < 0x80) {
      bytes[size++] = static_cast<uint8_t>(value);
    } else if (value < kInvalidByteBase) {
      U8_APPEND_UNSAFE(bytes, size, value);
    } else {
      // After every lead byte of UTF-8, so above every code point.
      bytes[size++] = kInvalidByteLead;
      bytes[size++] = static_cast<uint8_t>(value - kInvalidByteBase);
    }
  }
  key.resize(static_cast<size_t>(size));
}

bool SameAsciiLettersIgnoringCase(std::string_view a, std::string_view b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace valmora
