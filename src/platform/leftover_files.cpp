#include "platform/leftover_files.h"

#include <string>
#include <system_error>

#include "platform/part_file_name.h"
#include "platform/replace_target.h"

namespace valmora {

namespace fs = std::filesystem;

bool IsLeftoverName(std::string_view name) {
  return IsIniReplacementName(name) || IsPartFileName(name);
}

void RemoveLeftovers(const fs::path& folder, fs::file_time_type cutoff, bool beneath) {
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    // The kinds of entry come with the listing, so these ask the system nothing: a record
    // folder holds thousands of files, and this runs while the window starts.
    std::error_code ignored;
    if (entry->is_symlink(ignored)) {
      continue;
    }
    if (entry->is_directory(ignored)) {
      if (beneath) {
        RemoveLeftovers(entry->path(), cutoff, true);
      }
      continue;
    }
    // Only the letters and digits of the patterns matter, so the name's UTF-8 is read as is.
    const std::u8string name = entry->path().filename().u8string();
    if (IsLeftoverName({reinterpret_cast<const char*>(name.data()), name.size()}) &&
        entry->is_regular_file(ignored)) {
      const fs::file_time_type written = entry->last_write_time(ignored);
      if (!ignored && written < cutoff) {
        fs::remove(entry->path(), ignored);
      }
    }
  }
}

}  // namespace valmora
