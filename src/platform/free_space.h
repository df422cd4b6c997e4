#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace valmora {

// Bytes that the user may still write on the volume holding `folder` (UTF-8). The folder need
// not exist yet: its nearest existing parent answers for it. Nothing when the system cannot
// tell.
std::optional<uint64_t> FreeSpaceOfFolder(const std::string& folder);

}  // namespace valmora
