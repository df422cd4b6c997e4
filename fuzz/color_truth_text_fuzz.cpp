// Colour and truth settings are read from files anyone may edit; whatever is read must be
// written back as text that reads as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/color_text.h"
#include "core/truth_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto color = valmora::ReadColorText(text);
      color && valmora::ReadColorText(valmora::WriteColorText(*color)) != color) {
    std::abort();
  }
  // Every 32-bit colour, not only those some text spells, must survive being written.
  if (size >= sizeof(int32_t)) {
    int32_t color = 0;
    std::memcpy(&color, data, sizeof color);
    if (valmora::ReadColorText(valmora::WriteColorText(color)) != color) {
      std::abort();
    }
  }
  if (const auto truth = valmora::ReadTruthText(text);
      truth && valmora::ReadTruthText(valmora::WriteTruthText(*truth)) != truth) {
    std::abort();
  }
  return 0;
}
