#include "support/child_process.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/win32/win32_services.h"
#include "support/temp_folder.h"

namespace valmora::testing {
namespace {

// One argument as the C runtime and CommandLineToArgvW read it back: in double quotes when it
// is empty or holds a blank or a quote, with the backslashes before a quote doubled.
std::wstring Quoted(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(2 * backslashes, L'\\');
  quoted.push_back(L'"');
  return quoted;
}

// A file the child inherits as one of its standard handles.
HANDLE Inheritable(const std::wstring& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::vector<std::string> ProcessEnvironment() {
  std::vector<std::string> environment;
  wchar_t* block = GetEnvironmentStringsW();
  for (const wchar_t* entry = block; *entry != L'\0'; entry += wcslen(entry) + 1) {
    environment.push_back(Utf8FromWide(entry));
  }
  FreeEnvironmentStringsW(block);
  return environment;
}

ChildOutcome RunChild(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& working_folder,
                      const std::vector<std::string>& environment) {
  const TempFolder capture;
  const std::string out = capture.Join("out");
  const std::string err = capture.Join("err");
  std::wstring command_line = Quoted(WideFromUtf8(program));
  for (const std::string& argument : arguments) {
    command_line += L' ' + Quoted(WideFromUtf8(argument));
  }
  std::wstring environment_block;
  for (const std::string& entry : environment) {
    environment_block += WideFromUtf8(entry) + L'\0';
  }
  environment_block += L'\0';

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
  startup.hStdOutput = Inheritable(WideFromUtf8(out), GENERIC_WRITE, CREATE_ALWAYS);
  startup.hStdError = Inheritable(WideFromUtf8(err), GENERIC_WRITE, CREATE_ALWAYS);
  PROCESS_INFORMATION process{};
  ChildOutcome outcome;
  // Without an application name the system looks the program up as a command line does.
  if (CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE,
                     CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment_block.data(),
                     working_folder.wstring().c_str(), &startup, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    outcome.status = static_cast<int>(status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  for (const HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
    CloseHandle(handle);
  }
  outcome.out = ReadFile(out);
  outcome.err = ReadFile(err);
  return outcome;
}

}  // namespace valmora::testing
