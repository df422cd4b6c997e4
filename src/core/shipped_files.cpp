#include "shipped_files.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <string_view>
#include <system_error>

#include "file_access.h"
#include "ini_file.h"
#include "platform/file_read.h"
#include "platform/file_replace.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;

// The list of copies: one key per file, its path relative to the data folder with "/".
constexpr std::string_view kManifestSection = "Shipped";

// The rest of the shipped folder (the icons, the metainfo) is the program's and is read where
// it was installed.
constexpr std::array<std::string_view, 4> kFollowedParts = {"syslist", "sys/emulators", "sys/i18n",
                                                            "sys/skins"};
constexpr std::array<std::string_view, 2> kUsersFolders = {"applist", "app"};

// Larger than any shipped file: a translation, a picture.
constexpr uint64_t kMostShippedFileBytes = uint64_t{64} << 20;

// The size and last write time of a file, empty when it is missing or cannot be looked at.
std::string Stamp(const fs::path& file) {
  std::error_code error;
  const uintmax_t size = fs::file_size(file, error);
  if (error) {
    return {};
  }
  const fs::file_time_type written = fs::last_write_time(file, error);
  if (error) {
    return {};
  }
  return std::to_string(size) + " " + std::to_string(written.time_since_epoch().count());
}

// The copy takes the place of what was there in one step, so that a start ended halfway
// leaves either file whole; it gets the shipped file's time, so that its stamp is the
// shipped one's until the user changes it.
bool CopyShippedFile(const fs::path& from, const fs::path& to) {
  const FileRead shipped = ReadFileBytes(Utf8FromPath(from), kMostShippedFileBytes);
  std::error_code error;
  fs::create_directories(to.parent_path(), error);
  std::string reason;
  if (!shipped.read || !ReplaceFileContents(to, shipped.bytes, reason)) {
    return false;
  }
  fs::last_write_time(to, fs::last_write_time(from, error), error);
  return !error;
}

void FollowFile(const fs::path& shipped_file, const fs::path& user_file,
                const std::string& relative, IniFile& manifest) {
  const std::string shipped = Stamp(shipped_file);
  const std::string copied = manifest.ReadString(kManifestSection, relative, "");
  const std::string users = Stamp(user_file);
  if (shipped.empty() || users == shipped) {
    // Already the shipped file: a copy made before its stamp could be written down.
    if (!shipped.empty() && copied != shipped) {
      manifest.WriteString(kManifestSection, relative, shipped);
    }
    return;
  }
  // A missing copy that was made once was deleted by the user; a file without a record of a
  // copy is the user's own.
  const bool follows = users.empty() ? copied.empty() : users == copied;
  if (follows && CopyShippedFile(shipped_file, user_file)) {
    manifest.WriteString(kManifestSection, relative, shipped);
  }
}

}  // namespace

void FollowShippedFiles(const fs::path& shipped, const fs::path& user) {
  std::error_code error;
  for (const std::string_view folder : kUsersFolders) {
    fs::create_directories(user / folder, error);
  }
  const fs::path manifest_file = user / "sys" / "shipped.ini";
  IniFile manifest = IniFile::FromText({}, Utf8FromPath(manifest_file));
  try {
    manifest = IniFile::Open(Utf8FromPath(manifest_file));
  } catch (const std::exception&) {
    // Unreadable, it records no copy: every file that differs from the shipped one is spared.
  }
  for (const std::string_view part : kFollowedParts) {
    const fs::path from = shipped / part;
    for (auto entry = fs::recursive_directory_iterator(from, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
      if (std::error_code unknown; !entry->is_regular_file(unknown)) {
        continue;
      }
      const fs::path relative = entry->path().lexically_relative(shipped);
      std::string key = Utf8FromPath(relative);
      std::ranges::replace(key, kPathDelimiter, '/');
      FollowFile(entry->path(), user / relative, key, manifest);
    }
    error.clear();
  }
  std::string reason;
  manifest.Save(reason);
}

}  // namespace valmora
