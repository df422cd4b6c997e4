#pragma once

#include <memory>
#include <string>

#include "core/archive_contents.h"

namespace valmora {

// The ZIP archive at `path` (UTF-8) read through its central directory; nothing when it is
// not one or cannot be read.
std::unique_ptr<ArchiveContents> OpenZipContents(const std::string& path);

}  // namespace valmora
