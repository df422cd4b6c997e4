#pragma once

#include <string>
#include <vector>

#include "left_out_file.h"

namespace valmora {

// The record files beneath a folder, as full UTF-8 paths: first the "*.ini" files of the
// folder itself (letter case of the ending ignored), then each subfolder the same way, depth
// first. Each folder's entries are taken sorted by name ignoring letter case, so the catalog
// order is the same on every system. A missing folder gives no files. What the listing leaves
// out is added to `left_out`: "*.ini" entries that are not regular files or are broken links,
// and folders that cannot be read or whose paths are too long.
std::vector<std::string> ListRecordFiles(const std::string& folder,
                                         std::vector<LeftOutFile>& left_out);

}  // namespace valmora
