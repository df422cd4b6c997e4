#pragma once

#include <string_view>

namespace valmora {

// The extension of a file name with its dot, or empty: the text from the last "." when no
// "\", "/" or ":" comes after it. The same on every system, whatever its path delimiter.
std::string_view ExtensionOf(std::string_view file_name);

// Whether the file's extension is `extension` (".cue"), in any letter case.
bool HasExtension(std::string_view file_name, std::string_view extension);

}  // namespace valmora
