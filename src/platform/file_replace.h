#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace valmora {

// Replaces the file's contents with `bytes` as one step: the bytes go to a temporary file in
// the same folder, which then takes the file's place. The old file stays whole if anything
// fails; `reason` then holds the system's explanation. Temporary names never end in ".ini".
bool ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes,
                         std::string& reason);

}  // namespace valmora
