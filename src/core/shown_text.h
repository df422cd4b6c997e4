#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace valmora {

// The most bytes of a name or value that are shown: far more than a screen holds on a line,
// far less than what freezes a window that lays it out. Records and packages may hold longer
// ones; they are kept whole and only shown shortened.
inline constexpr size_t kMostShownBytes = 1024;

// `text` (UTF-8) as it is shown: whole when it is at most kMostShownBytes long, otherwise its
// beginning and its end around an ellipsis, so that a long path still shows its file name.
// No character is split.
std::string ShownText(std::string_view text);

// A path or name as messages show it: between double quotes, shortened as ShownText does.
std::string Quoted(std::string_view text);

}  // namespace valmora
