#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: shellapi.h builds on its types.
#include <shellapi.h>

#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/free_space.h"
#include "platform/platform.h"
#include "platform/win32/app_output_watch.h"
#include "platform/win32/registry_association.h"
#include "platform/win32/win32_services.h"

namespace valmora {

std::wstring WideFromUtf8(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) {
    return {};
  }
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size,
                      nullptr, nullptr);
  return narrow;
}

std::string SystemErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (length == 0 || buffer == nullptr) {
    return "Windows error " + std::to_string(code);
  }
  std::wstring text(buffer, length);
  LocalFree(buffer);
  // The system's texts end in a line break, which would show as an empty line in a message.
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) {
    text.pop_back();
  }
  return Utf8FromWide(text);
}

namespace {

class WindowsPlatform final : public Platform {
 public:
  std::string ProgramFilePath() const override {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
      const DWORD length =
          GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
      if (length == 0) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "Cannot find the program's own file");
      }
      // A path that fills the buffer may have been cut short.
      if (length < path.size()) {
        path.resize(length);
        return Utf8FromWide(path);
      }
      path.resize(path.size() * 2);
    }
  }

  bool FolderWritable(const std::string& folder) const override {
    return Win32FolderWritable(folder);
  }

  std::string UserDataFolder() const override { return Win32UserDataFolder(); }

  // argv holds the arguments in the ANSI code page, which loses every letter outside it; the
  // command line itself is UTF-16.
  std::vector<std::string> Arguments(int argc, char** argv) const override {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
      return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
      arguments.push_back(Utf8FromWide(wide[i]));
    }
    LocalFree(wide);
    return arguments;
  }

  // Every Windows session has its desktop.
  bool HasDisplay(std::string& unreachable) const override {
    unreachable.clear();
    return true;
  }

  LanguageCodes UserLanguage() const override { return Win32UserLanguage(); }

  std::string FindProgram(const std::string& name) const override { return Win32FindProgram(name); }

  // On a volume without 8.3 names the system gives the long form back, which templates then
  // receive unchanged.
  std::string ShortPathName(const std::string& path) const override {
    const std::wstring wide = WideFromUtf8(path);
    DWORD size = GetShortPathNameW(wide.c_str(), nullptr, 0);
    while (size != 0) {
      std::wstring buffer(size, L'\0');
      const DWORD length = GetShortPathNameW(wide.c_str(), buffer.data(), size);
      if (length == 0) {
        break;
      }
      // The path can change between the two calls; a larger need means ask again.
      if (length < size) {
        buffer.resize(length);
        return Utf8FromWide(buffer);
      }
      size = length;
    }
    return {};
  }

  bool OpenUrl(const std::string& url) override {
    const std::wstring wide = WideFromUtf8(url);
    // ShellExecuteW reports success as a value above 32.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
  }

  bool StartProcess(const std::string& executable, const std::string& folder,
                    const std::vector<std::string>& arguments, const ProcessWatch& watch,
                    StartFailure& failure) override {
    // An app whose log cannot be written still starts, writing where the program writes.
    HANDLE log = INVALID_HANDLE_VALUE;
    HANDLE reader = nullptr;
    HANDLE writer = nullptr;
    if (!watch.log_file.empty()) {
      log = CreateFileW(WideFromUtf8(watch.log_file).c_str(), GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (log != INVALID_HANDLE_VALUE && !CreateOutputPipe(reader, writer)) {
        CloseHandle(log);
        log = INVALID_HANDLE_VALUE;
      }
    }
    HANDLE process = nullptr;
    const bool started = Win32StartProcess(executable, folder, arguments, writer, process, failure);
    // The app holds its own copy: the pipe breaks once the app and what it started are gone.
    if (writer != nullptr) {
      CloseHandle(writer);
    }
    if (process != nullptr) {
      m_output.Add(process, reader, log, watch.on_early_failure);
    } else if (log != INVALID_HANDLE_VALUE) {
      CloseHandle(reader);
      CloseHandle(log);
    }
    return started;
  }

  std::unique_ptr<FileAssociation> CreateFileAssociation() override {
    return CreateRegistryAssociation();
  }
  std::optional<uint64_t> FreeSpace(const std::string& folder) const override {
    return FreeSpaceOfFolder(folder);
  }

  EmulatorPlaces EmulatorSearchPlaces() const override { return Win32EmulatorPlaces(); }

 private:
  // An app that ends with a failure within this time most likely refused what it was given.
  AppOutputWatch m_output{std::chrono::seconds(5)};
};

}  // namespace

std::unique_ptr<Platform> CreateSystemPlatform() {
  return std::make_unique<WindowsPlatform>();
}

}  // namespace valmora
