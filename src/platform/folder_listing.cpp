#include "platform/folder_listing.h"

namespace valmora {

std::vector<FolderEntry> ListFolder(const std::string& folder) {
  return ListFolderTelling(folder).entries;
}

}  // namespace valmora
