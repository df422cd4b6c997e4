#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace valmora {

// The main window's colour as the 32-bit number $00BBGGRR: red in the lowest byte.
inline constexpr int32_t kDefaultColor = 0x8B;

// A colour name from the table (any letter case), a decimal integer or "$" and hexadecimal
// digits; anything else is not colour text.
std::optional<int32_t> ReadColorText(std::string_view text);

// The name of a colour in the table, otherwise "$" and eight upper-case hexadecimal digits.
std::string WriteColorText(int32_t color);

}  // namespace valmora
