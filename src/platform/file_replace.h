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

// Whether a replacement could make its temporary file in `folder`, found by making one and
// removing it: permissions alone do not tell of a read-only volume or, on Windows, of the
// folder's access rules. False with the system's reason when it could not.
bool FolderTakesNewFiles(const std::filesystem::path& folder, std::string& reason);

}  // namespace valmora
