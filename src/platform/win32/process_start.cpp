#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/win32_services.h"
#include "platform/windows_command_line.h"

namespace valmora {

// The executable is also named on its own, so that the system starts exactly the file that
// was checked instead of searching for the first word of the command line. The handles are
// closed at once: the launcher neither waits for the app nor keeps anything of it.
bool Win32StartProcess(const std::string& executable, const std::string& folder,
                       const std::vector<std::string>& arguments, std::string& error) {
  const std::wstring program = WideFromUtf8(executable);
  const std::wstring directory = WideFromUtf8(folder);
  // CreateProcessW may write into the command line, so it gets a copy of its own.
  std::wstring command_line = WideFromUtf8(WindowsCommandLine(executable, arguments));

  const auto start = [&](DWORD flags, PROCESS_INFORMATION& process) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    return CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, flags,
                          nullptr, directory.c_str(), &startup, &process) != FALSE;
  };
  PROCESS_INFORMATION process{};
  // Out of the launcher's job where the job allows it, so that the app outlives a launcher
  // started from a tool that ends its whole job on exit.
  bool started = start(CREATE_DEFAULT_ERROR_MODE | CREATE_BREAKAWAY_FROM_JOB, process);
  if (!started && GetLastError() == ERROR_ACCESS_DENIED) {
    started = start(CREATE_DEFAULT_ERROR_MODE, process);
  }
  if (!started) {
    const DWORD code = GetLastError();
    error = "Cannot start \"" + executable + "\"";
    if (code == ERROR_DIRECTORY) {
      error += " in the folder \"" + folder + "\"";
    }
    error += ": " + SystemErrorText(code);
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace valmora
