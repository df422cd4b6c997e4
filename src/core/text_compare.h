#pragma once

#include <string_view>

namespace valmora {

// Orders two UTF-8 texts by their code points after Unicode simple case folding, so that
// "Ñandú" and "ñandú" compare equal. Tags, extensions and directory listings all sort and
// match with this one comparison. Bytes that are not valid UTF-8 compare by their value,
// after every code point, so two different broken texts never compare equal.
int CompareTextIgnoringCase(std::string_view a, std::string_view b);

inline bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  return CompareTextIgnoringCase(a, b) == 0;
}

inline bool LessTextIgnoringCase(std::string_view a, std::string_view b) {
  return CompareTextIgnoringCase(a, b) < 0;
}

// INI section and key names ignore the letter case of A to Z only.
bool SameAsciiIgnoringCase(std::string_view a, std::string_view b);

}  // namespace valmora
