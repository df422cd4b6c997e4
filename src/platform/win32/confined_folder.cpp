#include "platform/confined_folder.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <set>
#include <string_view>
#include <vector>

#include "platform/leftover_files.h"
#include "platform/part_file_name.h"
#include "platform/place_text.h"
#include "platform/win32/win32_services.h"

namespace valmora {
namespace {

std::string Joined(std::span<const std::string> parts) {
  return JoinedParts(parts, '\\');
}

bool Fail(PlaceFailure& failure, PlaceProblem problem, const std::string& place, DWORD code) {
  failure = {problem, place, SystemErrorText(code)};
  return false;
}

// Paths go to the system with the "\\?\" prefix, so that long paths work; the system then
// takes every name literally, which is why names that Windows would read otherwise are
// refused beforehand.
std::wstring ExtendedPath(const std::filesystem::path& path) {
  std::wstring text = std::filesystem::absolute(path).make_preferred().wstring();
  if (text.rfind(L"\\\\?\\", 0) == 0) {
    return text;
  }
  if (text.rfind(L"\\\\", 0) == 0) {
    return L"\\\\?\\UNC\\" + text.substr(2);
  }
  return L"\\\\?\\" + text;
}

// A name that Windows would take for a device, a stream of another file, or a name it
// changes (trailing dots and spaces), or that it cannot hold at all.
bool IsAcceptedName(const std::string& name) {
  if (name.find_first_of("<>:\"|?*") != std::string::npos || name.back() == '.' ||
      name.back() == ' ') {
    return false;
  }
  if (std::any_of(name.begin(), name.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
    return false;
  }
  std::string stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') {
    stem.pop_back();
  }
  std::transform(stem.begin(), stem.end(), stem.begin(), [](char c) {
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  });
  static constexpr std::array<std::string_view, 6> kDevices = {"CON", "PRN",    "AUX",
                                                               "NUL", "CONIN$", "CONOUT$"};
  if (std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end()) {
    return false;
  }
  return !(stem.size() == 4 && (stem.rfind("COM", 0) == 0 || stem.rfind("LPT", 0) == 0) &&
           stem[3] >= '0' && stem[3] <= '9');
}

// The path the system finally reaches through `path`, links and junctions followed.
bool FinalPath(const std::wstring& path, std::wstring& final_path, DWORD& code) {
  const HANDLE handle =
      CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    code = GetLastError();
    return false;
  }
  std::wstring buffer(MAX_PATH, L'\0');
  DWORD length = 0;
  for (;;) {
    length = GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length < buffer.size()) {
      break;
    }
    buffer.resize(length + 1);
  }
  code = GetLastError();
  CloseHandle(handle);
  if (length == 0) {
    return false;
  }
  buffer.resize(length);
  final_path = std::move(buffer);
  return true;
}

class Win32ConfinedFolder final : public ConfinedFolder {
 public:
  explicit Win32ConfinedFolder(std::wstring root) : m_root(std::move(root)) {}

  ~Win32ConfinedFolder() override { AbandonFile(); }

  bool MakeFolder(std::span<const std::string> parts, PlaceFailure& failure) override {
    std::wstring folder;
    return OpenFolder(parts, folder, failure);
  }

  bool BeginFile(std::span<const std::string> parts, bool, PlaceFailure& failure) override {
    AbandonFile();
    std::wstring folder;
    if (!OpenFolder(parts.first(parts.size() - 1), folder, failure)) {
      return false;
    }
    m_file_text = Joined(parts);
    if (!IsAcceptedName(parts.back())) {
      failure = {PlaceProblem::NameWindowsCannotHold, m_file_text, {}};
      return false;
    }
    m_target = folder + L"\\" + WideFromUtf8(parts.back());
    if (m_cleaned_folders.insert(folder).second) {
      RemoveLeftovers(std::filesystem::path(folder),
                      std::filesystem::file_time_type::clock::now() - kLeftoverAge, false);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::wstring temporary = folder + L"\\" + WideFromUtf8(NewPartFileName());
      m_file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
      if (m_file != INVALID_HANDLE_VALUE) {
        m_temporary = temporary;
        return true;
      }
      if (GetLastError() != ERROR_FILE_EXISTS) {
        break;
      }
    }
    return Fail(failure, PlaceProblem::CannotCreateFile, m_file_text, GetLastError());
  }

  bool WriteFile(const char* data, size_t size, PlaceFailure& failure) override {
    while (size > 0) {
      const auto chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
      DWORD written = 0;
      if (!::WriteFile(m_file, data, chunk, &written, nullptr)) {
        const DWORD code = GetLastError();
        AbandonFile();
        return Fail(failure, PlaceProblem::CannotWriteFile, m_file_text, code);
      }
      data += written;
      size -= written;
    }
    return true;
  }

