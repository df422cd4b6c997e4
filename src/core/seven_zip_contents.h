#pragma once

#include <memory>
#include <string>

#include "core/archive_contents.h"

namespace valmora {

// The 7z archive at `path` (UTF-8) read through its header; nothing when it is not one or its
// header cannot be read.
std::unique_ptr<ArchiveContents> OpenSevenZipContents(const std::string& path);

}  // namespace valmora
