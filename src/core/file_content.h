#pragma once

#include <memory>
#include <string>

#include "core/content_reader.h"

namespace valmora {

// The file at `path` (UTF-8) for reading at the offsets asked, never whole; null unless it is a
// regular file that opens for reading. A folder, a pipe or a device named like a game is none:
// a pipe would make the first read wait for a writer.
std::unique_ptr<ContentReader> OpenFileContent(const std::string& path);

}  // namespace valmora
