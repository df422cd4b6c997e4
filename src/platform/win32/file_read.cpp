#include "platform/file_read.h"

#include <algorithm>

#include "platform/file_read_outcome.h"
#include "platform/win32/win32_services.h"

namespace valmora {
namespace {

void Failed(DWORD error, FileRead& outcome) {
  outcome.missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  if (!outcome.missing) {
    outcome.problem =
        error == ERROR_FILENAME_EXCED_RANGE ? ReadProblem::kPathTooLong : ReadProblem::kSystem;
    outcome.reason = SystemErrorText(error);
  }
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : m_handle(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (m_handle != INVALID_HANDLE_VALUE) {
      CloseHandle(m_handle);
    }
  }
  HANDLE get() const { return m_handle; }

 private:
  HANDLE m_handle;
};

// Whether the handle is of a file on a disk, not of a folder or of a device such as CON, NUL
// or COM1, which a record's name may name in any folder.
bool IsRegularFile(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information{};
  return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information) &&
         (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

// A folder opens too (as it must to be told apart), and is then refused with every other
// thing that is not a file; the sharing lets a program go on writing its log.
FileRead ReadFilePart(const std::string& path, uint64_t most_bytes, FilePart part) {
  FileRead outcome;
  const FileHandle file(CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    Failed(GetLastError(), outcome);
    return outcome;
  }
  if (!IsRegularFile(file.get())) {
    RefuseAsNotRegular(outcome);
    return outcome;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) {
    Failed(GetLastError(), outcome);
    return outcome;
  }
  outcome.size = static_cast<uint64_t>(size.QuadPart);
  if (SettledBySize(outcome, most_bytes, part)) {
    return outcome;
  }
  const uint64_t wanted = std::min(outcome.size, most_bytes);
  LARGE_INTEGER start{};
  start.QuadPart = static_cast<LONGLONG>(outcome.size - wanted);
  if (!SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN)) {
    Failed(GetLastError(), outcome);
    return outcome;
  }
  // What the size said, and no more: a file that grows meanwhile is read as it was.
  outcome.bytes.resize(static_cast<size_t>(wanted));
  size_t done = 0;
  while (done < outcome.bytes.size()) {
    const auto chunk = static_cast<DWORD>(std::min<size_t>(outcome.bytes.size() - done, 1u << 30));
    DWORD count = 0;
    if (!ReadFile(file.get(), outcome.bytes.data() + done, chunk, &count, nullptr)) {
      outcome.bytes.clear();
      Failed(GetLastError(), outcome);
      return outcome;
    }
    if (count == 0) {
      break;
    }
    done += count;
  }
  outcome.bytes.resize(done);
  outcome.read = true;
  return outcome;
}

}  // namespace valmora
