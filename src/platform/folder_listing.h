#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_read.h"

namespace valmora {

struct FolderEntry {
  std::string name;  // UTF-8, without the folder
  bool is_folder = false;
};

// An entry that a listing leaves out, and why: a named pipe, a device or a socket, a broken
// link, or one whose status the system would not give.
struct SkippedEntry {
  std::string name;
  ReadFailure failure;
};

// What listing one folder gave.
struct FolderListing {
  // The files and folders, links taken for what they point to, in the order the system lists
  // them; "." and ".." are left out.
  std::vector<FolderEntry> entries;
  std::vector<SkippedEntry> skipped;
  // Why the folder could not be listed, or listed only in part. A missing folder is no failure:
  // it lists nothing.
  ReadFailure failure;
};

// What tells a folder apart from every other, whatever path leads to it: its volume and its
// number there. Both are 0 when the system did not tell.
struct FolderIdentity {
  uint64_t volume = 0;
  uint64_t number = 0;
  bool known() const { return volume != 0 || number != 0; }
  auto operator<=>(const FolderIdentity&) const = default;
};

// Lists `folder` (UTF-8 text), telling what it leaves out. A folder that cannot be read gives
// what was listed before the failure.
FolderListing ListFolderTelling(const std::string& folder);
// The files and folders of ListFolderTelling, for a caller that has no use for the rest.
std::vector<FolderEntry> ListFolder(const std::string& folder);
// The identity of the folder that `folder` leads to, links followed; unknown when the system
// does not tell, or when there is no such folder. `failure`, when given, says why the system
// did not tell.
FolderIdentity IdentityOfFolder(const std::string& folder, ReadFailure* failure = nullptr);

}  // namespace valmora
