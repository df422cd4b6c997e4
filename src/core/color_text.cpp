#include "color_text.h"

#include <array>
#include <charconv>

#include "text_compare.h"

namespace valmora {
namespace {

struct NamedColor {
  std::string_view name;
  int32_t value;
};

constexpr std::array<NamedColor, 20> kNamedColors{{
    {"clBlack", 0x000000}, {"clMaroon", 0x000080},     {"clGreen", 0x008000},
    {"clOlive", 0x008080}, {"clNavy", 0x800000},       {"clPurple", 0x800080},
    {"clTeal", 0x808000},  {"clGray", 0x808080},       {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},   {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},  {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
}};

template <typename T>
std::optional<T> ParseWhole(std::string_view digits, int base) {
  T value{};
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
  if (digits.empty() || error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<int32_t> ReadColorText(std::string_view text) {
  for (const NamedColor& named : kNamedColors) {
    if (SameAsciiIgnoringCase(text, named.name)) {
      return named.value;
    }
  }
  if (!text.empty() && text.front() == '$') {
    // Hexadecimal text spells the 32 bits, so $FFFFFFFF is -1.
    if (const auto bits = ParseWhole<uint32_t>(text.substr(1), 16)) {
      return static_cast<int32_t>(*bits);
    }
    return std::nullopt;
  }
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') {
      return std::nullopt;
    }
  }
  return ParseWhole<int32_t>(text, 10);
}

std::string WriteColorText(int32_t color) {
  for (const NamedColor& named : kNamedColors) {
    if (named.value == color) {
      return std::string(named.name);
    }
  }
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "$";
  const auto bits = static_cast<uint32_t>(color);
  for (int shift = 28; shift >= 0; shift -= 4) {
    text += kDigits[(bits >> shift) & 0xF];
  }
  return text;
}

}  // namespace valmora
