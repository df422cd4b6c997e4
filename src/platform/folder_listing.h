#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace valmora {

struct FolderEntry {
  std::string name;  // UTF-8, without the folder
  bool is_folder = false;
};

// What tells a folder apart from every other, whatever path leads to it: its volume and its
// number there. Both are 0 when the system did not tell.
struct FolderIdentity {
  uint64_t volume = 0;
  uint64_t number = 0;
  bool known() const { return volume != 0 || number != 0; }
  auto operator<=>(const FolderIdentity&) const = default;
};

// The files and folders directly in `folder` (UTF-8 text), links taken for what they point
// to, in the order the system lists them; "." and "..", broken links and other kinds of entry
// are left out. A folder that cannot be read gives what was listed before the failure.
std::vector<FolderEntry> ListFolder(const std::string& folder);
// The identity of the folder that `folder` leads to, links followed; unknown when the system
// does not tell, or when there is no such folder.
FolderIdentity IdentityOfFolder(const std::string& folder);

}  // namespace valmora
