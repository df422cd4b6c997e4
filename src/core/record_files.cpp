#include "record_files.h"

#include <algorithm>
#include <cstdint>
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

// The first eight bytes of `text` from `from` on, as one number that orders as the bytes do;
// bytes past its end count as 0.
uint64_t Head(std::string_view text, size_t from) {
  uint64_t head = 0;
  for (size_t i = from; i < from + 8; ++i) {
    head = head << 8 | (i < text.size() ? static_cast<uint8_t>(text[i]) : 0U);
  }
  return head;
}

struct Keyed {
  uint64_t head;
  std::string_view key;
  Ordered entry;
};

// Sorts entries by key, names equal but for letter case by byte order, so the order is
// always the same.
void SortKeyed(std::vector<Keyed>::iterator begin, std::vector<Keyed>::iterator end,
               const std::vector<FolderEntry>& listed) {
  if (begin == end) {
    return;
  }
  const std::string_view first = begin->key;
  size_t shared = first.size();
  for (auto entry = begin; entry != end; ++entry) {
    shared = std::min(shared, entry->key.size());
    shared = static_cast<size_t>(std::mismatch(first.begin(),
                                               first.begin() + static_cast<std::ptrdiff_t>(shared),
                                               entry->key.begin())
                                     .first -
                                 first.begin());
  }
  for (auto entry = begin; entry != end; ++entry) {
    entry->head = Head(entry->key, shared);
  }
  std::sort(begin, end, [&](const Keyed& a, const Keyed& b) {
    if (a.head != b.head) {
      return a.head < b.head;
    }
    const int compared = a.key.compare(b.key);
    return compared != 0 ? compared < 0 : listed[a.entry.index].name < listed[b.entry.index].name;
  });
}

// The listed entries in the order they are shown: by name, ignoring letter case. A folder
// holds thousands of records, so each name is folded once, into one text for them all,
// rather than at every comparison of the sort.
std::vector<Ordered> SortedOrder(const std::vector<FolderEntry>& listed) {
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
    keyed.push_back({0, std::string_view(keys.data() + keys.size(), key.size()), {i, record}});
    keys += key;
  }
  // Record files and subfolders are never compared, as the records of a folder come before
  // its subfolders; and the names of one kind mostly begin alike ("emulator-", "Nintendo ").
  // What all names of a kind share is passed over, and the eight bytes after it settle most
  // comparisons without reading the keys again.
  const auto subfolders = std::partition(keyed.begin(), keyed.end(),
                                         [](const Keyed& entry) { return entry.entry.record; });
  SortKeyed(keyed.begin(), subfolders, listed);
  SortKeyed(subfolders, keyed.end(), listed);
  std::vector<Ordered> order;
  order.reserve(keyed.size());
  for (const Keyed& entry : keyed) {
    order.push_back(entry.entry);
  }
  return order;
}

// `folder` is UTF-8 text; the paths handed out join it and each name as the system would.
// `visited` holds the folders listed so far that may be reached again: none while the top
// folder has no subfolders, as most have, so that such a folder costs no look at its identity.
void Collect(const std::string& folder, std::set<FolderIdentity>& visited,
             std::vector<std::string>& files, std::vector<LeftOutFile>& left_out) {
  const FolderListing listing = ListFolderTelling(folder);
  const std::vector<FolderEntry>& listed = listing.entries;
  if (listing.failure.problem != ReadProblem::kNone) {
    left_out.push_back({folder, true, listing.failure});
  }
  const bool below = !visited.empty();
  const std::vector<Ordered> order = SortedOrder(listed);
  const bool ends_in_delimiter =
      !folder.empty() && (folder.back() == '/' || folder.back() == kPathDelimiter);
  const std::string prefix = ends_in_delimiter ? folder : folder + kPathDelimiter;
  for (const SkippedEntry& skipped : listing.skipped) {
    if (EndsInIni(skipped.name)) {
      left_out.push_back({prefix + skipped.name, false, skipped.failure});
    }
  }
  // Room for the top folder's records at once; a subfolder's are added as push_back grows, so
  // that each subfolder does not move every path gathered before it.
  if (!below) {
    files.reserve(order.size());
  }
  for (const Ordered& entry : order) {
    if (entry.record) {
      // Made at its full size at once: `prefix + name` would copy the prefix and then grow.
      const std::string& name = listed[entry.index].name;
      std::string& path = files.emplace_back();
      path.reserve(prefix.size() + name.size());
      path.append(prefix).append(name);
    }
  }
  for (const Ordered& entry : order) {
    if (!listed[entry.index].is_folder) {
      continue;
    }
    if (visited.empty()) {
      visited.insert(IdentityOfFolder(folder));
    }
    // A folder reached again through a link would repeat its records, or never end; so might
    // one whose identity the system did not tell.
    const std::string subfolder = prefix + listed[entry.index].name;
    ReadFailure failure;
    const FolderIdentity identity = IdentityOfFolder(subfolder, &failure);
    if (failure.problem != ReadProblem::kNone) {
      left_out.push_back({subfolder, true, failure});
    } else if (identity.known() && visited.insert(identity).second) {
      Collect(subfolder, visited, files, left_out);
    }
  }
}

}  // namespace

std::vector<std::string> ListRecordFiles(const std::string& folder,
                                         std::vector<LeftOutFile>& left_out) {
  std::vector<std::string> files;
  std::set<FolderIdentity> visited;
  Collect(folder, visited, files, left_out);
  return files;
}

}  // namespace valmora
