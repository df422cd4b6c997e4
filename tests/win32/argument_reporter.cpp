// A stand-in app for the Windows launch tests. It writes what it was started with to the file
// that VALMORA_RECORD names, in UTF-8: "commandline=" the command line as the system gave it,
// one "arg=" line per argument as the C runtime split it (the program first), and "cwd=". The
// record is written under another name and then moved, so a test never reads half of it.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                      nullptr, nullptr);
  return bytes;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  wchar_t record[32768];
  if (GetEnvironmentVariableW(L"VALMORA_RECORD", record, 32768) == 0) {
    return 2;
  }
  wchar_t folder[32768];
  const DWORD folder_length = GetCurrentDirectoryW(32768, folder);

  std::string text = "commandline=" + Utf8(GetCommandLineW()) + "\n";
  for (int i = 0; i < argc; ++i) {
    text += "arg=" + Utf8(argv[i]) + "\n";
  }
  text += "cwd=" + Utf8(std::wstring(folder, folder_length)) + "\n";

  const std::wstring part = std::wstring(record) + L".part";
  const HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  const bool wrote =
      file != INVALID_HANDLE_VALUE &&
      WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
      written == text.size();
  CloseHandle(file);
  return wrote && MoveFileExW(part.c_str(), record, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