  bool CommitFile(PlaceFailure& failure) override {
    const HANDLE file = m_file;
    m_file = INVALID_HANDLE_VALUE;
    if (!CloseHandle(file)) {
      const DWORD code = GetLastError();
      AbandonFile();
      return Fail(failure, PlaceProblem::CannotWriteFile, m_file_text, code);
    }
    // The move replaces a link standing at the file's place rather than following it.
    if (!MoveFileExW(m_temporary.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      const DWORD code = GetLastError();
      AbandonFile();
      const DWORD attributes = GetFileAttributesW(m_target.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        failure = {PlaceProblem::FolderInFilesPlace, m_file_text, {}};
        return false;
      }
      return Fail(failure, PlaceProblem::CannotCreateFile, m_file_text, code);
    }
    m_temporary.clear();
    return true;
  }

  void AbandonFile() override {
    if (m_file != INVALID_HANDLE_VALUE) {
      CloseHandle(m_file);
      m_file = INVALID_HANDLE_VALUE;
    }
    if (!m_temporary.empty()) {
      DeleteFileW(m_temporary.c_str());
      m_temporary.clear();
    }
  }

 private:
  // The folder at `parts`, made when missing. The last folder reached is remembered: entries
  // of one folder mostly follow each other.
  bool OpenFolder(std::span<const std::string> parts, std::wstring& folder, PlaceFailure& failure) {
    if (m_folder_known && parts.size() == m_folder_parts.size() &&
        std::equal(parts.begin(), parts.end(), m_folder_parts.begin())) {
      folder = m_folder;
      return true;
    }
    m_folder_known = false;
    folder = m_root;
    for (size_t i = 0; i < parts.size(); ++i) {
      if (!OpenChild(folder, parts[i], Joined(parts.first(i + 1)), failure)) {
        return false;
      }
    }
    m_folder = folder;
    m_folder_parts.assign(parts.begin(), parts.end());
    m_folder_known = true;
    return true;
  }

  // A link or junction met on the way was put there by the user, to keep apps on another
  // disk, since packages bring none: it is followed wherever it leads. A folder that this
  // writer has just made and that turns into one was not the user's doing.
  bool OpenChild(std::wstring& folder, const std::string& name, const std::string& text,
                 PlaceFailure& failure) {
    if (!IsAcceptedName(name)) {
      failure = {PlaceProblem::NameWindowsCannotHold, text, {}};
      return false;
    }
    folder += L"\\" + WideFromUtf8(name);
    DWORD attributes = GetFileAttributesW(folder.c_str());
    bool made_here = false;
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      const DWORD code = GetLastError();
      if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) {
        return Fail(failure, PlaceProblem::CannotOpenFolder, text, code);
      }
      if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        return Fail(failure, PlaceProblem::CannotCreateFolder, text, GetLastError());
      }
      made_here = true;
      attributes = GetFileAttributesW(folder.c_str());
      if (attributes == INVALID_FILE_ATTRIBUTES) {
        return Fail(failure, PlaceProblem::CannotOpenFolder, text, GetLastError());
      }
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      if (made_here) {
        failure = {PlaceProblem::MadeFolderBecameLink, text, {}};
        return false;
      }
      std::wstring final_path;
      DWORD code = 0;
      if (!FinalPath(folder, final_path, code)) {
        return Fail(failure, PlaceProblem::LinkToNoFolder, text, code);
      }
      attributes = GetFileAttributesW(final_path.c_str());
    }
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      failure = {PlaceProblem::FileInFoldersPlace, text, {}};
      return false;
    }
    return true;
  }

  std::wstring m_root;
  bool m_folder_known = false;
  std::wstring m_folder;
  std::vector<std::string> m_folder_parts;
  // The folders whose leftovers are gone, each cleaned once however many files go into it.
  std::set<std::wstring> m_cleaned_folders;
  HANDLE m_file = INVALID_HANDLE_VALUE;
  std::wstring m_temporary;
  std::wstring m_target;
  std::string m_file_text;
};

}  // namespace

std::unique_ptr<ConfinedFolder> ConfinedFolder::Open(const std::filesystem::path& root,
                                                     PlaceFailure& failure) {
  const std::string root_text = Utf8FromWide(root.wstring());
  std::error_code error;
  std::filesystem::create_directories(root, error);
  if (error) {
    failure = {PlaceProblem::CannotCreateFolder, root_text, error.message()};
    return nullptr;
  }
  std::wstring extended;
  try {
    extended = ExtendedPath(root);
  } catch (const std::filesystem::filesystem_error& unusable) {
    failure = {PlaceProblem::CannotOpenFolder, root_text, unusable.what()};
    return nullptr;
  }
  while (extended.size() > 7 && extended.back() == L'\\') {
    extended.pop_back();
  }
  return std::make_unique<Win32ConfinedFolder>(std::move(extended));
}

}  // namespace valmora
