#pragma once

#include <string_view>

namespace valmora {

// Whether a relative path names something inside the folder it is relative to: not empty of
// meaning, not absolute ("/" or "\" first), no drive ("X:" first), no NUL, and no ".." that
// climbs above the folder. Both "/" and "\" count as separators, as on Windows.
bool StaysInsideFolder(std::string_view relative);

// Whether the name begins with a drive ("C:"), which on Windows leads to another folder
// whatever follows.
bool StartsWithDrive(std::string_view name);

}  // namespace valmora
