#include "platform/folder_listing.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <filesystem>

#include "platform/win32/win32_services.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;

}  // namespace

// The volume's serial number and the folder's index on it, which stay the same whatever path
// leads to the folder.
FolderIdentity IdentityOfFolder(const std::string& folder) {
  const HANDLE handle = CreateFileW(WideFromUtf8(folder).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return {};
  }
  BY_HANDLE_FILE_INFORMATION information{};
  FolderIdentity identity;
  if (GetFileInformationByHandle(handle, &information)) {
    identity = {
        information.dwVolumeSerialNumber,
        (static_cast<uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
  }
  CloseHandle(handle);
  return identity;
}

std::vector<FolderEntry> ListFolder(const std::string& folder) {
  std::vector<FolderEntry> entries;
  std::error_code error;
  const fs::path path(std::u8string(folder.begin(), folder.end()));
  for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    std::error_code status_error;
    const bool is_folder = it->is_directory(status_error);
    if (!is_folder && !it->is_regular_file(status_error)) {
      continue;
    }
    const std::u8string name = it->path().filename().u8string();
    entries.push_back({std::string(name.begin(), name.end()), is_folder});
  }
  return entries;
}

}  // namespace valmora
