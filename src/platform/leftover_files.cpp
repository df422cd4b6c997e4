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
    std::error_code ignored;
    const fs::file_status status = entry->symlink_status(ignored);
    if (fs::is_directory(status)) {
      if (beneath) {
        RemoveLeftovers(entry->path(), cutoff, true);
      }
      continue;
    }
    // Only the letters and digits of the patterns matter, so the name's UTF-8 is read as is.
    const std::u8string name = entry->path().filename().u8string();
    if (fs::is_regular_file(status) &&
        IsLeftoverName({reinterpret_cast<const char*>(name.data()), name.size()})) {
      const fs::file_time_type written = entry->last_write_time(ignored);
      if (!ignored && written < cutoff) {
        fs::remove(entry->path(), ignored);
      }
    }
  }
}

}  // namespace valmora
