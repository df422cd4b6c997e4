#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/archive_contents.h"

namespace valmora {

// What every 7z archive begins with.
inline constexpr std::string_view kSevenZipSignature("7z\xBC\xAF\x27\x1C", 6);

// The 7z archive at `path` (UTF-8) read through its header; nothing when it is not one or its
// header cannot be read.
std::unique_ptr<ArchiveContents> OpenSevenZipContents(const std::string& path);

}  // namespace valmora
