#include "platform/file_replace.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <iterator>

#include "platform/replace_target.h"
#include "platform/win32/win32_services.h"

namespace valmora {
namespace {

namespace fs = std::filesystem;

class Handle {
 public:
  explicit Handle(HANDLE handle) : m_handle(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }
  HANDLE get() const { return m_handle; }
  bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
  // Closing can report a late write error (network shares), so it is checked.
  bool Close() {
    const HANDLE handle = m_handle;
    m_handle = INVALID_HANDLE_VALUE;
    return handle == INVALID_HANDLE_VALUE || CloseHandle(handle) != FALSE;
  }

 private:
  HANDLE m_handle;
};

bool Fail(std::string& reason, DWORD code) {
  reason = SystemErrorText(code);
  return false;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

// Creates a new file beside the target with a name of its own.
HANDLE CreateTemporary(const fs::path& target, fs::path& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryBeside(target);
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
      return file;
    }
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

bool ReplaceFileContents(const fs::path& file, std::string_view bytes, std::string& reason) {
  fs::path target;
  if (!ReplaceTarget(file, target, reason)) {
    return false;
  }
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool existed = attributes != INVALID_FILE_ATTRIBUTES;
  // Replacing by a move would get past a read-only file; such a file is left as it is.
  if (existed && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return Fail(reason, ERROR_ACCESS_DENIED);
  }
  fs::path temporary;
  Handle handle(CreateTemporary(target, temporary));
  if (!handle.valid()) {
    return Fail(reason, GetLastError());
  }
  // The new file keeps the old one's hidden and system marks, as it keeps its place.
  const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                     FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_ARCHIVE;
  const bool written = WriteAll(handle.get(), bytes) && FlushFileBuffers(handle.get()) != FALSE &&
                       handle.Close() &&
                       (!existed || (attributes & kept) == 0 ||
                        SetFileAttributesW(temporary.c_str(), attributes & kept) != FALSE) &&
                       MoveFileExW(temporary.c_str(), target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
  if (!written) {
    const DWORD code = GetLastError();
    handle.Close();
    DeleteFileW(temporary.c_str());
    return Fail(reason, code);
  }
  return true;
}

bool FolderTakesNewFiles(const fs::path& folder, std::string& reason) {
  fs::path probe;
  Handle handle(CreateTemporary(folder / "write-check", probe));
  if (!handle.valid()) {
    return Fail(reason, GetLastError());
  }
  handle.Close();
  DeleteFileW(probe.c_str());
  return true;
}

}  // namespace valmora
