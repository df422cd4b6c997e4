#pragma once

#include <string>
#include <vector>

namespace valmora {

struct FolderEntry {
  std::string name;  // UTF-8, without the folder
  bool is_folder = false;
};

// The files and folders directly in `folder` (UTF-8 text), links taken for what they point
// to, in the order the system lists them; "." and "..", broken links and other kinds of entry
// are left out. A folder that cannot be read gives what was listed before the failure.
std::vector<FolderEntry> ListFolder(const std::string& folder);

}  // namespace valmora
