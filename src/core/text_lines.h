#pragma once

#include <string_view>

namespace valmora {

// The text without the blanks, tabs and carriage returns around it.
std::string_view WithoutBlanksAround(std::string_view text);

// The first line of `text` without the blanks around it, taken off `text` with its line end.
// Files written on any system end their lines in "\n" or "\r\n"; both come out the same.
std::string_view TakeLine(std::string_view& text);

}  // namespace valmora
