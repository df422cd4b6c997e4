#include "record_files.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

#include "file_access.h"
#include "platform/folder_listing.h"
#include "text_compare.h"

namespace valmora {
namespace {

bool EndsInIni(std::string_view name) {
  return name.size() >= 4 && SameAsciiIgnoringCase(name.substr(name.size() - 4), ".ini");
}

// A listed entry, and whether it is a record file.
struct Ordered {
  size_t index;
  bool record;
};

// The listed entries in the order they are shown: by name, ignoring letter case. A folder
// holds thousands of records, so each name is folded once, into one text for them all,
// rather than at every comparison of the sort.
std::vector<Ordered> SortedOrder(const std::vector<FolderEntry>& listed) {
  struct Keyed {
    std::string_view key;
    Ordered entry;
  };
  size_t most = 0;
  for (const FolderEntry& entry : listed) {
    most += 2 * entry.name.size();
  }
  // A key takes at most twice its name, so the text never moves and the views stay valid.
  std::string keys;
  keys.reserve(most);
  std::vector<Keyed> keyed;
  keyed.reserve(listed.size());
  std::string key;
  for (size_t i = 0; i < listed.size(); ++i) {
    const std::string_view name = listed[i].name;
    const bool record = !listed[i].is_folder && EndsInIni(name);
    // "Nintendo Wii.ini" before "Nintendo Wii U.ini": the record's name decides, not ".ini".
    FoldKeyInto(record ? name.substr(0, name.size() - 4) : name, key);
    keyed.push_back({std::string_view(keys.data() + keys.size(), key.size()), {i, record}});
    keys += key;
  }
  // Names equal but for letter case fall back to byte order, so the order is always the same.
  std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
    const int compared = a.key.compare(b.key);
    return compared != 0 ? compared < 0 : listed[a.entry.index].name < listed[b.entry.index].name;
  });
  std::vector<Ordered> order;
  order.reserve(keyed.size());
  for (const Keyed& entry : keyed) {
    order.push_back(entry.entry);
  }
  return order;
}

// `folder` is UTF-8 text; the paths handed out join it and each name as the system would.
// `visited` holds the folders listed so far.
void Collect(const std::string& folder, std::set<FolderIdentity>& visited,
             std::vector<std::string>& files) {
  FolderIdentity identity;
  const std::vector<FolderEntry> listed = ListFolder(folder, identity);
  const bool below = !visited.empty();
  // A folder reached again through a link would repeat its records, or never end; so might
  // one below whose identity the system did not tell.
  if ((below && !identity.known()) || !visited.insert(identity).second) {
    return;
  }
  const std::vector<Ordered> order = SortedOrder(listed);
  const bool ends_in_delimiter =
      !folder.empty() && (folder.back() == '/' || folder.back() == kPathDelimiter);
  const std::string prefix = ends_in_delimiter ? folder : folder + kPathDelimiter;
  // Room for the top folder's records at once; a subfolder's are added as push_back grows, so
  // that each subfolder does not move every path gathered before it.
  if (!below) {
    files.reserve(order.size());
  }
  for (const Ordered& entry : order) {
    if (entry.record) {
      files.push_back(prefix + listed[entry.index].name);
    }
  }
  for (const Ordered& entry : order) {
    if (listed[entry.index].is_folder) {
      Collect(prefix + listed[entry.index].name, visited, files);
    }
  }
}

}  // namespace

std::vector<std::string> ListRecordFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::set<FolderIdentity> visited;
  Collect(folder, visited, files);
  return files;
}

}  // namespace valmora
