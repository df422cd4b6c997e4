#include <windows.h>
// windows.h first: the shell's headers build on its types.
#include <knownfolders.h>
#include <shlobj.h>

#include <filesystem>
#include <string>

#include "platform/file_replace.h"
#include "platform/win32/win32_services.h"

namespace valmora {

// Permissions do not tell: a folder's access rules decide, and only a write finds them out.
bool Win32FolderWritable(const std::string& folder) {
  std::filesystem::path place = std::filesystem::path(WideFromUtf8(folder)).lexically_normal();
  if (!place.has_filename()) {
    place = place.parent_path();
  }
  std::error_code error;
  // A program copied alone makes its data folder beside itself at the first write.
  if (!std::filesystem::exists(place, error)) {
    place = place.parent_path();
  }
  std::string reason;
  return FolderTakesNewFiles(place, reason);
}

std::string Win32UserDataFolder() {
  PWSTR local = nullptr;
  std::string folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local))) {
    folder = Utf8FromWide(local) + "\\Valmora";
  }
  CoTaskMemFree(local);
  return folder;
}

}  // namespace valmora
