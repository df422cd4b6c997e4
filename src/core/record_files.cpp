#include "record_files.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "file_access.h"
#include "text_compare.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;

struct Entry {
  std::string name;
  fs::path path;
  bool is_folder = false;
};

bool EndsInIni(std::string_view name) {
  return name.size() >= 4 && SameAsciiIgnoringCase(name.substr(name.size() - 4), ".ini");
}

std::vector<Entry> SortedEntries(const fs::path& folder) {
  std::vector<Entry> entries;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code status_error;
    const bool is_folder = it->is_directory(status_error);
    if (!is_folder && !it->is_regular_file(status_error)) {
      continue;
    }
    entries.push_back({Utf8FromPath(it->path().filename()), it->path(), is_folder});
  }
  // Names equal but for letter case fall back to byte order, so the order is always the same.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    const int order = CompareTextIgnoringCase(a.name, b.name);
    return order != 0 ? order < 0 : a.name < b.name;
  });
  return entries;
}

void Collect(const fs::path& folder, std::set<fs::path>& visited, std::vector<std::string>& files) {
  // A folder reached again through a link would repeat its records, or never end.
  std::error_code error;
  const fs::path identity = fs::canonical(folder, error);
  if (error || !visited.insert(identity).second) {
    return;
  }
  const std::vector<Entry> entries = SortedEntries(folder);
  for (const Entry& entry : entries) {
    if (!entry.is_folder && EndsInIni(entry.name)) {
      files.push_back(Utf8FromPath(entry.path));
    }
  }
  for (const Entry& entry : entries) {
    if (entry.is_folder) {
      Collect(entry.path, visited, files);
    }
  }
}

}  // namespace

std::vector<std::string> ListRecordFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::set<fs::path> visited;
  Collect(PathFromUtf8(folder), visited, files);
  return files;
}

}  // namespace valmora
