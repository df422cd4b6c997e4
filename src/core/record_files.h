#pragma once

#include <string>
#include <vector>

namespace valmora {

// The record files beneath a folder, as full UTF-8 paths: first the "*.ini" files of the
// folder itself (letter case of the ending ignored), then each subfolder the same way, depth
// first. Each folder's entries are taken sorted by name ignoring letter case, so the catalog
// order is the same on every system. A missing or unreadable folder gives no files.
std::vector<std::string> ListRecordFiles(const std::string& folder);

}  // namespace valmora
