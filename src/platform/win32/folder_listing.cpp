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

ReadFailure SystemFailure(const std::error_code& error) {
  return {error == std::errc::filename_too_long ? ReadProblem::kPathTooLong : ReadProblem::kSystem,
          error.message()};
}

}  // namespace

// The volume's serial number and the folder's index on it, which stay the same whatever path
// leads to the folder.
FolderIdentity IdentityOfFolder(const std::string& folder, ReadFailure* failure) {
  const HANDLE handle = CreateFileW(WideFromUtf8(folder).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    if (failure != nullptr) {
      const DWORD error = GetLastError();
      *failure = {
          error == ERROR_FILENAME_EXCED_RANGE ? ReadProblem::kPathTooLong : ReadProblem::kSystem,
          SystemErrorText(error)};
    }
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

FolderListing ListFolderTelling(const std::string& folder) {
  FolderListing listing;
  std::error_code error;
  const fs::path path(std::u8string(folder.begin(), folder.end()));
  for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    const std::u8string name_text = it->path().filename().u8string();
    std::string name(name_text.begin(), name_text.end());
    std::error_code status_error;
    const fs::file_status status = it->status(status_error);
    if (fs::is_directory(status) || fs::is_regular_file(status)) {
      listing.entries.push_back({std::move(name), fs::is_directory(status)});
    } else if (status.type() == fs::file_type::not_found) {
      listing.skipped.push_back({std::move(name), {ReadProblem::kBrokenLink, "broken link"}});
    } else if (status_error) {
      listing.skipped.push_back({std::move(name), SystemFailure(status_error)});
    } else {
      listing.skipped.push_back(
          {std::move(name), {ReadProblem::kNotRegularFile, "not a regular file"}});
    }
  }
  if (error && error != std::errc::no_such_file_or_directory) {
    listing.failure = SystemFailure(error);
  }
  return listing;
}

}  // namespace valmora
