#pragma once

#include <string_view>

namespace valmora {

bool IsValidUtf8(std::string_view text);

// Editors on Windows may put a byte-order mark in front of UTF-8 text; it is not part of
// the text's first line.
std::string_view WithoutByteOrderMark(std::string_view text);

}  // namespace valmora
