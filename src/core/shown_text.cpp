#include "shown_text.h"

namespace valmora {
namespace {

constexpr std::string_view kEllipsis = "\u2026";

bool ContinuesCharacter(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::string ShownText(std::string_view text) {
  if (text.size() <= kMostShownBytes) {
    return std::string(text);
  }
  const size_t half = (kMostShownBytes - kEllipsis.size()) / 2;
  size_t head_end = half;
  while (head_end > 0 && ContinuesCharacter(text[head_end])) {
    --head_end;
  }
  size_t tail_start = text.size() - half;
  while (tail_start < text.size() && ContinuesCharacter(text[tail_start])) {
    ++tail_start;
  }
  std::string shown;
  shown.reserve(kMostShownBytes);
  shown.append(text.substr(0, head_end)).append(kEllipsis).append(text.substr(tail_start));
  return shown;
}

std::string Quoted(std::string_view text) {
  return '"' + ShownText(text) + '"';
}

}  // namespace valmora
